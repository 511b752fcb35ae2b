// The trail's head written down outside the database, at the real window:
// a trail cut at its tail, rewritten whole with its chain recomputed, or
// grown by a row dated back, each verifies as a chain yet is caught by
// "Verificar registro" against an anchor of the file or a head typed off a
// paper; an intact trail passes them. The head is shown the same in the
// report, the certificate, both exports and the history window; the anchor
// is written once a day and with every certificate, and a file that cannot
// be written is told. Runs on SQLite and on PostgreSQL.

#include <sys/stat.h>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTest>

#include "services/anclas_registro.h"
#include "services/archivo_anclas.h"
#include "services/auditoria.h"
#include "services/lib_datos.h"
#include "services/tabla_analisis.h"
#include "session/linea_de_comandos.h"
#include "sheet/historial.h"
#include "soporte/columnas_prueba.h"
#include "soporte/planilla_prueba.h"
#include "soporte/reporte_prueba.h"
#include "soporte/ventana_prueba.h"
#include "soporte/xlsx_prueba.h"

namespace {

// The analysis the trail's rows are about: one of its own, on a day no test
// loads, made by the test's own connection (which writes no trail row), the
// first time.
qint64 AnalisisDelRegistro(EntornoPrueba& e) {
  const auto buscar = [&] {
    QSqlQuery consulta(e.Otra());
    consulta.exec(
        QStringLiteral("SELECT MIN(ID) FROM v_mv_zentalia WHERE responsable = 'registro'"));
    return consulta.next() ? consulta.value(0).toLongLong() : 0;
  };
  if (const qint64 id = buscar()) return id;
  e.Ejecutar(
      QStringLiteral("INSERT INTO v_mv_zentalia (Fecha, responsable, HUMEDAD) "
                     "VALUES ('2001-01-01 00:00:00', 'registro', 0)"));
  return buscar();
}

// Rows of the trail written through the program's own path: each a stored
// moisture of that analysis, one more than before (the server writes the row
// where it keeps the trail itself).
void Escribir(EntornoPrueba& e, int filas) {
  const qint64 id = AnalisisDelRegistro(e);
  Conexion& conexion = LibDatos::Instancia().Conexion();
  const Dialecto& d = conexion.dialecto();
  for (int i = 0; i < filas; ++i) {
    const QString antes = auditoria::TextoDeValor(
        conexion.Execute(QStringLiteral("SELECT HUMEDAD FROM v_mv_zentalia WHERE ID = %1").arg(id))
            .Valor(0));
    const QString nuevo = QString::number(antes.toInt() + 1);
    for (const QString& sentencia : auditoria::Comienzo(d, QStringLiteral("ana")))
      conexion.Execute(sentencia);
    conexion.Execute(
        QStringLiteral("UPDATE v_mv_zentalia SET HUMEDAD = %1 WHERE ID = %2").arg(nuevo).arg(id));
    auditoria::Anotar(
        conexion, QStringLiteral("ana"),
        {{auditoria::kModificacion, kTablaAnalisis, id, QStringLiteral("HUMEDAD"), antes, nuevo}});
    conexion.Execute(d.Confirmar());
  }
}

// What a forger with the owner's rights does after changing rows: every
// huella recomputed in the order of the keys, so the chain holds again.
void Recalcular(EntornoPrueba& e) {
  QSqlQuery filas(e.Otra());
  QVERIFY(filas.exec(QStringLiteral(
      "SELECT ID, momento, estacion, operador, accion, tabla, id_fila, campo, valor_anterior, "
      "valor_nuevo, usuario FROM ta_auditoria ORDER BY ID")));
  QString previa;
  QList<std::pair<qint64, QString>> huellas;
  while (filas.next()) {
    auditoria::Fila f;
    f.momento = filas.value(1).toString();
    f.estacion = filas.value(2).toString();
    f.operador = filas.value(3).toString();
    f.asiento = {filas.value(4).toString(), filas.value(5).toString(), filas.value(6).toLongLong(),
                 filas.value(7).toString(), filas.value(8).toString(), filas.value(9).toString()};
    f.usuario = filas.value(10).toString();
    previa = auditoria::Huella(previa, f);
    huellas.append({filas.value(0).toLongLong(), previa});
  }
  filas.finish();
  for (const auto& [id, huella] : huellas)
    e.Ejecutar(
        QStringLiteral("UPDATE ta_auditoria SET huella = '%1' WHERE ID = %2").arg(huella).arg(id));
}

// The history window of the test day, open and active.
Historial* AbrirHistorial(frmHarina& w) {
  Historial* h = Historial::DelDia(&w, kTablaAnalisis, QDate(2004, 3, 15));
  h->show();
  // The offscreen platform hands activation back to the window of the last
  // key event; a window manager gives it to the new window.
  QCoreApplication::processEvents();
  h->activateWindow();
  if (!QTest::qWaitForWindowActive(h)) return nullptr;
  QCoreApplication::processEvents();
  return h;
}

QString CabezaMostrada(Historial& h) {
  return h.findChild<QLabel*>(QStringLiteral("cabezaRegistro"))->text();
}

// The anchor file's lines, without the last line feed.
QStringList LineasAnclas() {
  QFile archivo(anclas::RutaArchivo());
  if (!archivo.open(QIODevice::ReadOnly)) return {QStringLiteral("<sin archivo>")};
  return QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The trail's last row: "fila 18.432 · <its huella's first 16 digits>" as
// the database holds it, with the Spanish group separator.
QString UltimaFilaLeida(EntornoPrueba& e) {
  QSqlQuery consulta(e.Otra());
  consulta.exec(QStringLiteral(
      "SELECT ID, huella FROM ta_auditoria WHERE ID = (SELECT MAX(ID) FROM ta_auditoria)"));
  if (!consulta.next()) return QStringLiteral("vacío");
  QString fila = consulta.value(0).toString();
  for (qsizetype i = fila.size() - 3; i > 0; i -= 3) fila.insert(i, QLatin1Char('.'));
  return QStringLiteral("fila %1 · %2").arg(fila, consulta.value(1).toString().left(16));
}

enum class Cambio { Ninguno, Agregada, Cortada, Reescrita, LineaAlterada };

}  // namespace

class PruebaAnclas : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    ::umask(022);
  }
  void cabezaTecleada_data();
  void cabezaTecleada();
  void lineaDeIdaYVuelta();
  void verificarContraLasAnclas_data();
  void verificarContraLasAnclas();
  void cabezaEnCadaSalida_data();
  void cabezaEnCadaSalida();
  void anclaDelDiaYDelCertificado();
  void anclaQueNoSePuedeEscribir();
};

void PruebaAnclas::cabezaTecleada_data() {
  QTest::addColumn<QString>("tecleado");
  QTest::addColumn<qint64>("fila");  // 0: not a head
  QTest::addColumn<QString>("cifras");
  const QString c16 = QStringLiteral("3f9a0c1d2e3b4a5f");
  QTest::newRow("como se imprime")
      << "Registro de cambios: fila 18.432 · " + c16 << qint64(18432) << c16;
  QTest::newRow("fila y cifras") << "18432 3F9A0C1D" << qint64(18432) << "3f9a0c1d";
  QTest::newRow("coma y puntos suspensivos") << "18,432 · 3f9a0c1d…" << qint64(18432) << "3f9a0c1d";
  QTest::newRow("grupos con blancos") << "1 018 432  3f9a0c1d2e" << qint64(1018432) << "3f9a0c1d2e";
  QTest::newRow("cifras que empiezan con dígitos")
      << "7 1234567890ab" << qint64(7) << "1234567890ab";
  QTest::newRow("sin cifras") << "fila 18.432" << qint64(0) << QString();
  QTest::newRow("cifras de menos") << "18.432 · 3f9a0c1" << qint64(0) << QString();
  QTest::newRow("no hexadecimal") << "18.432 · 3f9a0c1g" << qint64(0) << QString();
  QTest::newRow("fila cero") << "0 3f9a0c1d" << qint64(0) << QString();
}

void PruebaAnclas::cabezaTecleada() {
  QFETCH(QString, tecleado);
  QFETCH(qint64, fila);
  QFETCH(QString, cifras);
  const std::optional<anclas::Punto> leida = anclas::LeerCabezaTecleada(tecleado);
  QCOMPARE(leida.has_value(), fila > 0);
  if (!leida) return;
  QCOMPARE(leida->fila, fila);
  QCOMPARE(leida->cifras, cifras);
}

// A line written is read back as the same anchor, of the same database
// whatever user opened it, and a line changed by hand is no anchor.
void PruebaAnclas::lineaDeIdaYVuelta() {
  anclas::Ancla ancla;
  ancla.momento = QDateTime(QDate(2026, 12, 13), QTime(8, 30, 12));
  ancla.punto = anclas::PuntoDe(18432, QStringLiteral("3F9A0C1D2E3B4A5F6071"));
  ancla.motivo = QStringLiteral("certificado\t0000\n15/03/2004");
  ancla.base = QStringLiteral(
      "Motor=postgresql;Servidor=lab;Puerto=5432;BaseDeDatos=harina;"
      "Usuario=ana");
  const QString linea = anclas::LineaDeAncla(ancla);
  QCOMPARE(linea, QStringLiteral("2026-12-13 08:30:12\t18432\t3f9a0c1d2e3b4a5f\tcertificado "
                                 "0000 15/03/2004\t") +
                      ancla.base);
  QByteArray texto = "# anclas del laboratorio\n\n" + linea.toUtf8() + "\r\n";
  texto += QString(linea).replace(QStringLiteral("harina"), QStringLiteral("otra")).toUtf8() + '\n';
  texto +=
      QString(linea).replace(QStringLiteral("\t18432\t"), QStringLiteral("\t18x32\t")).toUtf8();
  const anclas::Lectura leidas = anclas::LeerAnclas(
      texto, QStringLiteral("Motor=postgresql;Servidor=lab;Puerto=5432;BaseDeDatos=harina;"
                            "Usuario=beto"));
  QCOMPARE(leidas.anclas.size(), 1);
  QCOMPARE(leidas.ilegibles, 1);
  const anclas::Ancla& leida = leidas.anclas[0];
  QCOMPARE(leida.momento, ancla.momento);
  QCOMPARE(leida.punto.fila, qint64(18432));
  QCOMPARE(leida.punto.cifras, QStringLiteral("3f9a0c1d2e3b4a5f"));
  QCOMPARE(leida.motivo, QStringLiteral("certificado 0000 15/03/2004"));
  QCOMPARE(leida.linea, 3);
  QCOMPARE(leida.Nombre(),
           QStringLiteral("el ancla del 13/12/2026 08:30:12 (fila 18.432 · 3f9a0c1d2e3b4a5f)"));
}

void PruebaAnclas::verificarContraLasAnclas_data() {
  QTest::addColumn<Cambio>("cambio");
  QTest::addColumn<bool>("tecleada");
  QTest::addColumn<QString>("dice");
  const struct {
    const char* nombre;
    Cambio cambio;
    const char* dice;
  } casos[] = {
      {"intacto", Cambio::Ninguno, "El registro pasa por"},
      {"fila agregada con fecha anterior", Cambio::Agregada,
       "La fila 8 del registro está fechada el 15/03/2004 06:00:00, antes que la fila 7"},
      {"cola cortada", Cambio::Cortada,
       "ya no pasa por <ancla>: termina en la fila 4; se quitaron filas del final"},
      {"reescrito entero", Cambio::Reescrita,
       "ya no pasa por <ancla>: esa fila tiene ahora la huella"},
      {"línea del archivo alterada", Cambio::LineaAlterada,
       "1 línea del archivo de anclas «<archivo>» no es un ancla"},
  };
  for (const auto& caso : casos)
    for (const bool tecleada : {false, true})
      QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
          caso.nombre, tecleada ? QStringLiteral("cabeza tecleada") : QStringLiteral("archivo"))))
          << caso.cambio << tecleada << QString::fromUtf8(caso.dice);
}

void PruebaAnclas::verificarContraLasAnclas() {
  QFETCH(Cambio, cambio);
  QFETCH(bool, tecleada);
  QFETCH(QString, dice);
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  Escribir(e, 5);
  // The head at row 5, as the history window shows it: written down in the
  // file (a certificate was made), or read off a paper and typed later.
  Historial* antes = AbrirHistorial(v.ventana);
  QVERIFY(antes);
  const QString mostrada = CabezaMostrada(*antes);
  antes->close();
  QVERIFY2(mostrada.startsWith(QStringLiteral("Registro de cambios: fila 5 · ")),
           qPrintable(mostrada));
  const QString cifras = mostrada.section(QStringLiteral(" · "), 1);
  QString ancla = QStringLiteral("la cabeza tecleada (fila 5 · %1)").arg(cifras);
  if (!tecleada) {
    const anclas::Punto cabeza = anclas::CabezaDelRegistro(LibDatos::Instancia().Conexion());
    QCOMPARE(anclas::Anclar(cabeza, QStringLiteral("certificado de prueba")), QString());
    const QStringList campos = LineasAnclas().constLast().split(QLatin1Char('\t'));
    QCOMPARE(campos.mid(1, 3), QStringList({"5", cifras, "certificado de prueba"}));
    ancla = QStringLiteral("el ancla del %1 (fila 5 · %2)")
                .arg(QDateTime::fromString(campos[0], QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                         .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                     cifras);
  }
  Escribir(e, 2);

  switch (cambio) {
    case Cambio::Ninguno:
      break;
    case Cambio::Agregada:
      // A row dated back to the test day's morning, chained after row 7.
      e.Ejecutar(QStringLiteral(
          "INSERT INTO ta_auditoria (ID, momento, estacion, operador, accion, tabla, id_fila, "
          "campo, valor_anterior, valor_nuevo, huella) VALUES (8, '2004-03-15 06:00:00.000', "
          "'pc', 'ana', 'modificacion', 'v_mv_zentalia', 7, 'HUMEDAD', '15', '13', 'x')"));
      Recalcular(e);
      break;
    case Cambio::Cortada:
      e.Ejecutar(QStringLiteral("DELETE FROM ta_auditoria WHERE ID >= 5"));
      break;
    case Cambio::Reescrita:
      e.Ejecutar(QStringLiteral("UPDATE ta_auditoria SET operador = 'otro'"));
      Recalcular(e);
      break;
    case Cambio::LineaAlterada: {
      // The start's anchor, its row changed by hand into no number.
      QFile archivo(anclas::RutaArchivo());
      QVERIFY(archivo.open(QIODevice::ReadWrite));
      QByteArray texto = archivo.readAll();
      const qsizetype tab = texto.indexOf('\t');
      texto[tab + 1] = 'x';
      archivo.seek(0);
      archivo.write(texto);
      break;
    }
  }

  Historial* h = AbrirHistorial(v.ventana);
  QVERIFY(h);
  e.operador().textos.enqueue(tecleada ? mostrada : QString());
  Tecla(Qt::Key_V, Qt::AltModifier);
  QCOMPARE(e.operador().textos.size(), 0);
  const QList<Pregunta>& preguntas = e.operador().preguntas;
  QVERIFY(!preguntas.isEmpty());
  const Pregunta& aviso = preguntas.constLast();
  QCOMPARE(aviso.tipo, QStringLiteral("avisar"));
  const QString esperado = QString(dice)
                               .replace(QStringLiteral("<ancla>"), ancla)
                               .replace(QStringLiteral("<archivo>"), anclas::RutaArchivo());
  QVERIFY2(aviso.texto.contains(esperado), qPrintable(aviso.texto + "\n≠ " + esperado));
  const bool intacto = cambio == Cambio::Ninguno;
  QCOMPARE(aviso.estilo, int(intacto ? Operador::Estilo::Informacion : Operador::Estilo::Critico));
  if (intacto) QVERIFY2(aviso.texto.contains(ancla), qPrintable(aviso.texto));
  // The forger's chain holds: only the anchors tell (and, for rows taken
  // away, the tables that no longer agree with the trail).
  if (cambio != Cambio::Ninguno && cambio != Cambio::LineaAlterada)
    QVERIFY2(!aviso.texto.contains(QStringLiteral("fue alterada")) &&
                 !aviso.texto.contains(QStringLiteral("fue movida")),
             qPrintable(aviso.texto));
  h->close();
}

void PruebaAnclas::cabezaEnCadaSalida_data() {
  QTest::addColumn<QString>("salida");
  QTest::addColumn<bool>("vacio");
  for (const char* salida : {"reporte", "certificado", "csv", "xlsx", "historial"})
    QTest::newRow(salida) << QString::fromLatin1(salida) << false;
  QTest::newRow("reporte de un registro vacío") << QStringLiteral("reporte") << true;
  QTest::newRow("historial de un registro vacío") << QStringLiteral("historial") << true;
}

void PruebaAnclas::cabezaEnCadaSalida() {
  QFETCH(QString, salida);
  QFETCH(bool, vacio);
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  frmHarina& w = v.ventana;
  const QString carpeta = e.Carpeta() + QStringLiteral("/salidas/");
  e.EscribirIni(QStringLiteral("[Reportes]\nSalida=%1reporte.pdf\nSalidaCertificado=%1cert.pdf\n"
                               "SalidaCsv=%1dia.csv\nSalidaXlsx=%1dia.xlsx\n")
                    .arg(carpeta));
  Sembrar(e, QStringLiteral("06:00:00"), QStringLiteral("tipo_harina='0000'"));
  if (!vacio) {
    // A long trail: its last row is the 18432nd.
    Escribir(e, 2);
    e.Ejecutar(QStringLiteral(
        "INSERT INTO ta_auditoria (ID, momento, estacion, operador, accion, tabla, id_fila, "
        "campo, valor_anterior, valor_nuevo, huella) VALUES (18432, '2099-01-01 00:00:00.000', "
        "'pc', 'ana', 'modificacion', 'v_mv_zentalia', 1, 'HUMEDAD', '15', '14', "
        "'3f9a0c1d2e3b4a5f60718293a4b5c6d7e8f9012233445566778899aabbccddee')"));
  }
  CargarDia(w, kDia);
  QString texto;
  if (salida == QLatin1String("reporte")) {
    Tecla(Qt::Key_F6);
    texto = TextoPdf(carpeta + QStringLiteral("reporte.pdf"));
  } else if (salida == QLatin1String("certificado")) {
    IrA(w, 2, kHumedad);
    Tecla(Qt::Key_F6, Qt::ShiftModifier);
    texto = TextoPdf(carpeta + QStringLiteral("cert.pdf"));
  } else if (salida == QLatin1String("csv") || salida == QLatin1String("xlsx")) {
    Tecla(Qt::Key_F10);
    if (salida == QLatin1String("xlsx")) {
      texto = CeldasXlsx(carpeta + QStringLiteral("dia.xlsx"), 3).value("A1").valor;
    } else {
      QFile csv(carpeta + QStringLiteral("dia.csv"));
      QVERIFY(csv.open(QIODevice::ReadOnly));
      texto = QString::fromUtf8(csv.readAll());
      // Its records, then an empty line and the head, the file's last line.
      QVERIFY2(texto.contains(QStringLiteral("\r\n\r\nRegistro de cambios: ")), qPrintable(texto));
      texto = texto.section(QStringLiteral("\r\n"), -2, -2);
    }
  } else {
    IrA(w, 2, kHumedad);
    Tecla(Qt::Key_F7);
    Historial* h = w.findChild<Historial*>();
    QVERIFY(h);
    texto = CabezaMostrada(*h);
    h->close();
  }
  const QString cabeza = UltimaFilaLeida(e);
  QCOMPARE(cabeza,
           vacio ? QStringLiteral("vacío") : QStringLiteral("fila 18.432 · 3f9a0c1d2e3b4a5f"));
  QVERIFY2(texto.contains(QStringLiteral("Registro de cambios: ") + cabeza), qPrintable(texto));
}

void PruebaAnclas::anclaDelDiaYDelCertificado() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  const QString base = LibDatos::Instancia().CadenaConexion();
  // The window's start wrote the day's anchor, of the empty trail, in the
  // data folder, with the user's umask.
  const QString ruta = anclas::RutaArchivo();
  QCOMPARE(ruta, e.Carpeta() + QStringLiteral("/datos/analisis-harina/anclas.txt"));
  QCOMPARE(QFile(ruta).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
           QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  QStringList lineas = LineasAnclas();
  QCOMPARE(lineas.size(), 1);
  const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  QVERIFY2(lineas[0].startsWith(hoy + ' '), qPrintable(lineas[0]));
  QCOMPARE(lineas[0].section('\t', 1), "0\t-\tapertura del día\t" + base);
  QVERIFY(!base.isEmpty());

  // Opened again that day: nothing more; the next day: its own line.
  Conexion& conexion = LibDatos::Instancia().Conexion();
  Escribir(e, 3);
  QCOMPARE(anclas::AnclarDelDia(conexion, QDate::currentDate()), QString());
  QCOMPARE(LineasAnclas().size(), 1);
  QCOMPARE(anclas::AnclarDelDia(conexion, QDate::currentDate().addDays(1)), QString());
  lineas = LineasAnclas();
  QCOMPARE(lineas.size(), 2);
  QCOMPARE(lineas[1].section('\t', 1, 2), "3\t" + UltimaFilaLeida(e).section(" · ", 1));

  // A certificate: the head it prints is the one written down.
  const QString pdf = e.Carpeta() + QStringLiteral("/cert.pdf");
  e.EscribirIni(QStringLiteral("[Reportes]\nSalidaCertificado=") + pdf + '\n');
  const qint64 id = Sembrar(e, QStringLiteral("06:00:00"), QStringLiteral("HUMEDAD=14.2"));
  e.Ejecutar(QStringLiteral("UPDATE v_mv_zentalia SET tipo_harina = '0000' WHERE ID = %1").arg(id));
  CargarDia(v.ventana, kDia);
  IrA(v.ventana, 2, kHumedad);
  Tecla(Qt::Key_F6, Qt::ShiftModifier);
  lineas = LineasAnclas();
  QCOMPARE(lineas.size(), 3);
  const QStringList campos = lineas[2].split('\t');
  QCOMPARE(campos.size(), 5);
  QVERIFY2(campos[3].startsWith(QStringLiteral("certificado ")) &&
               campos[3].contains(QStringLiteral("15/03/2004")),
           qPrintable(lineas[2]));
  QCOMPARE(campos[4], base);
  QString fila = campos[1];
  for (qsizetype i = fila.size() - 3; i > 0; i -= 3) fila.insert(i, QLatin1Char('.'));
  const QString impresa = QStringLiteral("Registro de cambios: fila %1 · %2").arg(fila, campos[2]);
  QVERIFY2(TextoPdf(pdf).contains(impresa), qPrintable(impresa));
  QCOMPARE(impresa, QStringLiteral("Registro de cambios: ") + UltimaFilaLeida(e));
}

// The anchor file's folder cannot be made (a file stands in its place): the
// start says so, the certificate is made all the same and its line in the
// status bar says so too.
void PruebaAnclas::anclaQueNoSePuedeEscribir() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  const QString estorbo = e.Carpeta() + QStringLiteral("/estorbo");
  QVERIFY(EntornoPrueba::EscribirArchivo(estorbo, "no es una carpeta"));
  const QString pdf = e.Carpeta() + QStringLiteral("/cert.pdf");
  e.EscribirIni(
      QStringLiteral("[Reportes]\nSalidaCertificado=%1\n[Auditoria]\nAnclas=%2/anclas.txt\n")
          .arg(pdf, estorbo));
  FijarParametros(e.Parametros());
  frmHarina w;
  QVERIFY(w.Form_Load());
  w.show();
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  const QStringList avisos = Avisos(e.operador(), QStringLiteral("avisar"));
  QCOMPARE(avisos.size(), 1);
  QVERIFY2(
      avisos[0].contains(QStringLiteral("No se pudo anotar la cabeza del registro de cambios")) &&
          avisos[0].contains(estorbo),
      qPrintable(avisos[0]));

  const qint64 id = Sembrar(e, QStringLiteral("06:00:00"), QStringLiteral("HUMEDAD=14.2"));
  e.Ejecutar(QStringLiteral("UPDATE v_mv_zentalia SET tipo_harina = '0000' WHERE ID = %1").arg(id));
  CargarDia(w, kDia);
  IrA(w, 2, kHumedad);
  Tecla(Qt::Key_F6, Qt::ShiftModifier);
  QVERIFY(QFile::exists(pdf));
  const QString barra = w.findChild<QStatusBar*>()->currentMessage();
  QVERIFY2(barra.startsWith(QStringLiteral("Certificado de 0000")) &&
               barra.contains(QStringLiteral("No se pudo anotar la cabeza")),
           qPrintable(barra));
}

QTEST_MAIN(PruebaAnclas)
#include "test_anclas.moc"
