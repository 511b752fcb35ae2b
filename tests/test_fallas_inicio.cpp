// The session start on a database file that is missing, foreign, read-only,
// on a full disk or named with a port that is no number; and a report's PDF
// that cannot be written. The faults are made on purpose: as root a small
// temporary file system (mounted read-only, or filled up), elsewhere the
// permission bits.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QWidget>

#include "report/lib_reportes.h"
#include "services/falla.h"
#include "services/guardar_pdf.h"
#include "services/lib_datos.h"
#include "session/aspecto.h"
#include "session/iniciar_sesion.h"
#include "session/linea_de_comandos.h"
#include "soporte/entorno_prueba.h"

namespace {

// A small file system of its own, mounted while the object lives (root only).
class Montaje {
 public:
  // Makes the folder first, so it exists whether or not the mount happens. The && short-circuits:
  // mount is only run when the effective user is root, and montado_ is true only if mount also
  // exits with 0. The result is a tmpfs of the given size, such as "4m" or "64k".
  Montaje(const QString& carpeta, const QString& tamano) : carpeta_(carpeta) {
    QDir().mkpath(carpeta);
    montado_ = ::geteuid() == 0 &&
               QProcess::execute(
                   QStringLiteral("mount"),
                   {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                    QStringLiteral("size=") + tamano, QStringLiteral("tmpfs"), carpeta}) == 0;
  }
  // Lazy unmount (-l), so files still open inside do not keep the mount alive; nothing is done for
  // a folder that was never mounted.
  ~Montaje() {
    if (montado_) QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), carpeta_});
  }
  bool Montado() const { return montado_; }
  // Returns whether the read-only remount exited with 0; it only makes sense after Montado() is
  // true.
  bool SoloLectura() {
    return QProcess::execute(QStringLiteral("mount"),
                             {QStringLiteral("-o"), QStringLiteral("remount,ro"), carpeta_}) == 0;
  }
  // Fills the file system up to its last byte.
  void Llenar() {
    // If the file cannot be opened, QFile::write returns -1 and both loops end at once.
    QFile relleno(carpeta_ + QStringLiteral("/relleno"));
    relleno.open(QIODevice::WriteOnly);
    const QByteArray bloque(4096, 'x');
    // The flush after each block makes the file system's refusal show up now rather than stay in
    // QFile's buffer; the loop stops at the first block that is short or not flushed.
    while (relleno.write(bloque) == bloque.size() && relleno.flush()) {
    }
    // The leftover space, smaller than 4096 bytes, is filled one byte at a time so the disk ends
    // truly full.
    const QByteArray byte(1, 'x');
    while (relleno.write(byte) == 1 && relleno.flush()) {
    }
  }

 private:
  QString carpeta_;
  bool montado_ = false;
};

// Joins every question the test operator recorded as "tipo: texto", one per line, so a test can
// search all of them at once and print them when a check fails.
QString Mensajes(EntornoPrueba& e) {
  QStringList textos;
  for (const Pregunta& p : e.operador().preguntas)
    textos << p.tipo + QStringLiteral(": ") + p.texto;
  return textos.join(QLatin1Char('\n'));
}

// The session takes its database path from @DbName and the user from @UsuarioLogeado; the result
// is IniciarSesion's own.
bool IniciarEn(const QString& ruta) {
  FijarParametros(QStringLiteral("@DbName=%1;@UsuarioLogeado=ana;").arg(ruta));
  return IniciarSesion();
}

}  // namespace

class PruebaFallasInicio : public QObject {
  Q_OBJECT

 private slots:
  void baseQueFaltaSePreguntaSiSeUsoAntes();
  void archivoAjenoNoSeToca();
  void rutaQueNoSeAbreDiceQue_data();
  void rutaQueNoSeAbreDiceQue();
  void archivoDeSoloLecturaSeAbrePeroNoSeEscribe();
  void discoLlenoAlCrearNoDejaArchivo();
  void puertoQueNoEsNumero();
  void pdfQueNoSePuedeEscribir();
  void reporteASalidaDiceDonde();
};

// A database file the lab used before but which is now missing must lead to a confirmation that
// names the path; the operator's answer decides whether a new file is made.
void PruebaFallasInicio::baseQueFaltaSePreguntaSiSeUsoAntes() {
  EntornoPrueba e;
  if (e.EsPostgresql()) QSKIP("Un archivo de base solo lo tiene SQLite.");
  const QString ruta = e.Carpeta() + QStringLiteral("/disco/lab.sqlite");
  // The first start creates the lab's database without a question.
  QVERIFY(IniciarEn(ruta));
  QCOMPARE(e.operador().preguntas.size(), 0);
  // Disconnects so the next start opens the file anew instead of reusing the open connection.
  LibDatos::Instancia().Desconectar();

  // The disk is not there at the next start: the operator is asked, and No
  // ends the program without making a file.
  QVERIFY(QDir(e.Carpeta() + QStringLiteral("/disco")).removeRecursively());
  // The answer is queued before the start, for the operator to hand out when the confirmation is
  // asked.
  e.operador().confirmaciones.enqueue(false);
  QVERIFY(!IniciarEn(ruta));
  QCOMPARE(e.operador().preguntas.size(), 1);
  QCOMPARE(e.operador().preguntas[0].tipo, QStringLiteral("confirmar"));
  // The question must name the exact path that is missing.
  QVERIFY(e.operador().preguntas[0].texto.contains(ruta));
  QVERIFY(!QFile::exists(ruta));

  // Yes makes a new, empty one.
  e.operador().confirmaciones.enqueue(true);
  QVERIFY(IniciarEn(ruta));
  QVERIFY(QFile::exists(ruta));
}

void PruebaFallasInicio::archivoAjenoNoSeToca() {
  EntornoPrueba e;
  if (e.EsPostgresql()) QSKIP("Un archivo de base solo lo tiene SQLite.");
  const QString ruta = e.Carpeta() + QStringLiteral("/clientes.db");
  {
    // A SQLite file with a table of its own, made through a separate connection named "ajena"; it
    // is closed and the connection removed before the start, so only the session opens the file
    // afterwards.
    QSqlDatabase ajena =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ajena"));
    ajena.setDatabaseName(ruta);
    QVERIFY(ajena.open());
    QVERIFY(QSqlQuery(ajena).exec(QStringLiteral("CREATE TABLE clientes (nombre TEXT)")));
    ajena.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("ajena"));
  // The bytes before the start, compared at the end to prove the foreign file was left byte for
  // byte as it was.
  const QByteArray antes = [&] {
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();

  QVERIFY(!IniciarEn(ruta));
  const QString texto = Mensajes(e);
  // The message must name the path, the foreign file's table and the phrase that marks it as not
  // the lab's.
  QVERIFY2(texto.contains(ruta) && texto.contains(QStringLiteral("clientes")) &&
               texto.contains(QStringLiteral("no es una base de datos del laboratorio")),
           qPrintable(texto));
  QFile despues(ruta);
  QVERIFY(despues.open(QIODevice::ReadOnly));
  QCOMPARE(despues.readAll(), antes);
}

void PruebaFallasInicio::rutaQueNoSeAbreDiceQue_data() {
  // Each path is relative and is joined to the test's folder in the test itself. In "carpeta
  // imposible", notas.txt is a plain file, so no folder can be made below it.
  QTest::addColumn<QString>("ruta");  // under the test's folder
  QTest::addColumn<QString>("dice");
  QTest::newRow("una carpeta") << "/carpeta.sqlite"
                               << "es una carpeta, no un archivo de base de datos";
  QTest::newRow("carpeta imposible") << "/notas.txt/lab.sqlite"
                                     << "no existe y no se pudo crear";
  QTest::newRow("archivo de texto") << "/notas.txt"
                                    << "no es una base de datos: es otro tipo de archivo";
}

void PruebaFallasInicio::rutaQueNoSeAbreDiceQue() {
  QFETCH(QString, ruta);
  QFETCH(QString, dice);
  EntornoPrueba e;
  if (e.EsPostgresql()) QSKIP("Un archivo de base solo lo tiene SQLite.");
  // Both fixtures are made for every row, so each row meets the same folder and text file.
  QVERIFY(QDir().mkpath(e.Carpeta() + QStringLiteral("/carpeta.sqlite")));
  // 43 bytes repeated 40 times: a text file of 1720 bytes whose content is checked again at the
  // end.
  const QByteArray notas = QByteArray("Lista de la compra: harina, sal, levadura.\n").repeated(40);
  QVERIFY(EntornoPrueba::EscribirArchivo(e.Carpeta() + QStringLiteral("/notas.txt"), notas));
  ruta.prepend(e.Carpeta());

  QVERIFY(!IniciarEn(ruta));
  const QString texto = Mensajes(e);
  // Exactly one message: the failure is reported once, not once per attempt.
  QCOMPARE(e.operador().preguntas.size(), 1);
  QVERIFY2(texto.contains(ruta) && texto.contains(dice), qPrintable(texto));
  // The engine's words, if any, come after the operator's and say whose they are.
  QVERIFY2(!texto.contains(QStringLiteral("dañada")), qPrintable(texto));
  // lastIndexOf searches backwards from the engine's English words, so the "Texto del motor" label
  // must come before them; with no English text the check passes.
  const qsizetype ingles = texto.indexOf(QStringLiteral("unable to open"));
  QVERIFY2(ingles < 0 || texto.lastIndexOf(QStringLiteral("Texto del motor"), ingles) >= 0,
           qPrintable(texto));
  // Nothing made, nothing touched.
  QFile archivo(e.Carpeta() + QStringLiteral("/notas.txt"));
  QVERIFY(archivo.open(QIODevice::ReadOnly));
  QCOMPARE(archivo.readAll(), notas);
  QCOMPARE(QDir(e.Carpeta() + QStringLiteral("/carpeta"))
               .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
           QStringList());
}

void PruebaFallasInicio::archivoDeSoloLecturaSeAbrePeroNoSeEscribe() {
  EntornoPrueba e;
  if (e.EsPostgresql()) QSKIP("Un archivo de base solo lo tiene SQLite.");
  const QString carpeta = e.Carpeta() + QStringLiteral("/solo");
  const QString ruta = carpeta + QStringLiteral("/lab.sqlite");
  // As root, a 4 MB tmpfs at the folder; otherwise the folder is plain and the permission bits are
  // used below.
  Montaje montaje(carpeta, QStringLiteral("4m"));
  // The first start creates the file; the inserted row is read back after the file becomes
  // read-only.
  QVERIFY(IniciarEn(ruta));
  LibDatos::Instancia().Ejecutar(QStringLiteral(
      "INSERT INTO v_mv_zentalia (Fecha, responsable) VALUES ('2004-03-15 00:00:00', 'ana')"));
  LibDatos::Instancia().Desconectar();
  if (montaje.Montado()) {
    QVERIFY(montaje.SoloLectura());
  } else {
    // Without the mount, the write bits are cleared; a user who can still write (root whose mount
    // failed) cannot make this fault, so the test is skipped.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (QFileInfo(ruta).isWritable()) QSKIP("Este usuario escribe aunque el archivo lo prohíba.");
  }

  // A read-only file must open with no question and put the session in read-only mode.
  QVERIFY(IniciarEn(ruta));
  QVERIFY2(e.operador().preguntas.isEmpty(), qPrintable(Mensajes(e)));
  QVERIFY(LibDatos::Instancia().SoloLectura());
  Recordset filas = LibDatos::Instancia().Conexion().Execute(
      QStringLiteral("SELECT responsable FROM v_mv_zentalia"));
  QCOMPARE(filas.Valor(0).toString(), QStringLiteral("ana"));
  filas.Close();
  try {
    // A change must throw Falla with kSoloLectura and a message telling the operator that nothing
    // was saved; reaching QFAIL means the change was accepted.
    LibDatos::Instancia().Ejecutar(QStringLiteral("UPDATE v_mv_zentalia SET HUMEDAD = 1"));
    QFAIL("Una base de solo lectura aceptó un cambio.");
  } catch (const Falla& falla) {
    QCOMPARE(falla.Codigo(), int(Falla::kSoloLectura));
    QVERIFY2(falla.Mensaje().contains(QStringLiteral("solo para lectura")) &&
                 falla.Mensaje().contains(QStringLiteral("No se guardó nada")),
             qPrintable(falla.Mensaje()));
  }
  QWidget ventana;
  ventana.setWindowTitle(QStringLiteral("ANÁLISIS DE HARINA"));
  // AplicarAspecto must add the read-only mark to the window title.
  AplicarAspecto(&ventana);
  QVERIFY2(ventana.windowTitle().contains(QStringLiteral("solo lectura")),
           qPrintable(ventana.windowTitle()));
  LibDatos::Instancia().Desconectar();
}

void PruebaFallasInicio::discoLlenoAlCrearNoDejaArchivo() {
  EntornoPrueba e;
  if (e.EsPostgresql()) QSKIP("Un archivo de base solo lo tiene SQLite.");
  const QString carpeta = e.Carpeta() + QStringLiteral("/lleno");
  // A 64 KiB tmpfs filled to the last byte; without root it cannot be made, so the test is
  // skipped.
  Montaje montaje(carpeta, QStringLiteral("64k"));
  if (!montaje.Montado()) QSKIP("Llenar un disco de prueba requiere montar uno (root).");
  montaje.Llenar();
  const QString ruta = carpeta + QStringLiteral("/lab.sqlite");
  QVERIFY(!IniciarEn(ruta));
  const QString texto = Mensajes(e);
  // The full disk must be reported as lack of space, naming the path, and not be taken for a
  // foreign file.
  QVERIFY2(texto.contains(QStringLiteral("No queda espacio")) && texto.contains(ruta) &&
               !texto.contains(QStringLiteral("no es una base de datos del laboratorio")),
           qPrintable(texto));
  // A failed creation must leave neither the database file nor its -wal file.
  QVERIFY(!QFile::exists(ruta));
  QVERIFY(!QFile::exists(ruta + QStringLiteral("-wal")));
}

void PruebaFallasInicio::puertoQueNoEsNumero() {
  EntornoPrueba e;
  // Runs on every engine: the ini forces PostgreSQL with a port that is not a number, and the
  // start must fail before any connection, quoting the value between « and ».
  e.EscribirIni(QStringLiteral("[Datos]\nMotor=postgresql\nPuerto=abc\n"));
  FijarParametros(QStringLiteral("@Server=127.0.0.1;@DbName=x;@Usuario=u;@UsuarioLogeado=ana;"));
  QVERIFY(!IniciarSesion());
  const QString texto = Mensajes(e);
  QVERIFY2(
      texto.contains(QStringLiteral("«abc»")) && texto.contains(QStringLiteral("no es un número")),
      qPrintable(texto));
}

void PruebaFallasInicio::pdfQueNoSePuedeEscribir() {
  EntornoPrueba e;
  // Each page painted by this lambda carries one line of 20000 characters; returning true lets
  // GuardarPdf go on.
  const auto pintar = [](QPagedPaintDevice& pdf) {
    QPainter pintor(&pdf);
    pintor.drawText(100, 100, QString(20000, QLatin1Char('x')));
    return true;
  };
  const QPageLayout pagina(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
  // A folder that cannot be made: its place is taken by a file.
  QVERIFY(EntornoPrueba::EscribirArchivo(e.Carpeta() + QStringLiteral("/archivo"), "x"));
  const QString ruta = e.Carpeta() + QStringLiteral("/archivo/reporte.pdf");
  try {
    // GuardarPdf must throw Falla with kArchivo and name the path when the folder cannot be made.
    GuardarPdf(ruta, pagina, QStringLiteral("Reporte"), pintar);
    QFAIL("Se guardó un PDF en una carpeta que no puede existir.");
  } catch (const Falla& falla) {
    QCOMPARE(falla.Codigo(), int(Falla::kArchivo));
    QVERIFY2(falla.Mensaje().contains(ruta), qPrintable(falla.Mensaje()));
  }

  Montaje montaje(e.Carpeta() + QStringLiteral("/lleno"), QStringLiteral("64k"));
  if (!montaje.Montado()) QSKIP("Llenar un disco de prueba requiere montar uno (root).");
  montaje.Llenar();
  // After filling, the filler is swapped for a 60 KiB file, so at most 4 KiB of the 64 KiB stay
  // free: the PDF can start but not finish.
  QFile::remove(e.Carpeta() + QStringLiteral("/lleno/relleno"));
  QVERIFY(EntornoPrueba::EscribirArchivo(e.Carpeta() + QStringLiteral("/lleno/relleno"),
                                         QByteArray(60 * 1024, 'x')));
  const QString llena = e.Carpeta() + QStringLiteral("/lleno/reporte.pdf");
  try {
    const QString grande = QString(200000, QLatin1Char('y'));
    // 40 pages of 200000 characters each, far more than the room left.
    GuardarPdf(llena, pagina, QStringLiteral("Reporte"), [&](QPagedPaintDevice& pdf) {
      QPainter pintor(&pdf);
      for (int i = 0; i < 40; ++i) {
        pintor.drawText(100, 100, grande);
        pdf.newPage();
      }
      return true;
    });
    QFAIL("Se guardó un PDF en un disco lleno.");
  } catch (const Falla& falla) {
    QCOMPARE(falla.Codigo(), int(Falla::kArchivo));
    QVERIFY2(falla.Mensaje().contains(llena), qPrintable(falla.Mensaje()));
  }
  // A PDF that fails on a full disk must not be left half written.
  QVERIFY(!QFile::exists(llena));
}

void PruebaFallasInicio::reporteASalidaDiceDonde() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  // A relative Salida path is resolved under the program's folder, not the working folder.
  e.EscribirIni(QStringLiteral("[Reportes]\nSalida=salida/reporte.pdf\n"));
  QVERIFY(e.Iniciar());
  LibReportes& reportes = LibReportes::Instancia();
  SolicitudReporte solicitud;
  solicitud.reporte = QStringLiteral("Rp_ZENTALIA");
  QVERIFY(reportes.EmitirReporte(solicitud));
  const QString ruta = e.CarpetaPrograma() + QStringLiteral("/salida/reporte.pdf");
  QVERIFY(QFile::exists(ruta));
  QCOMPARE(e.operador().preguntas.size(), 0);
  // Success gives no question and exactly one informe, which names the full path of the written
  // PDF.
  QCOMPARE(e.operador().informes.size(), 1);
  QVERIFY2(e.operador().informes[0].contains(ruta), qPrintable(e.operador().informes[0]));
}

QTEST_MAIN(PruebaFallasInicio)
#include "test_fallas_inicio.moc"
