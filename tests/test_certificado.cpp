// The certificate of analysis: what ArmarCertificado says of each value, and
// Shift+F6 at the real window writing it through [Reportes]
// SalidaCertificado, read back with pdftotext (a lot out of its limits and
// a conforming one); Shift+F6 where there is nothing to certify, and plain F6
// still printing the report. Runs on SQLite and on PostgreSQL.

#include <QFile>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include "analisis/columnas.h"
#include "report/certificado.h"
#include "report/lector_certificado.h"
#include "services/lib_datos.h"
#include "services/recordset.h"
#include "sheet/barra_estado.h"
#include "soporte/columnas_prueba.h"
#include "soporte/planilla_prueba.h"
#include "soporte/reporte_prueba.h"
#include "soporte/ventana_prueba.h"

namespace {

// 0000 from the start of the year: moisture at most 15.0 (warning above
// 14.5), ash at most 0.492, wet gluten 24 to 34, falling number 250 to 400.
const QString kLimites = QStringLiteral(
    "INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, aviso_minimo, aviso_maximo, "
    "vigente_desde) VALUES ('0000', 'HUMEDAD', NULL, 15.0, NULL, 14.5, '2004-01-01'), "
    "('0000', 'CENIZAS', NULL, 0.492, NULL, NULL, '2004-01-01'), "
    "('0000', 'HUMEDO', 24, 34, NULL, NULL, '2004-01-01'), "
    "('0000', 'FALLINGNUMBER', 250, 400, NULL, NULL, '2004-01-01')");

// An analysis of the test day with those values (one "COLUMN = value, ..."
// text); its key.
qint64 Analisis(EntornoPrueba& e, const QString& horario, const QString& valores) {
  // Seeds a row for the given time first, then sets the listed columns on that key in one UPDATE.
  // The values text is spliced into the SQL as written, so it uses SQL's decimal point ("HUMEDAD =
  // 15.3") where the certificate prints "15,3".
  const qint64 id = Sembrar(e, horario);
  e.Ejecutar(QStringLiteral("UPDATE v_mv_zentalia SET %1 WHERE ID = %2").arg(valores).arg(id));
  return id;
}

// Searches anywhere in the text. Callers put \s+ between columns so a match does not depend on how
// much space separates them in the extracted text.
bool Hay(const QString& texto, const QString& patron) {
  return QRegularExpression(patron).match(texto).hasMatch();
}

// Returns a marker instead of dereferencing null when the window has no status bar named
// barraEstado, so a comparison fails with a readable value.
QString Barra(frmHarina& w) {
  const auto* barra = w.findChild<QStatusBar*>(QStringLiteral("barraEstado"));
  return barra ? barra->currentMessage() : QStringLiteral("<sin barra>");
}

// A started window whose certificates go to certificado.pdf; masLineas, more
// keys of section [Reportes].
struct VentanaCertificado : VentanaIniciada {
  // Path of the certificate PDF under the environment's folder. nadaQueCertificar checks that this
  // file is never created.
  QString salida;
  explicit VentanaCertificado(const QString& masLineas = {}) {
    salida = entorno.Carpeta() + QStringLiteral("/certificados/certificado.pdf");
    // masLineas is appended after SalidaCertificado, so its keys land in the same [Reportes]
    // section. For example, observaciones passes "ObservacionesEnCertificado=Si\n" here.
    entorno.EscribirIni(QStringLiteral("[Reportes]\nSalidaCertificado=") + salida +
                        QLatin1Char('\n') + masLineas);
  }
};

}  // namespace

class PruebaCertificado : public QObject {
  Q_OBJECT

 private slots:
  // Spanish (Spain) default locale, so locale-dependent formatting agrees with the commas and
  // day-first dates that the expectations spell out.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
  void dictamenes_data();
  void dictamenes();
  void loteFueraDeEspecificacion();
  void loteConforme();
  void nadaQueCertificar_data();
  void nadaQueCertificar();
  void observaciones_data();
  void observaciones();
  void leidoDeLaBase_data();
  void leidoDeLaBase();
};

void PruebaCertificado::dictamenes_data() {
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("valor");
  QTest::addColumn<QString>("especificacion");
  QTest::addColumn<QString>("dictamen");
  QTest::addColumn<QString>("veredicto");
  const auto fila = [](const char* nombre, const char* tipo, const char* campo, const char* valor,
                       const char* especificacion, const char* dictamen, const char* veredicto) {
    QTest::newRow(nombre) << QString::fromUtf8(tipo) << QString::fromUtf8(campo)
                          << QString::fromUtf8(valor) << QString::fromUtf8(especificacion)
                          << QString::fromUtf8(dictamen) << QString::fromUtf8(veredicto);
  };
  // 15,3 is above the maximum 15.0, so the row fails and the verdict names the field, its value
  // and the bound it broke.
  fila("encima", "0000", "HUMEDAD", "15,3", "máx. 15,0", "No conforme",
       "No cumple: HUMEDAD 15,3 (máx. 15,0)");
  // The specification column shows the whole range, but the verdict shows only the broken bound
  // ("mín. 250") and the field's spaced title, FALLING NUMBER.
  fila("debajo", "0000", "FALLINGNUMBER", "240", "250 – 400", "No conforme",
       "No cumple: FALLING NUMBER 240 (mín. 250)");
  // 14,8 is above the warning 14.5 but not above the maximum 15.0, so the row still conforms; the
  // warning band alone does not fail a lot.
  fila("aviso", "0000", "HUMEDAD", "14,8", "máx. 15,0", "Conforme",
       "El lote cumple la especificación");
  // A value exactly on a bound (34 against 24 – 34) conforms, so the bounds are inclusive.
  fila("enLaCota", "0000", "HUMEDO", "34", "24 – 34", "Conforme",
       "El lote cumple la especificación");
  // With no value the specification is still shown but nothing is judged. The verdict then reports
  // no specification, even though a limit exists.
  fila("vacio", "0000", "HUMEDAD", "", "máx. 15,0", "",
       "Sin especificación vigente para 0000: ningún valor fue juzgado");
  // SECO has a limit, but it is in force only from 2004-04-01, after the day 2004-03-15, so the
  // row counts as having none.
  fila("sinLimite", "0000", "SECO", "10", "", "Sin especificación",
       "Sin especificación vigente para 0000: ningún valor fue juzgado");
  fila("texto", "0000", "COLOR", "Blanco", "", "Sin especificación",
       "Sin especificación vigente para 0000: ningún valor fue juzgado");
  // The limits are per flour type: HUMEDAD 15,3 fails for 0000 but is not judged for Integral,
  // which has no rows in the list.
  fila("otroTipo", "Integral", "HUMEDAD", "15,3", "", "Sin especificación",
       "Sin especificación vigente para Integral: ningún valor fue juzgado");
}

void PruebaCertificado::dictamenes() {
  QFETCH(QString, tipo);
  QFETCH(QString, campo);
  QFETCH(QString, valor);
  QFETCH(QString, especificacion);
  QFETCH(QString, dictamen);
  QFETCH(QString, veredicto);
  const QDate dia(2004, 3, 15);
  const QList<Limite> limites = {
      {"0000", "HUMEDAD", {}, 15.0, {}, 14.5, QDate(2004, 1, 1)},
      {"0000", "HUMEDO", 24, 34, {}, {}, QDate(2004, 1, 1)},
      {"0000", "FALLINGNUMBER", 250, 400, {}, {}, QDate(2004, 1, 1)},
      // Not yet in force on the day.
      {"0000", "SECO", 8, 12, {}, {}, QDate(2004, 4, 1)},
  };
  // Eleven empty cells, one per analysis column; each case fills only the flour type, the time and
  // the field under test.
  AnalisisCertificado analisis{QStringLiteral("Molino"), dia, QStringLiteral("ana"),
                               QStringList(11, QString())};
  analisis.celdas[0] = tipo;
  // Column indices are one-based against the cells list, hence the "- 1". Cell 0 holds the flour
  // type.
  analisis.celdas[CampoPorNombre(QStringLiteral("HORARIO"))->indice - 1] = "08:30:00";
  const ColumnaAnalisis* columna = CampoPorNombre(campo);
  analisis.celdas[columna->indice - 1] = valor;
  // The decimal separator is passed explicitly, so "15,3" in the expectations comes from this
  // argument.
  const Certificado c = ArmarCertificado(analisis, limites, QStringLiteral(","));

  QCOMPARE(c.tipoHarina, tipo);
  QCOMPARE(c.fecha, QStringLiteral("15/03/2004"));
  QCOMPARE(c.horario, QStringLiteral("08:30:00"));
  // Every analysis column but the flour type, the time and the remarks.
  QStringList filas;
  // Eleven columns less the flour type, time and remarks leave the eight rows below, in this fixed
  // order.
  for (const RenglonCertificado& r : c.renglones) filas << r.analisis;
  QCOMPARE(filas,
           QStringList({"Gluten húmedo", "Gluten seco", "Caract. del gluten", "Falling number",
                        "Humedad", "Cenizas", "Color", "Control de pesaje"}));
  // The row under test is found by the column's report title, the same text that names it in the
  // list above.
  const RenglonCertificado& renglon = c.renglones.at(filas.indexOf(columna->tituloReporte));
  QCOMPARE(renglon.valor, valor);
  QCOMPARE(renglon.unidad, columna->unidad);
  QCOMPARE(renglon.especificacion, especificacion);
  QCOMPARE(renglon.dictamen, dictamen);
  QCOMPARE(c.veredicto, veredicto);
  // cumple is true only for the exact conforming verdict; an unjudged certificate does not count
  // as conforming.
  QCOMPARE(c.cumple, veredicto == QStringLiteral("El lote cumple la especificación"));
  // The other rows: nothing measured, nothing judged.
  for (const RenglonCertificado& otro : c.renglones)
    if (&otro != &renglon) QCOMPARE(otro.dictamen, QString());
}

void PruebaCertificado::loteFueraDeEspecificacion() {
  VentanaCertificado v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  // The company name appears in the PDF's header, checked below.
  FijarEmpresa(e, QStringLiteral("Molino Harinero La Espiga S.A."));
  e.Ejecutar(kLimites);
  Analisis(e, QStringLiteral("06:00:00"),
           QStringLiteral("tipo_harina = '0000', HUMEDO = 28, FALLINGNUMBER = 300, "
                          "HUMEDAD = 15.3, CENIZAS = 0.6, OBSERVACIONES = 'Lote 118'"));
  // A second, conforming analysis on the same day shows that the certificate follows the selected
  // row, not the whole day.
  Analisis(e, QStringLiteral("07:00:00"), QStringLiteral("tipo_harina = '0000', HUMEDAD = 14.2"));
  frmHarina& w = v.ventana;
  CargarDia(w, kDia);
  // Row 2 holds the 06:00 analysis (loteConforme uses row 3 for 07:00). The column under the
  // cursor does not matter to Shift+F6.
  IrA(w, 2, kHumedo);
  Tecla(Qt::Key_F6, Qt::ShiftModifier);

  // Certifying asks the operator nothing and reports only where the file was saved.
  QCOMPARE(e.operador().preguntas.size(), 0);
  QCOMPARE(e.operador().informes, QStringList({"Certificado guardado en " + v.salida}));
  const QString texto = TextoPdf(v.salida);
  // pdftotext ends each page with a form feed, so one '\f' means one page.
  QCOMPARE(texto.count(QLatin1Char('\f')), 1);  // one page
  QVERIFY2(texto.contains(QStringLiteral("Molino Harinero La Espiga S.A.")), qPrintable(texto));
  QVERIFY(texto.contains(QStringLiteral("Certificado de Análisis")));
  QVERIFY(Hay(texto, "Tipo de harina:\\s+0000"));
  QVERIFY(Hay(texto, "Fecha de la muestra:\\s+15/03/2004"));
  QVERIFY(Hay(texto, "Hora de la muestra:\\s+06:00:00"));
  QVERIFY(Hay(texto, "Responsable:\\s+lab"));
  QVERIFY(Hay(texto, "Análisis\\s+Valor\\s+Unidad\\s+Especificación\\s+Dictamen"));
  QVERIFY(Hay(texto, "Gluten húmedo\\s+28\\s+g/100 g\\s+24 – 34\\s+Conforme"));
  // An unmeasured row prints its unit but no value, specification or verdict before the line ends.
  QVERIFY(Hay(texto, "Gluten seco\\s+g/100 g\\s*\\n"));
  QVERIFY(Hay(texto, "Falling number\\s+300\\s+s\\s+250 – 400\\s+Conforme"));
  // The ▲ marks each value outside its limits; loteConforme checks that no mark appears when
  // nothing fails.
  QVERIFY(Hay(texto, "Humedad\\s+15,3 ▲\\s+g/100 g\\s+máx\\. 15,0\\s+No conforme"));
  QVERIFY(Hay(texto, "Cenizas\\s+0,6 ▲\\s+g/100 g\\s+máx\\. 0,492\\s+No conforme"));
  // The failures are joined with "; " in row order: Humedad comes before Cenizas in the
  // certificate's rows.
  QVERIFY(Hay(texto, "No cumple: HUMEDAD 15,3 \\(máx\\. 15,0\\); CENIZAS 0,6 \\(máx\\. 0,492\\)"));
  QVERIFY(!texto.contains(QStringLiteral("El lote cumple")));
  // The remarks are the lab's: not printed unless the INI asks for them.
  QVERIFY2(!texto.contains(QStringLiteral("Lote 118")), qPrintable(texto));
  QVERIFY(!texto.contains(QStringLiteral("Observaciones")));
  QVERIFY(texto.contains(QStringLiteral("Firma y aclaración")));
  // The status bar repeats the type, the time and the start of the verdict of the certificate just
  // written.
  QVERIFY2(Barra(w).startsWith(QStringLiteral("Certificado de 0000 06:00:00: No cumple: HUMEDAD")),
           qPrintable(Barra(w)));
  // Nothing was stored by it.
  QCOMPARE(Normalizado(Leer(e, Claves(e).at(0), QStringLiteral("HUMEDAD"))),
           QStringLiteral("15.3"));
}

void PruebaCertificado::loteConforme() {
  VentanaCertificado v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  e.Ejecutar(kLimites);
  // This 06:00 analysis fails, but it is not the one selected, so it must not affect the
  // certificate.
  Analisis(e, QStringLiteral("06:00:00"), QStringLiteral("tipo_harina = '0000', HUMEDAD = 15.3"));
  // Moisture in the warning band conforms.
  Analisis(e, QStringLiteral("07:00:00"),
           QStringLiteral("tipo_harina = '0000', HUMEDO = 24, HUMEDAD = 14.8, CENIZAS = 0.45, "
                          "COLOR = 'Blanco'"));
  frmHarina& w = v.ventana;
  CargarDia(w, kDia);
  // The cursor is on the flour type column, yet Shift+F6 certifies the whole row 3, the 07:00
  // analysis.
  IrA(w, 3, kTipoHarina);
  Tecla(Qt::Key_F6, Qt::ShiftModifier);

  QCOMPARE(e.operador().preguntas.size(), 0);
  const QString texto = TextoPdf(v.salida);
  QVERIFY2(Hay(texto, "Hora de la muestra:\\s+07:00:00"), qPrintable(texto));
  QVERIFY(Hay(texto, "Humedad\\s+14,8\\s+g/100 g\\s+máx\\. 15,0\\s+Conforme"));
  QVERIFY(Hay(texto, "Cenizas\\s+0,45\\s+g/100 g\\s+máx\\. 0,492\\s+Conforme"));
  // A text column shows its value and "Sin especificación", with no unit or limits.
  QVERIFY(Hay(texto, "Color\\s+Blanco\\s+Sin especificación"));
  QVERIFY(texto.contains(QStringLiteral("El lote cumple la especificación")));
  QVERIFY(!texto.contains(QStringLiteral("No conforme")));
  QVERIFY(!texto.contains(QStringLiteral("▲")));

  // Plain F6 still prints the day's report.
  Tecla(Qt::Key_F6);
  // After a certificate, plain F6 still goes to the day's report preview, not to another
  // certificate.
  QCOMPARE(Avisos(e.operador(), QStringLiteral("vista previa")),
           QStringList({"Análisis de Harina: "}));
}

void PruebaCertificado::nadaQueCertificar_data() {
  QTest::addColumn<QString>("donde");
  QTest::addColumn<QString>("linea");
  QTest::newRow("sinPlanilla") << "sinPlanilla"
                               << "Sin planilla cargada no hay análisis que certificar: cargue un "
                                  "día y elija una fila.";
  QTest::newRow("filaNueva") << "filaNueva"
                             << "Esta fila no tiene valores: no hay nada que certificar.";
  QTest::newRow("sinTipo") << "sinTipo"
                           << "El análisis no tiene tipo de harina: escríbalo para certificarlo.";
}

void PruebaCertificado::nadaQueCertificar() {
  QFETCH(QString, donde);
  QFETCH(QString, linea);
  VentanaCertificado v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  e.Ejecutar(kLimites);
  // This analysis has no flour type, which is what the "sinTipo" case runs into.
  Analisis(e, QStringLiteral("06:00:00"), QStringLiteral("HUMEDAD = 15.3"));
  frmHarina& w = v.ventana;
  // Only "sinPlanilla" skips loading the day, so Shift+F6 meets an empty sheet.
  if (donde != QLatin1String("sinPlanilla")) {
    CargarDia(w, kDia);
    IrA(w, 2, kHumedo);
  }
  // Insert adds a row with no values and leaves the cursor on it, for the "filaNueva" case.
  if (donde == QLatin1String("filaNueva")) Tecla(Qt::Key_Insert);
  // The table is snapshotted so the comparison below proves that the refused request stored
  // nothing.
  const QStringList antes = Tabla(e);
  Tecla(Qt::Key_F6, Qt::ShiftModifier);

  QCOMPARE(Barra(w), linea);
  QVERIFY(!QFile::exists(v.salida));
  // Neither a certificate nor the report, and nothing asked or stored.
  QCOMPARE(e.operador().preguntas.size(), 0);
  QCOMPARE(e.operador().informes, QStringList());
  QCOMPARE(Tabla(e), antes);
}

void PruebaCertificado::observaciones_data() {
  QTest::addColumn<QString>("ini");
  QTest::addColumn<bool>("impresas");
  // A missing key means the remarks are not printed.
  QTest::newRow("sin clave") << QString() << false;
  QTest::newRow("Si") << "ObservacionesEnCertificado=Si\n" << true;
  // Key names are matched without case, spaces around "=" are allowed, and "sí" with an accent
  // counts as yes.
  QTest::newRow("sí") << "observacionesencertificado = sí\n" << true;
  QTest::newRow("No") << "ObservacionesEnCertificado=No\n" << false;
  // An empty value is not a yes.
  QTest::newRow("vacía") << "ObservacionesEnCertificado=\n" << false;
}

// The lab's remarks reach the customer only when [Reportes]
// ObservacionesEnCertificado says so; the rest of the certificate is the same.
void PruebaCertificado::observaciones() {
  QFETCH(QString, ini);
  QFETCH(bool, impresas);
  VentanaCertificado v(ini);
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  e.Ejecutar(kLimites);
  Analisis(e, QStringLiteral("06:00:00"),
           QStringLiteral("tipo_harina = '0000', HUMEDAD = 14.2, "
                          "OBSERVACIONES = 'Repetir: balanza 2 descalibrada'"));
  frmHarina& w = v.ventana;
  CargarDia(w, kDia);
  IrA(w, 2, kHumedad);
  Tecla(Qt::Key_F6, Qt::ShiftModifier);

  QCOMPARE(e.operador().informes, QStringList({"Certificado guardado en " + v.salida}));
  const QString texto = TextoPdf(v.salida);
  QVERIFY2(Hay(texto, "Humedad\\s+14,2\\s+g/100 g\\s+máx\\. 15,0\\s+Conforme"), qPrintable(texto));
  QVERIFY(texto.contains(QStringLiteral("Firma y aclaración")));
  // Both the labelled line and any trace of the remark text must appear or disappear together with
  // the setting.
  QCOMPARE(Hay(texto, "Observaciones:\\s+Repetir: balanza 2 descalibrada"), impresas);
  QCOMPARE(texto.contains(QStringLiteral("balanza 2")), impresas);
}

void PruebaCertificado::leidoDeLaBase_data() {
  QTest::addColumn<QString>("registrado");  // the row's responsable, as SQL
  QTest::addColumn<QDate>("dia");           // the selection's day
  QTest::addColumn<QString>("responsable");
  QTest::addColumn<QString>("humedad");  // its row: value, limits, verdict
  QTest::newRow("quien lo registró, límites del día") << "'lab'" << QDate(2004, 3, 15) << "lab"
                                                      << "Humedad 14,6 g/100 g máx. 15 Conforme";
  QTest::newRow("sin nadie: el operador") << "NULL" << QDate(2004, 3, 15) << "ana"
                                          << "Humedad 14,6 g/100 g máx. 15 Conforme";
  QTest::newRow("en blanco: el operador; un día de límites nuevos")
      << "'  '" << QDate(2004, 3, 20) << "ana"
      << "Humedad 14,6 g/100 g máx. 14,5 No conforme";
}

void PruebaCertificado::leidoDeLaBase() {
  QFETCH(QString, registrado);
  QFETCH(QDate, dia);
  QFETCH(QString, responsable);
  QFETCH(QString, humedad);
  // A bare environment without the window: LeerCertificado is called directly on the database.
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  // Stricter limits from the 16th: written after the analysis, read now.
  e.Ejecutar(QStringLiteral(
      "INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, vigente_desde) VALUES "
      "('0000', 'HUMEDAD', NULL, 15.0, '2004-01-01'), ('0000', 'HUMEDAD', NULL, 14.5, "
      "'2004-03-16')"));
  // registrado is spliced as SQL, so the cases store 'lab', NULL or a blank string as the row's
  // responsable.
  e.Ejecutar(QStringLiteral("INSERT INTO v_mv_zentalia (Fecha, responsable, tipo_harina, "
                            "HUMEDAD) VALUES ('2004-03-15 00:00:00', %1, '0000', 14.6)")
                 .arg(registrado));
  Conexion& conexion = LibDatos::Instancia().Conexion();
  // MAX(ID) picks up the row just inserted.
  Recordset clave = conexion.Execute(QStringLiteral("SELECT MAX(ID) FROM v_mv_zentalia"));
  PedidoCertificado pedido;
  pedido.id = clave.Valor(0).toLongLong();
  clave.Close();
  // The selection's day, not the row's Fecha, chooses the limits. The row is dated the 15th, but
  // with day 20 the 14.5 limit from the 16th applies, so 14,6 fails.
  pedido.seleccion = Seleccion::DelDia(dia);
  pedido.operador = QStringLiteral("ana");
  pedido.empresa = QStringLiteral("Molino");
  // One cell per analysis column, matched by field name without case: HUMEDAD gets "14,6",
  // tipo_harina "0000", and every other cell is empty.
  for (const ColumnaAnalisis& columna : ColumnasAnalisis())
    pedido.celdas << (columna.campo.compare("HUMEDAD", Qt::CaseInsensitive) == 0       ? "14,6"
                      : columna.campo.compare("tipo_harina", Qt::CaseInsensitive) == 0 ? "0000"
                                                                                       : QString());
  const Certificado c = LeerCertificado(conexion, pedido, QStringLiteral(","));
  // The row's responsable is used when it has text; NULL and whitespace-only both fall back to the
  // operator "ana".
  QCOMPARE(c.responsable, responsable);
  // The date printed is the selection's day in dd/MM/yyyy, for example 20/03/2004 in the third
  // case.
  QCOMPARE(c.fecha, dia.toString(QStringLiteral("dd/MM/yyyy")));
  QCOMPARE(c.empresa, QStringLiteral("Molino"));
  QString renglon;
  // The Humedad row's five fields are joined with single spaces so one comparison checks the
  // value, unit, limit and verdict together.
  for (const RenglonCertificado& r : c.renglones)
    if (r.analisis == QLatin1String("Humedad"))
      renglon =
          QStringList({r.analisis, r.valor, r.unidad, r.especificacion, r.dictamen}).join(' ');
  QCOMPARE(renglon, humedad);
}

QTEST_MAIN(PruebaCertificado)
#include "test_certificado.moc"
