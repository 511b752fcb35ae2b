// Entries confirmed while the database is out of reach outlive the program:
// a station types two of them with the database gone (a stopped PostgreSQL
// server, a file whose disk went away), and is killed (SIGKILL, as a crash or
// a power cut) or told to end (SIGTERM, as a shutdown). The database comes
// back, another program changes one of the two cells meanwhile, and the
// program starts again: both entries are stored once, through the trail, the
// changed cell after the operator's answer, and the station's journal is left
// empty.

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "services/carpetas.h"
#include "services/lib_datos.h"
#include "session/iniciar_sesion.h"
#include "session/linea_de_comandos.h"
#include "sheet/diario_pendientes.h"
#include "sheet/editor_planilla.h"
#include "sheet/frm_harina.h"
#include "sheet/grilla.h"
#include "soporte/base_que_se_va.h"
#include "soporte/columnas_prueba.h"
#include "soporte/estacion_prueba.h"
#include "soporte/operador_guionado.h"
#include "soporte/planilla_prueba.h"
#include "soporte/ventana_prueba.h"

namespace {

void Decir(const char* linea) {
  std::fputs(linea, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The station that dies: it loads the day, waits for the test to take the
// database away, confirms one moisture per analysis, says how many wait, and
// runs until it is killed or told to end.
int EstacionQueMuere() {
  carpetas::FijarCarpetaDelPrograma(qEnvironmentVariable("PRUEBA_PROGRAMA"));
  InstalarOperador(std::make_unique<OperadorGuionado>());
  FijarParametros(qEnvironmentVariable("PRUEBA_PARAMETROS"));
  frmHarina w;
  if (!w.Form_Load()) return 2;
  w.show();
  w.activateWindow();
  if (!QTest::qWaitForWindowActive(&w)) return 3;
  CargarDia(w, kDia);
  Decir("cargada");
  std::string linea;
  std::getline(std::cin, linea);
  for (const auto& [fila, valor] : {std::pair{2, "14,1"}, std::pair{3, "14,2"}}) {
    IrA(w, fila, kHumedad);
    Teclear(QString::fromLatin1(valor));
    Tecla(Qt::Key_Return);
  }
  Decir(QStringLiteral("retenidas %1").arg(HojaDe(w)->planilla().Pendientes().size()).toLatin1());
  return QApplication::exec();
}

bool Esperar(QProcess& estacion, const QByteArray& linea) {
  QByteArray leido;
  while (!leido.contains(linea)) {
    if (!estacion.waitForReadyRead(60000)) return false;
    leido += estacion.readAllStandardOutput();
  }
  return true;
}

}  // namespace

class PruebaDiario : public QObject {
  Q_OBJECT

 private slots:
  void entradasQueSobrevivenAlPrograma_data();
  void entradasQueSobrevivenAlPrograma();
  void terminadoCierraLaBase();
};

void PruebaDiario::entradasQueSobrevivenAlPrograma_data() {
  QTest::addColumn<bool>("matar");
  QTest::newRow("SIGKILL") << true;
  QTest::newRow("SIGTERM") << false;
}

void PruebaDiario::entradasQueSobrevivenAlPrograma() {
  QFETCH(bool, matar);
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  BaseQueSeVa base(e);
  if (!base.Listo()) QSKIP(qPrintable(base.Motivo()));
  // The database made before the station opens it, for the day's analyses.
  QVERIFY(IniciarSesion());
  LibDatos::Instancia().Desconectar();
  const qint64 primera = base.Sembrar(QStringLiteral("06:00:00"));
  const qint64 segunda = base.Sembrar(QStringLiteral("07:00:00"));

  const std::unique_ptr<QProcess> estacion(LanzarEstacion(
      1, base.Parametros(), {{QStringLiteral("PRUEBA_PROGRAMA"), e.CarpetaPrograma()}}));
  QVERIFY(Esperar(*estacion, "cargada"));
  QVERIFY(base.Cortar());
  estacion->write("cortada\n");
  QVERIFY(Esperar(*estacion, "retenidas 2"));
  if (matar) {
    estacion->kill();
  } else {
    estacion->terminate();
  }
  QVERIFY(estacion->waitForFinished(60000));
  if (!matar) {
    // Ended as a closed window ends: no question, nothing lost.
    QCOMPARE(estacion->exitStatus(), QProcess::NormalExit);
    QCOMPARE(estacion->exitCode(), 0);
  }
  QCOMPARE(EntradasEnDiario(), 2);

  QVERIFY(base.Reponer());
  // Meanwhile another program changes the second moisture.
  base.Ejecutar(QStringLiteral("UPDATE v_mv_zentalia SET HUMEDAD = 16 WHERE ID = %1").arg(segunda));
  e.operador().resoluciones.enqueue(Operador::Resolucion::Mantener);

  FijarParametros(base.Parametros());
  frmHarina w;
  QVERIFY(w.Form_Load());
  QVERIFY(Cargada(w));
  QCOMPARE(base.Humedad(primera), QStringLiteral("14.1"));
  QCOMPARE(base.Humedad(segunda), QStringLiteral("14.2"));
  // Each stored once, with its trail row; the other program's change left none.
  QCOMPARE(base.Registro(), QStringList({"ana|15|14.1", "ana|16|14.2"}));
  const QStringList conflictos = Avisos(e.operador(), QStringLiteral("conflicto"));
  QCOMPARE(conflictos.size(), 1);
  QVERIFY2(conflictos.constFirst().contains(QStringLiteral("Su valor: 14.2\n")),
           qPrintable(conflictos.constFirst()));
  const QStringList avisos = Avisos(e.operador(), QStringLiteral("avisar"));
  QCOMPARE(avisos.size(), 1);
  QVERIFY2(avisos.constFirst().startsWith(QStringLiteral("Entradas recuperadas: ")) &&
               avisos.constFirst().contains(QStringLiteral("Guardadas ahora: 2.")),
           qPrintable(avisos.constFirst()));
  QVERIFY(HojaDe(w)->planilla().Pendientes().isEmpty());
  QCOMPARE(EntradasEnDiario(), 0);
  QCOMPARE(GrillaDe(w)->TextMatrix(3, kHumedad), QStringLiteral("14,2"));
}

// The program itself, ended by SIGTERM with a day loaded and nothing
// waiting: it ends as a closed window does, and the embedded engine folds its
// journal back into the file and removes it.
void PruebaDiario::terminadoCierraLaBase() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  if (e.EsPostgresql()) QSKIP("the embedded file's own journal");
  const QString archivo = e.Carpeta() + QStringLiteral("/lab.sqlite");
  QProcess programa;
  programa.setProcessChannelMode(QProcess::ForwardedChannels);
  programa.start(QStringLiteral(PROGRAMA),
                 {QStringLiteral("@DbName=%1;@UsuarioLogeado=ana;").arg(archivo)});
  QVERIFY(programa.waitForStarted());
  // Open and in use: its write-ahead journal is there.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(archivo + QStringLiteral("-wal")), 60000);
  QTest::qWait(500);
  programa.terminate();
  QVERIFY(programa.waitForFinished(60000));
  QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
  QCOMPARE(programa.exitCode(), 0);
  QVERIFY(QFile::exists(archivo));
  QVERIFY(!QFile::exists(archivo + QStringLiteral("-wal")));
}

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  if (EsOtraEstacion()) return EstacionQueMuere();
  PruebaDiario prueba;
  return QTest::qExec(&prueba, argc, argv);
}

#include "test_diario.moc"
