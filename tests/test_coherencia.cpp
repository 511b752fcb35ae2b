// One analysis read alike in every view: an empty value never judged, a
// value out of its limits never shown rounded onto or inside the bound it
// crossed, and the spellings of one flour type taken as one type, in the
// sheet (driven by keys), the report, the certificate, the export and the
// control chart. Runs on SQLite and on PostgreSQL.

#include <QLocale>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include "analisis/lector_control.h"
#include "analisis/lector_limites.h"
#include "report/analisis_reporte.h"
#include "report/exportacion.h"
#include "services/lib_datos.h"
#include "sheet/grilla.h"
#include "soporte/columnas_prueba.h"
#include "soporte/planilla_prueba.h"
#include "soporte/reporte_prueba.h"
#include "soporte/ventana_prueba.h"
#include "soporte/xlsx_prueba.h"

Q_DECLARE_METATYPE(Veredicto)

namespace {

const int kHumedo = Columna("HUMEDO");
const int kHumedad = Columna("HUMEDAD");
const int kCenizas = Columna("CENIZAS");

QVariant Rol(frmHarina& w, int fila, int columna, int rol) {
  Grilla& grilla = *GrillaDe(w);
  return grilla.model()->data(grilla.model()->index(fila - grilla.FixedRows(), columna), rol);
}

QString Barra(frmHarina& w) {
  const auto* barra = w.findChild<QStatusBar*>(QStringLiteral("barraEstado"));
  return barra ? barra->currentMessage() : QStringLiteral("<sin barra>");
}

bool Hay(const QString& texto, const QString& patron) {
  return QRegularExpression(patron).match(texto).hasMatch();
}

// An analysis of the test day with those values ("COLUMN = value, ...").
void Analisis(EntornoPrueba& e, const QString& horario, const QString& valores) {
  const qint64 id = Sembrar(e, horario);
  e.Ejecutar(QStringLiteral("UPDATE v_mv_zentalia SET %1 WHERE ID = %2").arg(valores).arg(id));
}

void Limites(EntornoPrueba& e, const QString& filas) {
  e.Ejecutar(QStringLiteral("INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, "
                            "aviso_minimo, aviso_maximo, vigente_desde) VALUES ") +
             filas);
}

}  // namespace

class PruebaCoherencia : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
  void vacioNuncaSeJuzga();
  void fueraNuncaSobreSuLimite();
  void unTipoConTodasSusEscrituras();
};

void PruebaCoherencia::vacioNuncaSeJuzga() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  Limites(e, QStringLiteral("('0000', 'HUMEDO', 24, 34, NULL, NULL, '2004-01-01')"));
  const qint64 id = Sembrar(e, QStringLiteral("06:00:00"), QStringLiteral("tipo_harina='0000'"));
  // A stored 0 after the empty value: each reads as itself.
  Analisis(e, QStringLiteral("07:00:00"), QStringLiteral("tipo_harina='0000', HUMEDO=0"));
  frmHarina& w = v.ventana;
  Grilla& grilla = *GrillaDe(w);
  CargarDia(w, kDia);
  QCOMPARE(grilla.TextMatrix(2, kHumedo), QString());
  QCOMPARE(grilla.TextMatrix(3, kHumedo), QStringLiteral("0"));
  QCOMPARE(grilla.JuicioEn(3, kHumedo), Veredicto::Fuera);
  QCOMPARE(grilla.JuicioEn(2, kHumedo), Veredicto::SinJuicio);
  QVERIFY(!Rol(w, 2, kHumedo, Qt::BackgroundRole).isValid());
  QCOMPARE(grilla.AyudaDeCelda(2, kHumedo), QString());

  // Typed, judged; emptied by keys, no longer judged, now or at the next load.
  IrA(w, 2, kHumedo);
  Teclear(QStringLiteral("30"));
  Tecla(Qt::Key_Return);
  QCOMPARE(grilla.JuicioEn(2, kHumedo), Veredicto::Dentro);
  IrA(w, 2, kHumedo);
  Teclear(QStringLiteral("3"));
  Tecla(Qt::Key_Backspace);
  Tecla(Qt::Key_Return);
  QCOMPARE(Normalizado(Leer(e, id, QStringLiteral("HUMEDO"))), QStringLiteral("NULL"));
  QCOMPARE(grilla.JuicioEn(2, kHumedo), Veredicto::SinJuicio);
  CargarDia(w, kDia);
  QCOMPARE(grilla.JuicioEn(2, kHumedo), Veredicto::SinJuicio);
  QVERIFY(!Rol(w, 2, kHumedo, Qt::BackgroundRole).isValid());

  // The report judges nothing either.
  std::optional<std::vector<AnalisisReporte>> analisis =
      LeerAnalisis(LibDatos::Instancia().Conexion(), {}, [](qint64) { return true; });
  QVERIFY(analisis && analisis->size() == 2);
  JuzgarAnalisis(*analisis, LeerLimites(LibDatos::Instancia().Conexion()));
  QCOMPARE(analisis->at(0).veredictos[kHumedo - 1], Veredicto::SinJuicio);
  QCOMPARE(analisis->at(1).veredictos[kHumedo - 1], Veredicto::Fuera);
}

void PruebaCoherencia::fueraNuncaSobreSuLimite() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  const QString reporte = e.Carpeta() + QStringLiteral("/reporte.pdf");
  const QString certificado = e.Carpeta() + QStringLiteral("/certificado.pdf");
  e.EscribirIni(
      QStringLiteral("[Reportes]\nSalida=%1\nSalidaCertificado=%2\n").arg(reporte, certificado));
  Limites(e, QStringLiteral("('0000', 'HUMEDAD', NULL, 15.0, NULL, 14.5, '2004-01-01'), "
                            "('0000', 'CENIZAS', NULL, 0.492, NULL, NULL, '2004-01-01')"));
  Analisis(e, QStringLiteral("06:00:00"),
           QStringLiteral("tipo_harina='0000', HUMEDAD=15.004, CENIZAS=0.4921"));
  Analisis(e, QStringLiteral("07:00:00"),
           QStringLiteral("tipo_harina='0000', HUMEDAD=15.0, CENIZAS=0.4925"));
  Analisis(e, QStringLiteral("08:00:00"), QStringLiteral("tipo_harina='000', HUMEDAD=15.004"));
  frmHarina& w = v.ventana;
  Grilla& grilla = *GrillaDe(w);
  CargarDia(w, kDia);

  // Past the bound by less than the column's decimals: shown past it. The
  // maximum itself stays "15" (in the warning band); a rounding already past
  // the bound stays as it is; without limits, the column's decimals.
  const struct {
    int fila, columna;
    const char* texto;
    Veredicto veredicto;
  } celdas[] = {
      {2, kHumedad, "15,004", Veredicto::Fuera}, {2, kCenizas, "0,4921", Veredicto::Fuera},
      {3, kHumedad, "15", Veredicto::Aviso},     {3, kCenizas, "0,493", Veredicto::Fuera},
      {4, kHumedad, "15", Veredicto::SinJuicio},
  };
  for (const auto& c : celdas) {
    QCOMPARE(grilla.TextMatrix(c.fila, c.columna), QString::fromUtf8(c.texto));
    QCOMPARE(grilla.JuicioEn(c.fila, c.columna), c.veredicto);
  }

  // A flour type typed over judges the row, and its texts follow.
  IrA(w, 4, 1);
  Teclear(QStringLiteral("0000"));
  Tecla(Qt::Key_Return);
  QCOMPARE(grilla.TextMatrix(4, kHumedad), QStringLiteral("15,004"));
  QCOMPARE(grilla.JuicioEn(4, kHumedad), Veredicto::Fuera);
  // A value stored past the bound by a hair shows every decimal it needs,
  // and the status bar says it as the cell shows it.
  IrA(w, 3, kHumedad);
  Teclear(QStringLiteral("15,0001"));
  Tecla(Qt::Key_Return);
  QCOMPARE(grilla.TextMatrix(3, kHumedad), QStringLiteral("15,0001"));
  QCOMPARE(Barra(w),
           QStringLiteral("HUMEDAD 15,0001 fuera de especificación (máx. 15,0) para 0000"));

  // The certificate of the first analysis shows its values as the sheet does.
  IrA(w, 2, kHumedad);
  Tecla(Qt::Key_F6, Qt::ShiftModifier);
  const QString textoCertificado = TextoPdf(certificado);
  QVERIFY2(Hay(textoCertificado, QStringLiteral("Humedad\\s+15,004 ▲\\s+g/100 g\\s+máx\\. 15,0")),
           qPrintable(textoCertificado));
  QVERIFY(Hay(textoCertificado, QStringLiteral("Cenizas\\s+0,4921 ▲\\s+g/100 g\\s+máx\\. 0,492")));
  QVERIFY(Hay(textoCertificado,
              QStringLiteral("No cumple: HUMEDAD 15,004 \\(máx\\. 15,0\\); CENIZAS 0,4921")));

  // And so does the report of the loaded day (F6 on the sheet).
  IrA(w, 2, 1);
  Tecla(Qt::Key_F6);
  const QString textoReporte = TextoPdf(reporte);
  QVERIFY2(Hay(textoReporte, QStringLiteral("06:00:00\\s+15,004 ▲\\s+0,4921 ▲")),
           qPrintable(textoReporte));
  QVERIFY(Hay(textoReporte, QStringLiteral("07:00:00\\s+15,0001 ▲\\s+0,493 ▲")));
  QVERIFY(Hay(textoReporte, QStringLiteral("08:00:00\\s+15,004 ▲")));
  QCOMPARE(e.operador().preguntas.size(), 0);
}

void PruebaCoherencia::unTipoConTodasSusEscrituras() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  const QString xlsx = e.Carpeta() + QStringLiteral("/dia.xlsx");
  e.EscribirIni(QStringLiteral("[Reportes]\nSalidaXlsx=") + xlsx + QLatin1Char('\n'));
  Limites(e, QStringLiteral("('Semolín', 'CENIZAS', NULL, 0.6, NULL, NULL, '2004-01-01')"));
  Analisis(e, QStringLiteral("06:00:00"), QStringLiteral("tipo_harina='SEMOLÍN', CENIZAS=0.7"));
  Analisis(e, QStringLiteral("07:00:00"), QStringLiteral("tipo_harina=' semolín ', CENIZAS=0.65"));
  Analisis(e, QStringLiteral("08:00:00"), QStringLiteral("tipo_harina='Semolin', CENIZAS=0.9"));
  frmHarina& w = v.ventana;
  Grilla& grilla = *GrillaDe(w);
  CargarDia(w, kDia);
  // Case aside, every letter: the two are the one type of the limit; a
  // spelling without the accent is another type.
  QCOMPARE(grilla.JuicioEn(2, kCenizas), Veredicto::Fuera);
  QCOMPARE(grilla.JuicioEn(3, kCenizas), Veredicto::Fuera);
  QCOMPARE(grilla.JuicioEn(4, kCenizas), Veredicto::SinJuicio);

  Conexion& conexion = LibDatos::Instancia().Conexion();
  std::optional<std::vector<AnalisisReporte>> analisis =
      LeerAnalisis(conexion, {}, [](qint64) { return true; });
  QVERIFY(analisis && analisis->size() == 3);
  JuzgarAnalisis(*analisis, LeerLimites(conexion));
  QCOMPARE(analisis->at(0).veredictos[kCenizas - 1], Veredicto::Fuera);
  QCOMPARE(analisis->at(1).veredictos[kCenizas - 1], Veredicto::Fuera);
  QCOMPARE(analisis->at(2).veredictos[kCenizas - 1], Veredicto::SinJuicio);

  // The export marks the same two.
  Tecla(Qt::Key_F10);
  const QMap<QString, CeldaXlsx> c = CeldasXlsx(xlsx, 1);
  QCOMPARE(c["I2"].color, QStringLiteral("FFFF0000"));
  QCOMPARE(c["I3"].color, QStringLiteral("FFFF0000"));
  QCOMPARE(c["I4"].color, QString());

  // The chart finds both under either spelling, and offers the type once.
  PedidoControl pedido;
  pedido.campo = QStringLiteral("CENIZAS");
  pedido.dia = QDate(2004, 3, 15);
  for (const char* tipo : {"semolín", "SEMOLÍN ", "Semolín"}) {
    pedido.tipo = QString::fromUtf8(tipo);
    QCOMPARE(LeerControl(conexion, pedido).size(), 2);
  }
  pedido.tipo = QStringLiteral("semolin");
  QCOMPARE(LeerControl(conexion, pedido).size(), 1);
  QCOMPARE(LeerTipos(conexion, QStringLiteral("v_mv_zentalia")),
           QStringList({QStringLiteral("Semolin"), QStringLiteral("SEMOLÍN")}));
  QCOMPARE(e.operador().preguntas.size(), 0);
}

QTEST_MAIN(PruebaCoherencia)
#include "test_coherencia.moc"
