// The window every operator can use: accessible names and descriptions in
// Spanish read through QAccessible, a grid cell read as its column and value,
// the status bar's hint, F1's help window (the same key tables as the README),
// tool tips for cut cells, one vertical alignment, and captions never clipped
// (run again with QT_SCALE_FACTOR=2).

#include <QAccessible>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QToolTip>
#include <iterator>

#include "controles/util_kor.h"
#include "sheet/ayuda.h"
#include "sheet/barra_estado.h"
#include "sheet/frm_harina.h"
#include "sheet/grilla.h"
#include "soporte/entorno_prueba.h"
#include "soporte/ventana_prueba.h"

namespace {

// Returns null when the object has no accessible interface; callers check the result with QVERIFY.
QAccessibleInterface* Accesible(QObject* objeto) {
  return QAccessible::queryAccessibleInterface(objeto);
}

// The tables of a Markdown text: each run of lines starting with "|".
QStringList Tablas(const QString& texto) {
  QStringList tablas;
  QString actual;
  // Each table line keeps its line feed, so "a\n|x|\n|y|\nb\n|z|" gives "|x|\n|y|\n" and "|z|\n".
  for (const QString& linea : texto.split(QLatin1Char('\n'))) {
    if (linea.startsWith(QLatin1Char('|'))) {
      actual += linea + QLatin1Char('\n');
    } else if (!actual.isEmpty()) {
      tablas.append(actual);
      actual.clear();
    }
  }
  // A table that runs to the end of the text has no line after it to close it, so it is added
  // here.
  if (!actual.isEmpty()) tablas.append(actual);
  return tablas;
}

QString LeerFuente(const QString& ruta) {
  // HARINA_FUENTES is a string literal joined to "/" at compile time; a file that cannot be opened
  // yields an empty string, which the callers' checks reject.
  QFile archivo(QStringLiteral(HARINA_FUENTES "/") + ruta);
  if (!archivo.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(archivo.readAll());
}

// A day with one analysis whose remarks and colour are wider than their
// columns; the window is left on it.
void CargarDiaLargo(VentanaIniciada& v) {
  // The colour and remarks are longer than their columns; the time, the falling number and the
  // empty wet gluten are the values celdaDiceColumnaYValor reads back.
  v.entorno.Ejecutar(QStringLiteral(
      "INSERT INTO v_mv_zentalia (Fecha, responsable, tipo_harina, HORARIO, COLOR, "
      "OBSERVACIONES, FALLINGNUMBER) VALUES ('2024-03-15 00:00:00', 'ana', '000', '08:30:00', "
      "'Blanco cremoso con puntos pardos', 'Repetir gluten: la muestra llegó húmeda y con "
      "grumos', 320)"));
  // The day is loaded through the date field and Enter, as an operator would load it.
  CargarDia(v.ventana, QStringLiteral("15/03/2024"));
}

}  // namespace

class PruebaAccesibilidad : public QObject {
  Q_OBJECT

 private slots:
  void nombresDeLosControles_data();
  void nombresDeLosControles();
  void todoControlTieneNombre();
  void celdaDiceColumnaYValor();
  void cadaColumnaConSuNombre();
  void pistaDeLaBarraDeEstado();
  void f1AbreLaAyuda();
  void readmeTieneLasMismasTablas();
  void textoCortadoEnLaAyudaEmergente();
  void unaAlineacionVertical();
  void titulosSinCortar();
};

void PruebaAccesibilidad::nombresDeLosControles_data() {
  QTest::addColumn<QString>("objeto");
  QTest::addColumn<QString>("nombre");
  // Each row pairs an object name with the Spanish accessible name it must expose.
  const char* filas[][2] = {
      {"campoFecha", "Fecha"},
      {"campoResponsable", "Responsable"},
      {"campoDesde", "Fecha desde"},
      {"campoHasta", "Fecha hasta"},
      {"grilla", "Planilla de análisis"},
      {"editorCelda", "Editor de celda"},
      {"pestanas", "Pestañas"},
      {"barraComandos", "Barra de comandos"},
      {"NUEVO", "Nuevo"},
      {"GRABAR", "Grabar"},
      {"BORRAR", "Borrar"},
      {"CONSULTAR", "Consultar"},
      {"PLANILLA", "Planilla"},
      {"REPORTE", "Reporte"},
      {"CANCELAR", "Cancelar"},
      {"CERRAR", "Cerrar"},
      {"panelReporte", "Reporte de análisis"},
      {"barraEstado", "Barra de estado"},
  };
  // The object name also serves as the row's tag, so a failure names the control.
  for (const auto& [objeto, nombre] : filas)
    QTest::newRow(objeto) << QString::fromLatin1(objeto) << QString::fromUtf8(nombre);
}

void PruebaAccesibilidad::nombresDeLosControles() {
  QFETCH(QString, objeto);
  QFETCH(QString, nombre);
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  // The command buttons are found by their keys too, since they are widgets below the window.
  auto* control = v.ventana.findChild<QWidget*>(objeto);
  QVERIFY(control);
  QAccessibleInterface* accesible = Accesible(control);
  QVERIFY(accesible);
  QCOMPARE(accesible->text(QAccessible::Name), nombre);
  // Only the name is matched exactly; a description just has to exist.
  QVERIFY(!accesible->text(QAccessible::Description).isEmpty());
}

void PruebaAccesibilidad::todoControlTieneNombre() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  // Walk the window's tree as a screen reader does: every control an operator
  // can act on (or read) has a name.
  const QList<QAccessible::Role> roles = {
      QAccessible::EditableText, QAccessible::Button,    QAccessible::PushButton,
      QAccessible::Table,        QAccessible::PageTab,   QAccessible::PageTabList,
      QAccessible::ToolBar,      QAccessible::StatusBar, QAccessible::ColumnHeader,
      QAccessible::Grouping,     QAccessible::StaticText};
  // A breadth-first walk that starts from the window's own interface.
  QList<QAccessibleInterface*> pendientes = {Accesible(&v.ventana)};
  int vistos = 0;
  QStringList sinNombre;
  while (!pendientes.isEmpty()) {
    QAccessibleInterface* nodo = pendientes.takeFirst();
    // child(i) can return null; such entries are skipped.
    if (!nodo) continue;
    // Rows and cells are not expanded, so the grid's contents stay out of the walk; cells are
    // checked in celdaDiceColumnaYValor.
    if (nodo->role() != QAccessible::Cell && nodo->role() != QAccessible::Row)
      for (int i = 0; i < nodo->childCount(); ++i) pendientes.append(nodo->child(i));
    // Children are queued before this filter, so a container of an unlisted role still has its
    // descendants visited; hidden nodes are not counted.
    if (!roles.contains(nodo->role()) || nodo->state().invisible) continue;
    ++vistos;
    if (nodo->text(QAccessible::Name).trimmed().isEmpty())
      sinNombre << QStringLiteral("%1 (%2)")
                       .arg(nodo->object() ? nodo->object()->objectName() : QString())
                       .arg(nodo->role());
  }
  // Requiring more than 15 nodes keeps a walk that reaches almost nothing from passing with an
  // empty sinNombre.
  QVERIFY(vistos > 15);
  QVERIFY2(sinNombre.isEmpty(), qPrintable(sinNombre.join(QStringLiteral(", "))));
}

void PruebaAccesibilidad::celdaDiceColumnaYValor() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  CargarDiaLargo(v);
  QAccessibleInterface* grilla = Accesible(GrillaDe(v.ventana));
  // Null here means the grid is not exposed as a table.
  QAccessibleTableInterface* tabla = grilla->tableInterface();
  QVERIFY(tabla);
  const struct {
    int columna;
    const char* nombre;
  } casos[] = {
      {1, "Tipo de harina: 000"},
      {2, "Horario: 08:30:00"},
      {3, "Gluten húmedo: vacía"},
      {6, "Falling number: 320"},
      {9, "Color: Blanco cremoso con puntos pardos"},
  };
  for (const auto& caso : casos) {
    QAccessibleInterface* celda = tabla->cellAt(0, caso.columna);
    QVERIFY(celda);
    QCOMPARE(celda->text(QAccessible::Name), QString::fromUtf8(caso.nombre));
    QVERIFY(!celda->text(QAccessible::Description).isEmpty());
  }
  // Each column's header reads as the column's name.
  QAccessibleTableCellInterface* celda = tabla->cellAt(0, 6)->tableCellInterface();
  const QList<QAccessibleInterface*> encabezados = celda->columnHeaderCells();
  QCOMPARE(encabezados.size(), 1);
  QCOMPARE(encabezados.first()->text(QAccessible::Name), QStringLiteral("Falling number"));
}

// Every column of the loaded sheet, the hidden key's among them, has the name
// and the description a screen reader says of it, not its header's capitals.
void PruebaAccesibilidad::cadaColumnaConSuNombre() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  CargarDiaLargo(v);
  // Entry c describes model column c; column 0 is the hidden key.
  const char* columnas[][2] = {
      {"Clave", "La clave del análisis"},
      {"Tipo de harina", "El tipo de harina de la muestra; F3 consulta los ya cargados"},
      {"Horario", "La hora en que se tomó la muestra, de 00:00:00 a 23:59:59"},
      {"Gluten húmedo", "El gluten húmedo, un número"},
      {"Gluten seco", "El gluten seco, un número"},
      {"Características del gluten", "Las características del gluten; F3 consulta las ya cargadas"},
      {"Falling number", "El falling number, un número"},
      {"Humedad", "La humedad, un número"},
      {"Cenizas", "Las cenizas, un número"},
      {"Color", "El color de la harina; F3 consulta los ya cargados"},
      {"Control de pesaje", "El control de pesaje, un número"},
      {"Observaciones", "Observaciones libres"},
  };
  const QAbstractItemModel* modelo = GrillaDe(v.ventana)->model();
  // Exactly as many columns as entries, so an added or missing column fails here.
  QCOMPARE(modelo->columnCount(), int(std::size(columnas)));
  for (int c = 0; c < modelo->columnCount(); ++c) {
    QCOMPARE(modelo->headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
             QString::fromUtf8(columnas[c][0]));
    QCOMPARE(modelo->headerData(c, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString(),
             QString::fromUtf8(columnas[c][1]));
  }
}

void PruebaAccesibilidad::pistaDeLaBarraDeEstado() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  auto* barra = v.ventana.findChild<QStatusBar*>(QStringLiteral("barraEstado"));
  QVERIFY(barra);
  QVERIFY(barra->isVisible());
  // The hint shown while no day is loaded.
  const QString ociosa = QStringLiteral(
      "Escriba una fecha y presione Enter para abrir la planilla del día; F3 abre el calendario");
  QCOMPARE(barra->currentMessage(), ociosa);
  // Along the bottom edge, below the tabs.
  QCOMPARE(barra->geometry().bottom(), v.ventana.rect().bottom());
  QVERIFY(PestanasDe(v.ventana)->geometry().bottom() < barra->geometry().top());

  CargarDia(v.ventana, QStringLiteral("15/03/2024"));
  // With a day loaded the message must be the one PistaDelEstado(true) gives.
  QCOMPARE(barra->currentMessage(), PistaDelEstado(true));
  QVERIFY(barra->currentMessage().contains(QStringLiteral("Insert")));
  Tecla(Qt::Key_F8);  // CANCELAR
  QCOMPARE(barra->currentMessage(), ociosa);
}

void PruebaAccesibilidad::f1AbreLaAyuda() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  // Tecla sends to the focused widget, so F1 waits until the date field really has the focus.
  QTRY_VERIFY(CampoDe(v.ventana, 0)->hasFocus());
  Tecla(Qt::Key_F1);
  auto* ayuda = v.ventana.findChild<QDialog*>(QStringLiteral("VentanaAyuda"));
  QVERIFY(ayuda);
  QVERIFY(ayuda->isVisible());
  // Non-modal, so the operator can keep working with the help open.
  QVERIFY(!ayuda->isModal());
  // The tables the program carries are the ones in the sources.
  const QString fuente = LeerFuente(QStringLiteral("doc/teclas.md"));
  QVERIFY(!fuente.isEmpty());
  // The help text is compared whole with the file read from the sources, after UTF-8 decoding.
  QCOMPARE(TextoDeTeclas(), fuente);
  const QString mostrado = ayuda->findChild<QTextBrowser*>()->toPlainText();
  // Spot checks that the rendered help shows keys and phrases from the tables.
  for (const char* texto : {"Ctrl+Tab", "F12", "Nueva Busqueda", "el separador decimal",
                            "borra los análisis seleccionados"})
    QVERIFY2(mostrado.contains(QString::fromUtf8(texto)), texto);
  // Again from the grid, with a sheet loaded: the same window, not a second.
  ayuda->close();
  CargarDia(v.ventana, QStringLiteral("15/03/2024"));
  QVERIFY(GrillaDe(v.ventana)->hasFocus());
  Tecla(Qt::Key_F1);
  QVERIFY(ayuda->isVisible());
  // One dialog by that name proves the second F1 reused the first window.
  QCOMPARE(v.ventana.findChildren<QDialog*>(QStringLiteral("VentanaAyuda")).size(), 1);
  // F1 must not have asked the scripted operator anything.
  QCOMPARE(v.entorno.operador().preguntas.size(), 0);
}

void PruebaAccesibilidad::readmeTieneLasMismasTablas() {
  const QStringList tablas = Tablas(LeerFuente(QStringLiteral("doc/teclas.md")));
  // teclas.md must hold exactly four tables; each must appear verbatim in the README, line feeds
  // included.
  QCOMPARE(tablas.size(), 4);
  const QString readme = LeerFuente(QStringLiteral("README.md"));
  for (const QString& tabla : tablas)
    QVERIFY2(readme.contains(tabla), qPrintable(QStringLiteral("README.md sin:\n") + tabla));
}

void PruebaAccesibilidad::textoCortadoEnLaAyudaEmergente() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  CargarDiaLargo(v);
  Grilla* grilla = GrillaDe(v.ventana);
  // Builds a tool-tip help event at the cell's centre, with both viewport and global positions,
  // and delivers it synchronously to the viewport.
  const auto preguntar = [&](int columna) {
    const QRect celda = grilla->visualRect(grilla->model()->index(0, columna));
    QHelpEvent evento(QEvent::ToolTip, celda.center(),
                      grilla->viewport()->mapToGlobal(celda.center()));
    QApplication::sendEvent(grilla->viewport(), &evento);
  };
  // A text that fits shows no tool tip.
  preguntar(2);
  QVERIFY(!QToolTip::isVisible());
  // Column 11 holds the remarks, longer than their column.
  preguntar(11);
  QVERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(),
           QStringLiteral("Repetir gluten: la muestra llegó húmeda y con grumos"));
  // Column 9 holds the colour, also cut.
  preguntar(9);
  QCOMPARE(QToolTip::text(), QStringLiteral("Blanco cremoso con puntos pardos"));
}

void PruebaAccesibilidad::unaAlineacionVertical() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  CargarDiaLargo(v);
  const QAbstractItemModel* modelo = GrillaDe(v.ventana)->model();
  // Columns 1 to 11; column 0 is the hidden key.
  for (int c = 1; c <= 11; ++c) {
    const auto alineacion = modelo->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    // The horizontal bits are masked out, so columns may align sideways differently, but each one
    // must be centred vertically.
    QCOMPARE(alineacion & Qt::AlignVertical_Mask, Qt::AlignVCenter);
  }
}

void PruebaAccesibilidad::titulosSinCortar() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  frmHarina& w = v.ventana;
  // Captions, fields and buttons get at least the room their text asks for.
  for (QLabel* etiqueta : {EtiquetaDe(w, "etiquetaFecha"), EtiquetaDe(w, "etiquetaResponsable"),
                           EtiquetaDe(w, "etiquetaDesde"), EtiquetaDe(w, "etiquetaHasta")})
    QVERIFY2(etiqueta->width() >= etiqueta->sizeHint().width() &&
                 etiqueta->height() >= etiqueta->fontMetrics().height(),
             qPrintable(etiqueta->text()));
  for (QToolButton* boton : BarraDe(w)->findChildren<QToolButton*>())
    QVERIFY2(boton->width() >= boton->sizeHint().width(), qPrintable(boton->text()));
  // A sample date measures the room a full date needs.
  QVERIFY(CampoDe(w, 0)->width() >=
          CampoDe(w, 0)->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")));
  QTabBar* pestanas = PestanasDe(w)->tabBar();
  for (int i = 0; i < pestanas->count(); ++i)
    QVERIFY2(pestanas->tabRect(i).width() >=
                 pestanas->fontMetrics().horizontalAdvance(pestanas->tabText(i)),
             qPrintable(pestanas->tabText(i)));

  // Every header line of the loaded sheet is whole, "FALLING NUMBER" too.
  CargarDiaLargo(v);
  Grilla* grilla = GrillaDe(w);
  QHeaderView* encabezado = grilla->horizontalHeader();
  // The header margin applies on both sides of the text, hence twice the metric.
  const int margen = 2 * encabezado->style()->pixelMetric(QStyle::PM_HeaderMargin);
  for (int c = 1; c <= 11; ++c)
    for (int linea = 0; linea < 2; ++linea) {
      const QString texto = grilla->TextMatrix(linea, c);
      QVERIFY2(
          encabezado->fontMetrics().horizontalAdvance(texto) + margen <= grilla->columnWidth(c),
          qPrintable(texto));
    }
  // The header has to be tall enough for both caption lines.
  QVERIFY(encabezado->height() >= 2 * encabezado->fontMetrics().height());
}

// The class is declared in this .cpp, so its moc output is included below; QTEST_MAIN builds the
// application and runs each slot.
QTEST_MAIN(PruebaAccesibilidad)
#include "test_accesibilidad.moc"
