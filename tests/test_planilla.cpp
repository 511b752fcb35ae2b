// The sheet window: start-up into the idle state, the controls each state
// enables, the key routing to the command bar, the idle grid, resizing and
// closing.

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "controles/caja_texto.h"
#include "controles/util_kor.h"
#include "services/twips.h"
#include "session/linea_de_comandos.h"
#include "sheet/barra_estado.h"
#include "sheet/disposicion.h"
#include "sheet/frm_harina.h"
#include "sheet/grilla.h"
#include "soporte/entorno_prueba.h"
#include "soporte/planilla_prueba.h"
#include "soporte/ventana_prueba.h"

// Lets QTest data columns carry a Disposicion.
Q_DECLARE_METATYPE(Disposicion)

class PruebaPlanilla : public QObject {
  Q_OBJECT

 private slots:
  void arranqueDejaLaVentanaOciosa();
  void sinConexionNoHayVentana();
  void grillaOciosa();
  void estadosDeLosControles();
  void teclasALaBarraYAlControl();
  void cancelarVuelveAlEstadoOcioso();
  void redimensionar_data();
  void redimensionar();
  void ventanaRedimensionada();
  void cerrar();
};

void PruebaPlanilla::arranqueDejaLaVentanaOciosa() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  // v.cargada must be set before any of the window's state is worth checking.
  QVERIFY(v.cargada);
  frmHarina& w = v.ventana;
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QCOMPARE(w.windowTitle(), QStringLiteral("ANÁLISIS DE HARINA"));
  // The date field starts at today, in dd/MM/yyyy, and takes the focus once the event loop has
  // run, hence QTRY.
  QCOMPARE(CampoDe(w, 0)->text(), QDate::currentDate().toString("dd/MM/yyyy"));
  QVERIFY(CampoDe(w, 0)->isEnabled());
  QTRY_VERIFY(CampoDe(w, 0)->hasFocus());
  QCOMPARE(CampoDe(w, 1)->text(), QStringLiteral("Marta Giménez"));
  QVERIFY(!CampoDe(w, 1)->isEnabled());
  QCOMPARE(PestanasDe(w)->currentIndex(), 0);
  QVERIFY(PestanasDe(w)->isTabEnabled(1));
  // In the idle state only consulting and closing are offered.
  QCOMPARE(Habilitados(w), QStringList({"CONSULTAR", "CERRAR"}));
  QVERIFY(!EditorDe(w)->isVisible());
  QVERIFY(!Cargada(w));

  QCOMPARE(EtiquetaDe(w, "etiquetaFecha")->text(), QStringLiteral("Fecha:"));
  QCOMPARE(EtiquetaDe(w, "etiquetaResponsable")->text(), QStringLiteral("Responsable:"));
  QCOMPARE(EtiquetaDe(w, "etiquetaDesde")->text(), QStringLiteral("Fecha Desde:"));
  QCOMPARE(EtiquetaDe(w, "etiquetaHasta")->text(), QStringLiteral("Fecha Hasta:"));
  QVERIFY(EtiquetaDe(w, "etiquetaDesde")->font().bold());
  QCOMPARE(PestanasDe(w)->tabText(0), QStringLiteral("Análisis de Harina"));
  QCOMPARE(PestanasDe(w)->tabText(1), QStringLiteral("Reporte de Análisis de Harina"));
  // 32767 is QLineEdit's default maximum length, so field 1 keeps it, and the other three allow
  // ten characters, the length of dd/MM/yyyy.
  const int maximos[] = {10, 32767, 10, 10};
  for (int i = 0; i < 4; ++i) QCOMPARE(CampoDe(w, i)->maxLength(), maximos[i]);
  QCOMPARE(v.entorno.operador().preguntas.size(), 0);

  // The report tab, reached with Ctrl+Tab as the operator does, shows its
  // picture.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(PestanasDe(w)->currentIndex(), 1);
  // Compared as images, because pixmaps that hold the same picture may still compare unequal.
  QCOMPARE(EtiquetaDe(w, "imagenReporte")->pixmap().toImage(),
           QPixmap(QStringLiteral(":/imagenes/reporte.png")).toImage());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(PestanasDe(w)->currentIndex(), 0);

  // Screenshots are only saved when PRUEBA_CAPTURAS names a folder, and the test does not depend
  // on them.
  if (qEnvironmentVariableIsSet("PRUEBA_CAPTURAS")) {
    w.grab().save(qEnvironmentVariable("PRUEBA_CAPTURAS") + "/ociosa.png");
    PestanasDe(w)->setCurrentIndex(1);
    w.grab().save(qEnvironmentVariable("PRUEBA_CAPTURAS") + "/reporte.png");
  }
}

// With a database path that cannot exist and the engine set to "ninguno", Form_Load must fail
// after exactly one message that names the engine.
void PruebaPlanilla::sinConexionNoHayVentana() {
  EntornoPrueba entorno;
  FijarParametros(QStringLiteral("@DbName=") + entorno.Carpeta() +
                  QStringLiteral("/no-existe/../../..;@UsuarioLogeado=ana;"));
  entorno.EscribirIni("[Datos]\nMotor=ninguno\n");
  frmHarina ventana;
  QVERIFY(!ventana.Form_Load());
  QCOMPARE(entorno.operador().preguntas.size(), 1);
  QVERIFY(entorno.operador().preguntas.first().texto.contains("ninguno"));
}

void PruebaPlanilla::grillaOciosa() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  Grilla* grilla = GrillaDe(v.ventana);
  // 30 rows, 2 of them fixed headers, and 12 columns, with column 0 hidden at width 0.
  QCOMPARE(grilla->Rows(), 30);
  QCOMPARE(grilla->Cols(), 12);
  QCOMPARE(grilla->FixedRows(), 2);
  QVERIFY(grilla->isEnabled());
  QCOMPARE(grilla->ColWidth(0), 0);
  // The runs of capital X, in proportion, fill the grid's width: no column
  // runs off its edge, and it stays so when the window is widened.
  const QFontMetrics medida(v.ventana.font());
  // The number of X characters per column; entry 0 is never read because column 0 is skipped. Each
  // X has the same advance, so column 1 gets close to 50/238 of the viewport, 238 being the sum
  // over columns 1 to 11.
  const int equis[] = {0, 50, 50, 50, 10, 8, 20, 10, 10, 10, 10, 10};
  qint64 totalEquis = 0;
  for (int c = 1; c < 12; ++c) totalEquis += medida.horizontalAdvance(QString(equis[c], 'X'));
  // Checked at two window widths to show the columns refit after a resize.
  for (const int anchoVentana : {1100, 1500}) {
    v.ventana.resize(anchoVentana, v.ventana.height());
    const int disponible = grilla->viewport()->width();
    int suma = 0;
    for (int c = 1; c < 12; ++c) {
      const double esperado =
          double(disponible) * medida.horizontalAdvance(QString(equis[c], 'X')) / totalEquis;
      // Each column may be off by one pixel of rounding, but the sum must fill the viewport
      // exactly.
      QVERIFY2(qAbs(grilla->columnWidth(c) - esperado) <= 1.0, qPrintable(QString::number(c)));
      suma += grilla->columnWidth(c);
    }
    QCOMPARE(suma, disponible);
  }
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 12; ++c) QVERIFY(grilla->TextMatrix(r, c).isEmpty());
}

// Loading a day swaps the buttons and locks the date field and the report tab.
void PruebaPlanilla::estadosDeLosControles() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  frmHarina& w = v.ventana;
  CargarDia(w, kDia);
  QVERIFY(Cargada(w));
  QCOMPARE(Habilitados(w), QStringList({"NUEVO", "BORRAR", "CONSULTAR", "REPORTE", "CANCELAR"}));
  QVERIFY(!CampoDe(w, 0)->isEnabled());
  QVERIFY(!PestanasDe(w)->isTabEnabled(1));
}

void PruebaPlanilla::teclasALaBarraYAlControl() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  frmHarina& w = v.ventana;
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QStringList pulsados;
  // Every button name the bar emits is recorded, to count how often a key triggers it.
  connect(BarraDe(w), &UtilKor::BotonPulsado, [&](QString& boton) { pulsados << boton; });
  QLineEdit* fecha = CampoDe(w, 0);
  QTRY_VERIFY(fecha->hasFocus());
  const QString hoy = fecha->text();

  QTest::keyClick(fecha, Qt::Key_F2);  // NUEVO is off in the idle state
  QTest::keyClick(fecha, Qt::Key_F4);  // BORRAR too
  QTest::keyClick(fecha, Qt::Key_F3);  // CONSULTAR is on: once, however far the key travels
  QTest::keyClick(fecha, Qt::Key_Backspace);
  // F2 and F4 hit disabled buttons and emit nothing, and F3 emits CONSULTAR exactly once.
  QCOMPARE(pulsados, QStringList({"CONSULTAR"}));
  // The keys still reached the field.
  QCOMPARE(fecha->text(), hoy.chopped(1));
  QTest::keyClick(fecha, Qt::Key_End);
  QTest::keyClick(fecha, Qt::Key_4);
  QCOMPARE(fecha->text(), hoy.chopped(1) + '4');
  // None of these keys closed the window.
  QVERIFY(w.isVisible());
}

void PruebaPlanilla::cancelarVuelveAlEstadoOcioso() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  frmHarina& w = v.ventana;
  QVERIFY(QTest::qWaitForWindowActive(&w));
  // One seeded 000 row gives the loaded grid something that CANCELAR must clear.
  Sembrar(v.entorno, "06:00:00", "tipo_harina='000'");
  CargarDia(w, kDia);
  QCOMPARE(GrillaDe(w)->TextMatrix(2, 1), QStringLiteral("000"));
  GrillaDe(w)->setFocus();
  // F8 works from inside the grid, and the window goes back to today's date, an empty grid and the
  // idle buttons.
  QTest::keyClick(GrillaDe(w), Qt::Key_F8);  // CANCELAR
  QCOMPARE(CampoDe(w, 0)->text(), QDate::currentDate().toString("dd/MM/yyyy"));
  QVERIFY(CampoDe(w, 0)->isEnabled());
  QCOMPARE(CampoDe(w, 1)->text(), QStringLiteral("Marta Giménez"));
  QVERIFY(GrillaDe(w)->TextMatrix(2, 1).isEmpty());
  QCOMPARE(Habilitados(w), QStringList({"CONSULTAR", "CERRAR"}));
  QVERIFY(PestanasDe(w)->isTabEnabled(1));
  QVERIFY(!Cargada(w));
}

void PruebaPlanilla::redimensionar_data() {
  QTest::addColumn<int>("ancho");
  QTest::addColumn<int>("alto");
  QTest::addColumn<Disposicion>("esperada");
  const Disposicion diseno = DisposicionDeDiseno();
  // Sizes in twips when nothing is refused: widths lose 120, 240 or 360 and the band stays 1260
  // high. At 7740x4600, tabs come to 7620x2940 and the image to 7380x2240.
  const auto medidas = [](int W, int H) {
    Disposicion d;
    d.banda = {W - 120, 1260};
    d.tabs = {W - 120, H - 1660};
    d.grilla = {W - 120, H - 2060};
    d.panel = {W - 240, H - 2160};
    d.imagen = {W - 360, H - 2360};
    return d;
  };
  QTest::newRow("diseno") << 7740 << 4600 << medidas(7740, 4600);
  QTest::newRow("grande") << 15000 << 10000 << medidas(15000, 10000);
  // At 2360 the image height is exactly 0, which is still accepted.
  QTest::newRow("limite de la imagen") << 7740 << 2360 << medidas(7740, 2360);
  // Each height that comes out negative is refused; the control keeps its size.
  Disposicion bajo = medidas(7740, 2359);
  // At 2359 the image would be -1 high, so it keeps its design height.
  bajo.imagen.alto = diseno.imagen.alto;
  QTest::newRow("imagen negativa") << 7740 << 2359 << bajo;
  Disposicion masBajo = medidas(7740, 2100);
  masBajo.panel.alto = diseno.panel.alto;
  // At 2100 the panel would be -60 high and keeps its design height, and the image is then taken
  // from that kept panel, 200 below it.
  masBajo.imagen.alto = diseno.panel.alto - 200;  // read from the panel it kept
  QTest::newRow("panel negativo") << 7740 << 2100 << masBajo;
  Disposicion minimo = medidas(7740, 1000);
  // At 1000 tabs and grid would be negative and keep their design heights; panel and image then
  // derive from the kept tabs, 500 and 700 below it.
  minimo.tabs.alto = diseno.tabs.alto;
  minimo.grilla.alto = diseno.grilla.alto;
  minimo.panel.alto = diseno.tabs.alto - 500;
  minimo.imagen.alto = diseno.tabs.alto - 700;
  QTest::newRow("todo negativo") << 7740 << 1000 << minimo;
  Disposicion angosto = medidas(100, 4600);
  // At width 100 the band, tabs and grid widths are refused, and panel and image derive from the
  // kept tabs width.
  angosto.banda.ancho = diseno.banda.ancho;
  angosto.tabs.ancho = diseno.tabs.ancho;
  angosto.grilla.ancho = diseno.grilla.ancho;
  angosto.panel.ancho = diseno.tabs.ancho - 120;
  angosto.imagen.ancho = diseno.tabs.ancho - 240;
  QTest::newRow("anchos negativos") << 100 << 4600 << angosto;
}

void PruebaPlanilla::redimensionar() {
  QFETCH(int, ancho);
  QFETCH(int, alto);
  QFETCH(Disposicion, esperada);
  const Disposicion d = Redimensionar(DisposicionDeDiseno(), ancho, alto);
  const TamanoTwips obtenidos[] = {d.banda, d.tabs, d.grilla, d.panel, d.imagen};
  const TamanoTwips esperados[] = {esperada.banda, esperada.tabs, esperada.grilla, esperada.panel,
                                   esperada.imagen};
  const char* nombres[] = {"banda", "tabs", "grilla", "panel", "imagen"};
  for (int i = 0; i < 5; ++i) {
    // All five sizes are checked, and a failure names the control and both sizes.
    QVERIFY2(obtenidos[i].ancho == esperados[i].ancho && obtenidos[i].alto == esperados[i].alto,
             qPrintable(QStringLiteral("%1: %2x%3, esperado %4x%5")
                            .arg(nombres[i])
                            .arg(obtenidos[i].ancho)
                            .arg(obtenidos[i].alto)
                            .arg(esperados[i].ancho)
                            .arg(esperados[i].alto)));
  }
}

void PruebaPlanilla::ventanaRedimensionada() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  frmHarina& w = v.ventana;
  // Header geometries are recorded before any resize, to show later that widening leaves them
  // alone.
  const QRect barra = BarraDe(w)->geometry();
  const QRect fecha = CampoDe(w, 0)->geometry();
  w.resize(900, 600);
  // The rules lay out the window above its status bar.
  const int W = twips::DePixeles(w.frameGeometry().width());
  const int H = twips::DePixeles(w.frameGeometry().height() - AltoBarraDeEstado(&w), Qt::Vertical);
  QVERIFY(AltoBarraDeEstado(&w) > 0);
  QCOMPARE(Control(w, "encabezado")->width(), twips::APixeles(W - 120));
  // The same offsets as medidas: 1260 + 400 is 1660 for the tabs and 1260 + 800 is 2060 for the
  // grid.
  QCOMPARE(PestanasDe(w)->height(), twips::APixeles(H - 1260 - 400, Qt::Vertical));
  QCOMPARE(GrillaDe(w)->height(), twips::APixeles(H - 1260 - 800, Qt::Vertical));
  QCOMPARE(GrillaDe(w)->width(), twips::APixeles(W - 120));
  QCOMPARE(EtiquetaDe(w, "imagenReporte")->width(), twips::APixeles(W - 360));
  // Widening moves nothing inside the header band.
  w.resize(1300, 600);
  // Only the band itself stretches; what sits inside it stays put.
  QCOMPARE(BarraDe(w)->geometry(), barra);
  QCOMPARE(CampoDe(w, 0)->geometry(), fecha);
  QCOMPARE(Control(w, "encabezado")->width(),
           twips::APixeles(twips::DePixeles(w.frameGeometry().width()) - 120));
}

void PruebaPlanilla::cerrar() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  frmHarina& w = v.ventana;
  QVERIFY(QTest::qWaitForWindowActive(&w));
  // In the idle state F12 triggers CERRAR, which hides the window.
  QTest::keyClick(CampoDe(w, 0), Qt::Key_F12);  // CERRAR
  QVERIFY(!w.isVisible());

  // In the loaded state CERRAR is off, but the title bar's close box still
  // ends the program.
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  CargarDia(w, kDia);
  QVERIFY(Cargada(w));
  // F12 does nothing once a day is loaded, but close() is still accepted.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
  QVERIFY(w.isVisible());
  QVERIFY(w.close());
  QVERIFY(!w.isVisible());
}

QTEST_MAIN(PruebaPlanilla)
#include "test_planilla.moc"
