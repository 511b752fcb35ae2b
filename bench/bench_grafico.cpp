// The control chart of 1,000 points, opened from the sheet window: the time
// from F11 on a number cell to the window "Gráfico de control" shown with
// both of its charts painted once, on the embedded SQLite database. Prints
// the median of the runs against its goal (under 200 ms).
//
//   bench_grafico [vueltas]
//
// The table holds 3,000 analyses over 1,000 days, a third of them of the
// charted flour type; the report tab's range takes in all of its days, so
// the chart reads and draws 1,000 ash values, with limits in force and a few
// broken rules marked. Any question the program asks ends the run with
// status 3.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>

#include "report/ventana_grafico.h"
#include "services/carpetas.h"
#include "services/lib_datos.h"
#include "session/linea_de_comandos.h"
#include "sheet/frm_harina.h"
#include "sheet/grilla.h"

#include "medicion.h"
#include "soporte/ventana_prueba.h"

namespace {

constexpr int kDias = 1000;
const QDate kPrimerDia(2001, 1, 1);

QSqlDatabase Base() { return LibDatos::Instancia().Conexion().Base(); }

void Llenar() {
  QSqlDatabase base = Base();
  if (!base.transaction()) Abortar(base.lastError().text());
  QSqlQuery insertar(base);
  if (!insertar.prepare(QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2) "
          "INSERT INTO v_mv_zentalia (Fecha, responsable, tipo_harina, HORARIO, CENIZAS) "
          "SELECT ? || ' 00:00:00', 'bench', CASE i WHEN 0 THEN '0000' WHEN 1 THEN '000' "
          "ELSE 'Integral' END, '08:00:00', ? FROM n")))
    Abortar(insertar.lastError().text());
  for (int d = 0; d < kDias; ++d) {
    insertar.bindValue(0, kPrimerDia.addDays(d).toString(QStringLiteral("yyyy-MM-dd")));
    // A slow wave with a little noise, and now and then a point far out.
    const double valor = 0.55 + 0.02 * std::sin(d / 40.0) + 0.005 * ((d * 7919) % 11 - 5) +
                         (d % 173 == 0 ? 0.12 : 0);
    insertar.bindValue(1, valor);
    if (!insertar.exec()) Abortar(insertar.lastError().text());
  }
  insertar.finish();
  QSqlQuery limites(base);
  if (!limites.exec(QStringLiteral(
          "INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, vigente_desde) VALUES "
          "('0000', 'CENIZAS', 0.45, 0.65, '2000-01-01')")))
    Abortar(limites.lastError().text());
  if (!base.commit()) Abortar(base.lastError().text());
}

// Counts the first paint of each chart view of the chart window.
class Pintados : public QObject {
 public:
  QSet<QObject*> vistas;
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Paint) {
      auto* vista = qobject_cast<QChartView*>(objeto->parent());
      if (vista && qobject_cast<GraficoControl*>(vista->window())) vistas.insert(vista);
    }
    return false;
  }
};

// F11 on the grid's current cell until both charts have painted. Milliseconds.
double Abrir(frmHarina& ventana, Pintados& pintados) {
  pintados.vistas.clear();
  QElapsedTimer reloj;
  reloj.start();
  QTest::keyClick(GrillaDe(ventana), Qt::Key_F11);
  while (pintados.vistas.size() < 2) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (reloj.elapsed() > 20000) Abortar(QStringLiteral("el gráfico no se pintó"));
  }
  const double ms = reloj.nsecsElapsed() / 1e6;
  GraficoControl* grafico = ventana.findChild<GraficoControl*>();
  if (!grafico || grafico->datos().control.n != kDias)
    Abortar(QStringLiteral("el gráfico no tiene los %1 puntos").arg(kDias));
  grafico->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
  QTemporaryDir carpeta;
  PrepararMedicion("bench_grafico", carpeta);
  QApplication aplicacion(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  const int vueltas = argc > 1 ? std::max(3, QByteArray(argv[1]).toInt()) : 15;

  FijarParametros(QStringLiteral("@DbName=%1;@UsuarioLogeado=bench;")
                      .arg(carpeta.filePath(QStringLiteral("grafico.sqlite"))));
  frmHarina ventana;
  if (!ventana.Form_Load()) Abortar(QStringLiteral("Form_Load falló"));
  ventana.show();
  ventana.activateWindow();
  if (!QTest::qWaitForWindowActive(&ventana)) Abortar(QStringLiteral("la ventana no se activó"));
  Llenar();

  // The range of the report tab, typed before the day is loaded: every day.
  const QDate ultimo = kPrimerDia.addDays(kDias - 1);
  CampoDe(ventana, 2)->setText(kPrimerDia.toString(QStringLiteral("dd/MM/yyyy")));
  CampoDe(ventana, 3)->setText(ultimo.toString(QStringLiteral("dd/MM/yyyy")));
  CampoDe(ventana, 0)->setText(ultimo.toString(QStringLiteral("dd/MM/yyyy")));
  ventana.CmdCargar_Click();
  if (!Cargada(ventana)) Abortar(QStringLiteral("no se cargó el día"));
  // The ash of the day's 0000, the first analysis of the day.
  GrillaDe(ventana)->setFocus();
  int fila = Grilla::kFixedRows;
  while (fila < GrillaDe(ventana)->Rows() &&
         GrillaDe(ventana)->TextMatrix(fila, 1).trimmed() != QLatin1String("0000"))
    ++fila;
  GrillaDe(ventana)->SetRow(fila);
  GrillaDe(ventana)->SetCol(8);

  Pintados pintados;
  aplicacion.installEventFilter(&pintados);
  Abrir(ventana, pintados);  // the first opening loads the chart module's code
  std::vector<double> tiempos;
  for (int i = 0; i < vueltas; ++i) tiempos.push_back(Abrir(ventana, pintados));
  const double mediana = Mediana(tiempos);
  std::printf("gráfico de control de %d puntos, mediana de %d vueltas\n", kDias, vueltas);
  std::printf("  F11 hasta la ventana mostrada y pintada  %8.1f ms  (meta: < 200 ms) %s\n", mediana,
              mediana < 200 ? "cumple" : "NO CUMPLE");
  return 0;
}
