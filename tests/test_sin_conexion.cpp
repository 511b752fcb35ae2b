// The database goes away in the middle of a day's entry and comes back: on
// PostgreSQL the server is stopped (pg_ctl stop -m fast) and started again,
// on SQLite the folder of the file is moved away and back, as a share that
// goes and comes. Every entry confirmed meanwhile stays on screen, marked as
// not stored, with no message per entry; once the database is back they are
// stored by themselves, in order, each through the conflict check; closing
// with entries unstored asks first.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "analisis/columnas.h"
#include "controles/caja_texto.h"
#include "services/auditoria.h"
#include "services/lib_datos.h"
#include "services/reconexion.h"
#include "services/tabla_analisis.h"
#include "session/estado_sesion.h"
#include "session/linea_de_comandos.h"
#include "sheet/editor_planilla.h"
#include "sheet/grilla.h"
#include "sheet/planilla.h"
#include "soporte/base_que_se_va.h"
#include "soporte/columnas_prueba.h"
#include "soporte/planilla_prueba.h"
#include "soporte/servidor_propio.h"
#include "soporte/ventana_prueba.h"

namespace {

// Long enough for a few of the growing pauses between tries.
constexpr int kEsperaVueltaMs = 20000;

QString LineaDeConexion(frmHarina& w) {
  const auto* etiqueta = w.findChild<QLabel*>(QStringLiteral("lblConexion"));
  return etiqueta && !etiqueta->isHidden() ? etiqueta->text() : QString();
}

void Entrada(frmHarina& w, int fila, const QString& texto) {
  IrA(w, fila, kHumedad);
  Teclear(texto);
  Tecla(Qt::Key_Return);
}

// The window's answer to the window manager's ping, as the desktop measures
// it: a timer of the window's thread that should fire every 50 ms; the longest
// pause between two of its ticks is the longest the window was frozen.
class SondaDeVentana {
 public:
  SondaDeVentana() {
    reloj_.start();
    latido_.setInterval(50);
    QObject::connect(&latido_, &QTimer::timeout,
                     [this] { mayor_ = std::max(mayor_, reloj_.restart()); });
    latido_.start();
  }
  qint64 MayorPausaMs() const { return mayor_; }

 private:
  QElapsedTimer reloj_;
  QTimer latido_;
  qint64 mayor_ = 0;
};

#define PREPARAR_VENTANA(e, base, w)                   \
  EntornoPrueba e;                                     \
  REQUIERE_ENTORNO(e);                                 \
  BaseQueSeVa base(e);                                 \
  if (!base.Listo()) QSKIP(qPrintable(base.Motivo())); \
  frmHarina w;                                         \
  QVERIFY(w.Form_Load());                              \
  w.show();                                            \
  w.activateWindow();                                  \
  QVERIFY(QTest::qWaitForWindowActive(&w))

}  // namespace

class PruebaSinConexion : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
  void pausasQueCrecen_data();
  void pausasQueCrecen();
  void entradasGuardadasAlVolver();
  void conflictoAlVolver();
  void cerrarConEntradasSinGuardar();
  void caidaConLaVentanaQuieta();
  void pegadoSinConexion();
  void servidorCalladoNoCongelaLaVentana();
};

void PruebaSinConexion::pausasQueCrecen_data() {
  QTest::addColumn<int>("intento");
  QTest::addColumn<int>("pausaMs");
  QTest::newRow("primero") << 0 << 250;
  QTest::newRow("segundo") << 1 << 500;
  QTest::newRow("cuarto") << 3 << 2000;
  QTest::newRow("tope") << 5 << 5000;
  QTest::newRow("muchos, sin desbordar") << 40 << 5000;
}

void PruebaSinConexion::pausasQueCrecen() {
  QFETCH(int, intento);
  QFETCH(int, pausaMs);
  QCOMPARE(Reconexion::Pausa(intento), pausaMs);
}

void PruebaSinConexion::entradasGuardadasAlVolver() {
  PREPARAR_VENTANA(e, base, w);
  const qint64 primera = base.Sembrar(QStringLiteral("06:00:00"));
  const qint64 segunda = base.Sembrar(QStringLiteral("07:00:00"));
  CargarDia(w, kDia);
  QCOMPARE(GrillaDe(w)->TextMatrix(2, kHumedad), QStringLiteral("15"));

  QVERIFY(base.Cortar());
  Entrada(w, 2, QStringLiteral("14,5"));
  Entrada(w, 3, QStringLiteral("13"));
  Entrada(w, 2, QStringLiteral("14"));
  // Not a message per entry: the cells show them, marked, and the bar counts them.
  QCOMPARE(e.operador().preguntas.size(), 0);
  QVERIFY(!EditorDe(w)->isVisible());
  QCOMPARE(GrillaDe(w)->TextMatrix(2, kHumedad), QStringLiteral("14"));
  QCOMPARE(GrillaDe(w)->TextMatrix(3, kHumedad), QStringLiteral("13"));
  QVERIFY(GrillaDe(w)->EsPendiente(2, kHumedad));
  QVERIFY(GrillaDe(w)->EsPendiente(3, kHumedad));
  QVERIFY(!GrillaDe(w)->EsPendiente(2, kHumedad + 1));
  QVERIFY2(LineaDeConexion(w).contains(QStringLiteral("3 entradas sin guardar")),
           qPrintable(LineaDeConexion(w)));

  // Going back to choose another date would drop them: refused, the day
  // stays.
  Tecla(Qt::Key_F8);
  const QStringList avisos = Avisos(e.operador(), QStringLiteral("avisar"));
  QCOMPARE(avisos.size(), 1);
  QVERIFY2(avisos[0].contains(QStringLiteral("3 entradas sin guardar")), qPrintable(avisos[0]));
  QCOMPARE(HojaDe(w)->planilla().Fecha(), QDate(2004, 3, 15));
  QCOMPARE(GrillaDe(w)->TextMatrix(2, kHumedad), QStringLiteral("14"));
  // The tries while it is away are quiet, and the entries keep waiting.
  QTest::qWait(1500);
  QCOMPARE(e.operador().preguntas.size(), 1);
  QCOMPARE(HojaDe(w)->planilla().Pendientes().size(), 3);

  QVERIFY(base.Reponer());
  QTRY_VERIFY_WITH_TIMEOUT(HojaDe(w)->planilla().Pendientes().isEmpty(), kEsperaVueltaMs);
  QCOMPARE(base.Humedad(primera), QStringLiteral("14"));
  QCOMPARE(base.Humedad(segunda), QStringLiteral("13"));
  // In the order they were confirmed, each from the value before it.
  QCOMPARE(base.Registro(), (QStringList{"ana|15|14.5", "ana|15|13", "ana|14.5|14"}));
  QVERIFY(!GrillaDe(w)->EsPendiente(2, kHumedad));
  QVERIFY(!GrillaDe(w)->EsPendiente(3, kHumedad));
  QCOMPARE(LineaDeConexion(w), QString());
  QCOMPARE(w.findChild<QStatusBar*>()->currentMessage(),
           QStringLiteral("Conexión recuperada: 3 entradas guardadas"));
  QCOMPARE(e.operador().preguntas.size(), 1);
  const auditoria::Verificacion verificacion =
      auditoria::Verificar(LibDatos::Instancia().Conexion());
  QVERIFY2(verificacion.intacto, qPrintable(verificacion.texto));
}

void PruebaSinConexion::conflictoAlVolver() {
  PREPARAR_VENTANA(e, base, w);
  const qint64 id = base.Sembrar(QStringLiteral("06:00:00"));
  CargarDia(w, kDia);
  QVERIFY(base.Cortar());
  Entrada(w, 2, QStringLiteral("14,5"));
  QVERIFY(GrillaDe(w)->EsPendiente(2, kHumedad));
  QVERIFY(base.Reponer());
  // Before this station is back, eva stores the same cell from hers.
  {
    const QString propio = gUsuarioLogeado;
    gUsuarioLogeado = QStringLiteral("eva");
    Planilla otra;
    otra.Cargar(kTablaAnalisis, QDate(2004, 3, 15), kDia, QStringLiteral("b"));
    const Planilla::Estado estado = otra.Guardar(0, kHumedad, QStringLiteral("16"), ",").estado;
    gUsuarioLogeado = propio;
    QCOMPARE(estado, Planilla::Estado::Guardado);
  }
  e.operador().resoluciones.enqueue(Operador::Resolucion::Mantener);
  QTRY_VERIFY_WITH_TIMEOUT(HojaDe(w)->planilla().Pendientes().isEmpty(), kEsperaVueltaMs);
  const QStringList preguntas = Avisos(e.operador(), QStringLiteral("conflicto"));
  QCOMPARE(preguntas.size(), 1);
  QVERIFY2(preguntas[0].contains(QStringLiteral("Su valor: 14.5\n")), qPrintable(preguntas[0]));
  QVERIFY2(preguntas[0].contains(QStringLiteral("eva (")), qPrintable(preguntas[0]));
  QCOMPARE(base.Humedad(id), QStringLiteral("14.5"));
  QCOMPARE(base.Registro(), (QStringList{"eva|15|16", "ana|16|14.5"}));
  QCOMPARE(GrillaDe(w)->TextMatrix(2, kHumedad), QStringLiteral("14,5"));
}

void PruebaSinConexion::cerrarConEntradasSinGuardar() {
  PREPARAR_VENTANA(e, base, w);
  const qint64 id = base.Sembrar(QStringLiteral("06:00:00"));
  CargarDia(w, kDia);
  QVERIFY(base.Cortar());
  Entrada(w, 2, QStringLiteral("14,5"));

  // "No": the window stays, with its entry, which is stored once the
  // database is back.
  e.operador().confirmaciones.enqueue(false);
  w.close();
  QVERIFY(w.isVisible());
  QStringList preguntas = Avisos(e.operador(), QStringLiteral("confirmar"));
  QCOMPARE(preguntas.size(), 1);
  QVERIFY2(preguntas[0].contains(QStringLiteral("Fila 1, HUMEDAD: 14,5")),
           qPrintable(preguntas[0]));
  QVERIFY(GrillaDe(w)->EsPendiente(2, kHumedad));
  QVERIFY(base.Reponer());
  QTRY_VERIFY_WITH_TIMEOUT(HojaDe(w)->planilla().Pendientes().isEmpty(), kEsperaVueltaMs);
  QCOMPARE(base.Humedad(id), QStringLiteral("14.5"));

  // Cut again: "Sí" closes, and only because the operator said so.
  QVERIFY(base.Cortar());
  Entrada(w, 2, QStringLiteral("13"));
  e.operador().confirmaciones.enqueue(true);
  w.close();
  QVERIFY(!w.isVisible());
  QCOMPARE(Avisos(e.operador(), QStringLiteral("confirmar")).size(), 2);
  QCOMPARE(e.operador().sinGuion, 0);
  QVERIFY(base.Reponer());
  QCOMPARE(base.Humedad(id), QStringLiteral("14.5"));
}

// Nothing typed: the bar still says the database went, and that it is back,
// without a message.
void PruebaSinConexion::caidaConLaVentanaQuieta() {
  PREPARAR_VENTANA(e, base, w);
  base.Sembrar(QStringLiteral("06:00:00"));
  CargarDia(w, kDia);
  QVERIFY(base.Cortar());
  QTRY_VERIFY_WITH_TIMEOUT(LineaDeConexion(w).contains(QStringLiteral("Sin conexión")),
                           kEsperaVueltaMs);
  QVERIFY(base.Reponer());
  QTRY_COMPARE_WITH_TIMEOUT(LineaDeConexion(w), QString(), kEsperaVueltaMs);
  QVERIFY2(w.findChild<QStatusBar*>()->currentMessage().contains(QStringLiteral("recuperada")),
           qPrintable(w.findChild<QStatusBar*>()->currentMessage()));
  QCOMPARE(e.operador().preguntas.size(), 0);
}

// A block pasted while the database is away waits like typed entries, its
// bad value refused at once, and reaches the database once it is back.
void PruebaSinConexion::pegadoSinConexion() {
  PREPARAR_VENTANA(e, base, w);
  const qint64 id = base.Sembrar(QStringLiteral("06:00:00"));
  CargarDia(w, kDia);
  QVERIFY(base.Cortar());
  QApplication::clipboard()->setText(QStringLiteral("14,5\tx\t0,52\n"));
  IrA(w, 2, kHumedad);
  Tecla(Qt::Key_V, Qt::ControlModifier);
  const QStringList avisos = Avisos(e.operador(), QStringLiteral("avisar"));
  QCOMPARE(avisos.size(), 1);
  QVERIFY2(avisos[0].contains(QStringLiteral("Se guardaron 0 valores pegados y 2 esperan la "
                                             "conexión")),
           qPrintable(avisos[0]));
  QCOMPARE(HojaDe(w)->planilla().Pendientes().size(), 2);
  QVERIFY(GrillaDe(w)->EsPendiente(2, kHumedad));
  QVERIFY(!GrillaDe(w)->EsPendiente(2, kHumedad + 1));
  QVERIFY(GrillaDe(w)->EsPendiente(2, kHumedad + 2));
  QVERIFY(base.Reponer());
  QTRY_VERIFY_WITH_TIMEOUT(HojaDe(w)->planilla().Pendientes().isEmpty(), kEsperaVueltaMs);
  QCOMPARE(base.Humedad(id), QStringLiteral("14.5"));
  QSqlQuery otra =
      base.Ejecutar(QStringLiteral("SELECT CENIZAS, %1 FROM v_mv_zentalia WHERE ID = %2")
                        .arg(ColumnaPorIndice(kHumedad + 2)->dataField)
                        .arg(id));
  QVERIFY(otra.next());
  QCOMPARE(Normalizado(otra.value(0)), QStringLiteral("NULL"));
  QCOMPARE(Normalizado(otra.value(1)), QStringLiteral("0,52"));
}

// A server that keeps its connections and answers nothing (its processes
// stopped, as a cut cable or a sleeping switch looks): each entry holds the
// window about a second, not the connection's time-out; the entries wait,
// marked, while the quiet tries to reconnect hold it no longer; and once the
// server answers they are stored.
void PruebaSinConexion::servidorCalladoNoCongelaLaVentana() {
  PREPARAR_VENTANA(e, base, w);
  if (!e.EsPostgresql()) QSKIP("a server that stops answering");
  const qint64 primera = base.Sembrar(QStringLiteral("06:00:00"));
  const qint64 segunda = base.Sembrar(QStringLiteral("07:00:00"));
  CargarDia(w, kDia);

  QVERIFY(base.Congelar(true));
  const SondaDeVentana sonda;
  Entrada(w, 2, QStringLiteral("14,5"));
  QTest::qWait(100);
  Entrada(w, 3, QStringLiteral("13"));
  QTest::qWait(100);
  Entrada(w, 2, QStringLiteral("14"));
  QTest::qWait(3000);
  const qint64 mayor = sonda.MayorPausaMs();
  QCOMPARE(HojaDe(w)->planilla().Pendientes().size(), 3);
  QVERIFY(GrillaDe(w)->EsPendiente(2, kHumedad));
  QVERIFY(GrillaDe(w)->EsPendiente(3, kHumedad));
  QCOMPARE(GrillaDe(w)->TextMatrix(2, kHumedad), QStringLiteral("14"));
  QVERIFY(base.Congelar(false));
  qInfo("Mayor pausa de la ventana con el servidor callado: %lld ms", mayor);
  // Some 0.8 s here; before, the first entry held it some 20 s and each try
  // to reconnect 10 s.
  QVERIFY2(mayor < 1500, qPrintable(QString::number(mayor)));

  QTRY_VERIFY_WITH_TIMEOUT(HojaDe(w)->planilla().Pendientes().isEmpty(), kEsperaVueltaMs);
  QCOMPARE(base.Humedad(primera), QStringLiteral("14"));
  QCOMPARE(base.Humedad(segunda), QStringLiteral("13"));
  QCOMPARE(base.Registro(), (QStringList{"ana|15|14.5", "ana|15|13", "ana|14.5|14"}));
}

QTEST_MAIN(PruebaSinConexion)
#include "test_sin_conexion.moc"
