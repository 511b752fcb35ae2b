// The lookup window on a real database: refused and empty statements, column
// widths and the window's width, quantities and the keys typed in the list,
// a table registered in "consultas.qvx" and the stock colours. Runs on
// SQLite and on PostgreSQL.

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "lookup/lib_cls_cons3.h"
#include "lookup/lib_frm_cons3.h"
#include "lookup/lista_consulta.h"
#include "services/lib_datos.h"
#include "services/twips.h"
#include "sheet/consultas_planilla.h"
#include "soporte/consulta_prueba.h"
#include "soporte/entorno_prueba.h"
#include "soporte/ventana_prueba.h"

// Each slot builds its own EntornoPrueba and checks it with REQUIERE_ENTORNO and Iniciar before
// opening any window, so slots share only the locale set once in initTestCase.
class PruebaConsultaLista : public QObject {
  Q_OBJECT

 private slots:
  // The Spanish locale gives a decimal comma, which is why quantities are expected as "4,0" or
  // "12,00" even though the table stores "3.00".
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
  void sentenciaRechazada();
  void anchoDeColumnas();
  void cantidades();
  void teclasEnLaLista();
  void f5EnNumerosYAlias();
  void tablaRegistrada();
  void colorDeStock();
};

// A statement the engine refuses must not close the window or fill the list: it leaves one
// question of type "error" whose text names FORM_LOAD.
void PruebaConsultaLista::sentenciaRechazada() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  Lib_FrmCons3 w;
  QVERIFY(Mostrar(w, "SELECT nada FROM tabla_que_no_existe"));
  QCOMPARE(ListaDe(w)->ListItemsCount(), 0);
  QCOMPARE(e.operador().preguntas.size(), 1);
  QCOMPARE(e.operador().preguntas.first().tipo, QStringLiteral("error"));
  QVERIFY2(e.operador().preguntas.first().texto.contains("FORM_LOAD"),
           qPrintable(e.operador().preguntas.first().texto));
  QVERIFY(w.isVisible());
  // A statement with no rows: its columns and boxes, and an empty list.
  e.Ejecutar("CREATE TABLE t_vacia (a VARCHAR(5), b VARCHAR(5))");
  Lib_FrmCons3 vacia;
  QVERIFY(Mostrar(vacia, "SELECT a, b FROM t_vacia"));
  QCOMPARE(ListaDe(vacia)->ColumnHeadersCount(), 2);
  QCOMPARE(CajasDe(vacia), 2);
  QCOMPARE(ListaDe(vacia)->ListItemsCount(), 0);
  // Return goes to the focused window, here the second lookup, which closes at once because there
  // is no row to choose.
  Tecla(Qt::Key_Return);  // accepted with no row
  QVERIFY(!vacia.isVisible());
  QVERIFY(!vacia.ValorDevuelto);
  // Both windows report to the same operator, so the count stays at one: the empty statement and
  // its acceptance add no question.
  QCOMPARE(e.operador().preguntas.size(), 1);
}

void PruebaConsultaLista::anchoDeColumnas() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  e.Ejecutar("CREATE TABLE t_anchos (largo VARCHAR(200), corto VARCHAR(8), libre TEXT)");
  e.Ejecutar(QStringLiteral("INSERT INTO t_anchos VALUES ('abc', 'abcdefgh', '%1')")
                 .arg(QString(100, 'x')));
  Lib_FrmCons3 w;
  QVERIFY(Mostrar(w, "SELECT largo, corto, libre FROM t_anchos"));
  // equis(n) is the pixel width of n capital X in the window's font, the unit every expected
  // column width below is measured in.
  const auto equis = [&](int n) { return w.fontMetrics().horizontalAdvance(QString(n, 'X')); };
  // The declared size where the engine tells it (PostgreSQL); otherwise the
  // widest value read or the header, never more than 60.
  QCOMPARE(ListaDe(w)->columnWidth(0), e.EsPostgresql() ? equis(60) : equis(5));
  // Traced: "corto" is VARCHAR(8) holding eight letters, so 8 either way; "libre" is TEXT holding
  // 100 letters, capped to 60; "largo" off PostgreSQL takes its five-letter header over its
  // three-letter value.
  QCOMPARE(ListaDe(w)->columnWidth(1), equis(8));
  QCOMPARE(ListaDe(w)->columnWidth(2), equis(60));
  // One box over each column.
  QHeaderView* cabecera = ListaDe(w)->horizontalHeader();
  for (int i = 0; i < 3; ++i) {
    // Each box's x must equal its header section's viewport position mapped into the panel, so the
    // boxes stay over their columns.
    QCOMPARE(CajaDe(w, i)->x(),
             cabecera->mapTo(PanelDe(w), QPoint(cabecera->sectionViewportPosition(i), 0)).x());
    QCOMPARE(CajaDe(w, i)->property("Campo").toString().toLower(),
             QStringList({"largo", "corto", "libre"})[i]);
    // Read by a screen reader as the column it searches.
    QCOMPARE(CajaDe(w, i)->accessibleName().toLower(),
             QStringLiteral("buscar en ") + QStringList({"largo", "corto", "libre"})[i]);
    QVERIFY(!CajaDe(w, i)->accessibleDescription().isEmpty());
  }
  QCOMPARE(ListaDe(w)->accessibleName(), QStringLiteral("Valores ya cargados"));

  // Five wide columns: the window is the screen's width less 480 twips, and
  // the scroll bar slides the boxes and the list left.
  Lib_FrmCons3 ancha;
  QVERIFY(
      Mostrar(ancha, "SELECT libre, libre AS b, libre AS c, libre AS d, libre AS e FROM t_anchos"));
  const int pantalla = ancha.screen()->geometry().width();
  // Precondition for the width check: five columns of 60 X must be wider than the screen, or the
  // window would not be clamped.
  QVERIFY(5 * equis(60) > pantalla);
  QCOMPARE(ancha.width(), pantalla - twips::APixeles(480));
  QVERIFY(DesplazamientoDe(ancha)->maximum() > 480);
  // Setting the bar to 480 moves the panel to minus APixeles(480), so the bar's value counts
  // twips, not pixels.
  DesplazamientoDe(ancha)->setValue(480);
  QCOMPARE(PanelDe(ancha)->x(), -twips::APixeles(480));
}

void PruebaConsultaLista::cantidades() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  e.Ejecutar("CREATE TABLE t_pedido (descripcion VARCHAR(20), cantidad VARCHAR(10))");
  e.Ejecutar(
      "INSERT INTO t_pedido VALUES ('Harina', '3.00'), ('Sal', '1.0'), ('Levadura', '0.00')");
  const Dialecto& d = LibDatos::Instancia().Conexion().dialecto();
  Lib_FrmCons3 w;
  // Both flags are set before Mostrar, and the quantity column is marked only by the dialect's
  // alias "**Cantidad**".
  w.UsaCantidades = true;
  w.CheckBoxes = true;
  QVERIFY(Mostrar(w, "SELECT descripcion, cantidad AS " + d.Alias("**Cantidad**") +
                         " FROM t_pedido ORDER BY descripcion"));
  // ir types into box 0, presses Down and returns the selected item, or -2 when the list did not
  // take the focus, so a failed move shows up in the comparison.
  const auto ir = [&](const QString& texto) {
    CajaDe(w, 0)->setFocus();
    CajaDe(w, 0)->setEditText(texto);
    Tecla(Qt::Key_Down);
    return ListaDe(w)->hasFocus() ? ListaDe(w)->SelectedItem() : -2;
  };
  const auto estado = [&](int item) {
    return ListaDe(w)->SubItems(item, 1) + (ListaDe(w)->Checked(item) ? " si" : " no");
  };
  const int harina = ir("har");
  Tecla(Qt::Key_Insert);
  // Insert adds one and checks the row: Harina's 3.00 becomes 4,0.
  QCOMPARE(estado(harina), QStringLiteral("4,0 si"));
  const int sal = ir("sal");
  Tecla(Qt::Key_Delete);
  QCOMPARE(estado(sal), QStringLiteral("0,00 no"));
  const int levadura = ir("lev");
  Tecla(Qt::Key_Delete);
  // Delete on a quantity already at zero keeps 0,00 and the row unchecked rather than going below
  // zero.
  QCOMPARE(estado(levadura), QStringLiteral("0,00 no"));
  ir("har");
  e.operador().textos.enqueue(QStringLiteral("12"));
  // Shift+Insert asks through operador().textos; "12" sets the quantity to 12,00 and checks the
  // row.
  Tecla(Qt::Key_Insert, Qt::ShiftModifier);
  QCOMPARE(estado(harina), QStringLiteral("12,00 si"));
  QCOMPARE(e.operador().preguntas.last().titulo, QStringLiteral("Carga de Datos"));
  QCOMPARE(e.operador().preguntas.last().texto,
           QStringLiteral("Ingrese la Cantidad del Articulo..."));
  // Each Shift+Insert consumes one queued answer, so every press below is preceded by exactly one
  // enqueue.
  e.operador().textos.enqueue(std::nullopt);  // cancelled: nothing changes
  Tecla(Qt::Key_Insert, Qt::ShiftModifier);
  QCOMPARE(estado(harina), QStringLiteral("12,00 si"));
  e.operador().textos.enqueue(QString());  // answered with nothing
  Tecla(Qt::Key_Insert, Qt::ShiftModifier);
  QCOMPARE(estado(harina), QStringLiteral("12,00 si"));
  e.operador().textos.enqueue(QStringLiteral("0"));
  Tecla(Qt::Key_Insert, Qt::ShiftModifier);
  // Typing zero unchecks the row as Delete does.
  QCOMPARE(estado(harina), QStringLiteral("0,00 no"));
  // Accepting in check-box mode answers the checked rows; quantities stay in
  // the list.
  Tecla(Qt::Key_Insert);
  QTest::mouseClick(BotonDe(w, "Aceptar"), Qt::LeftButton);
  QCOMPARE(Lista(w.Valores), QStringLiteral("Harina"));
  QCOMPARE(Lista(w.Cantidades), QString());
  QCOMPARE(e.operador().sinGuion, 0);
}

void PruebaConsultaLista::teclasEnLaLista() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  Depositos(e);
  Lib_FrmCons3 w;
  QVERIFY(Mostrar(w, SqlDepositos()));
  // The focused box becomes the active one, and characters typed later in the list are sent to it,
  // not to box 0.
  CajaDe(w, 1)->setFocus();  // box 1 becomes the active one
  Tecla(Qt::Key_Down);
  QVERIFY(ListaDe(w)->hasFocus());
  Teclear("n");  // the character as typed, to the active box, which searches
  QCOMPARE(CajaDe(w, 1)->currentText(), QStringLiteral("n"));
  QVERIFY(CajaDe(w, 1)->hasFocus());
  QCOMPARE(ListaDe(w)->SubItems(ListaDe(w)->SelectedItem(), 1), QStringLiteral("Norte"));
  // Each typed character leaves the focus in the box, so Down is pressed before every key to put
  // the focus back on the list.
  Tecla(Qt::Key_Down);
  Teclear("ñ");
  QCOMPARE(CajaDe(w, 1)->currentText(), QStringLiteral("nñ"));
  Tecla(Qt::Key_Down);
  // A keypad digit still counts as a typed character and is appended.
  QTest::keyClick(ListaDe(w), Qt::Key_5, Qt::KeypadModifier);
  QCOMPARE(CajaDe(w, 1)->currentText(), QStringLiteral("nñ5"));
  Tecla(Qt::Key_Down);
  Tecla(Qt::Key_A, Qt::ControlModifier);  // not a character
  QCOMPARE(CajaDe(w, 1)->currentText(), QStringLiteral("nñ5"));
  // Backspace in the list removes the active box's last character and leaves the focus in that
  // box.
  Tecla(Qt::Key_Backspace);
  QCOMPARE(CajaDe(w, 1)->currentText(), QStringLiteral("nñ"));
  QVERIFY(CajaDe(w, 1)->hasFocus());
  // Insert and Delete without quantities do nothing.
  Tecla(Qt::Key_Down);
  Tecla(Qt::Key_Insert);
  Tecla(Qt::Key_Delete);
  QVERIFY(w.isVisible());
  QCOMPARE(ListaDe(w)->SubItems(ListaDe(w)->SelectedItem(), 1), QStringLiteral("Norte"));
  // Items are never edited in place.
  Tecla(Qt::Key_F2);
  // F2 opens no editor: the focus stays on the list itself.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ListaDe(w)));
  const QModelIndex celda = ListaDe(w)->model()->index(0, 1);
  QVERIFY(!(ListaDe(w)->model()->flags(celda) & Qt::ItemIsEditable));
  // The model refuses the write, and row 0 still reads Central afterwards.
  QVERIFY(!ListaDe(w)->model()->setData(celda, QStringLiteral("otro"), Qt::EditRole));
  QCOMPARE(ListaDe(w)->SubItems(0, 1), QStringLiteral("Central"));
  QCOMPARE(e.operador().preguntas.size(), 0);
}

void PruebaConsultaLista::tablaRegistrada() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  e.Ejecutar(
      "CREATE TABLE VT_CLIENTES (RAZON_SOCIAL VARCHAR(40), CODIGO INTEGER, "
      "CONTACTO VARCHAR(40), Dada_De_Baja INTEGER)");
  e.Ejecutar(
      "INSERT INTO VT_CLIENTES VALUES ('Zeta SA', 1, 'z', 0), ('Alfa SRL', 2, 'a', 0), "
      "('Beta', 3, 'b', 1), ('Gama', 4, 'g', 0)");
  // TopConsArt limits how many rows the registered table lists; "2.5" gives the two rows checked
  // below.
  e.Ejecutar("INSERT INTO ta_configuracion (CLAVE, VALOR) VALUES ('TopConsArt', '2.5')");
  Lib_ClsCons3& consulta = gConsulta();
  consulta.CampoDevuelto = "codigo";
  std::optional<QStringList> devueltos = QStringList{"CONTACTO"};
  QString clave = "ga", campo, where;
  QStringList listadas;
  QString seleccionada;
  // The queued callback runs on the shown dialog, records the rows listed and the row selected,
  // then accepts it with Return.
  e.operador().consultas.enqueue([&](QDialog& d) {
    auto& w = static_cast<Lib_FrmCons3&>(d);
    listadas = Primeros(w);
    seleccionada = Seleccionado(w);
    Tecla(Qt::Key_Return);
  });
  // The table name is given lower case and padded with blanks, yet it is still found as
  // registered.
  consulta.ConsultaSearch(" vt_clientes ", devueltos, clave, campo, where);
  QCOMPARE(listadas, QStringList({"Alfa SRL", "Gama"}));  // TOP 2, without the one given up
  QCOMPARE(seleccionada, QStringLiteral("Gama"));
  // CampoDevuelto "codigo" makes ValorDevuelto Gama's CODIGO, 4, while Valores carries the
  // CONTACTO asked for in devueltos.
  QCOMPARE(Texto(consulta.ValorDevuelto), QStringLiteral("4"));
  QCOMPARE(Lista(consulta.Valores), QStringLiteral("g"));
  QCOMPARE(campo, QStringLiteral("RAZON_SOCIAL"));
  QVERIFY(!devueltos);
  QCOMPARE(e.operador().preguntas.size(), 1);
}

void PruebaConsultaLista::colorDeStock() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  e.Ejecutar(
      "CREATE TABLE ma_articulos (descripcion VARCHAR(20), puntopedido NUMERIC, "
      "stock NUMERIC)");
  e.Ejecutar(
      "INSERT INTO ma_articulos VALUES ('A', 0, 5), ('B', 10, 10), ('C', 10, 3), "
      "('D', 10, 20)");
  // The three numeric levels are read as the colours compared below; Stk_Nivel4 holds a
  // non-numeric text.
  for (const char* fila :
       {"('MostrarStockenConsultas', 'si')", "('Stk_Nivel1', '255')", "('Stk_Nivel2', '65280')",
        "('Stk_Nivel3', '16711680')", "('Stk_Nivel4', 'gris')"})
    e.Ejecutar(QStringLiteral("INSERT INTO ta_configuracion (CLAVE, VALOR) VALUES ") + fila);
  Lib_FrmCons3 w;
  QVERIFY(
      Mostrar(w, "SELECT descripcion, puntopedido, stock FROM ma_articulos ORDER BY descripcion"));
  QAbstractItemModel* modelo = ListaDe(w)->model();
  // Traced by row: A (point 0, stock 5) red; B (stock equal to its point, 10) no colour; C (3
  // under 10) blue; D (20 over 10) green.
  const QList<QColor> colores = {QColor(255, 0, 0), QColor(), QColor(0, 0, 255), QColor(0, 255, 0)};
  for (int fila = 0; fila < 4; ++fila) {
    for (int columna = 0; columna < 3; ++columna) {
      const QModelIndex indice = modelo->index(fila, columna);
      QCOMPARE(modelo->data(indice, Qt::ForegroundRole).value<QColor>(), colores[fila]);
      // Every cell is bold, including row B, which has no colour.
      QVERIFY(modelo->data(indice, Qt::FontRole).value<QFont>().bold());
    }
  }
  // Without the stock columns: no colour, no message.
  Lib_FrmCons3 sinStock;
  QVERIFY(Mostrar(sinStock, "SELECT descripcion FROM ma_articulos"));
  QVERIFY(!ListaDe(sinStock)
               ->model()
               ->data(ListaDe(sinStock)->model()->index(0, 0), Qt::ForegroundRole)
               .isValid());
  // Neither window raised a question, even with the non-numeric Stk_Nivel4.
  QCOMPARE(e.operador().preguntas.size(), 0);
}

// F5 on a number column, and on an alias with an accent: the condition is put
// on the result's own column, as text, on every engine.
void PruebaConsultaLista::f5EnNumerosYAlias() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  Depositos(e);
  Lib_FrmCons3 w;
  QVERIFY(Mostrar(w, SqlDepositos()));
  // With no box focused, the typed text goes to the first box, the number column, and F5 leaves
  // only row 5.
  Teclear("5");
  Tecla(Qt::Key_F5);
  QCOMPARE(Primeros(w), QStringList{"5"});
  QTest::mouseClick(BotonDe(w, "NuevaBusqueda"), Qt::LeftButton);
  CajaDe(w, 1)->setFocus();
  Teclear("R");
  Tecla(Qt::Key_F5);
  // "R" matches where the letter appears anywhere and in either case, since all four names contain
  // an r.
  QCOMPARE(Primeros(w), QStringList({"1", "2", "3", "5"}));  // Central, Norte, Sur, Puerto
  CajaDe(w, 1)->setFocus();
  Teclear("uer");
  Tecla(Qt::Key_F5);
  QCOMPARE(Primeros(w), QStringList{"5"});
  // The searches add no box: there are still two.
  QCOMPARE(CajasDe(w), 2);
  QCOMPARE(e.operador().preguntas.size(), 0);
}

// QTEST_MAIN is used, not the GUI-less form, because these tests need widgets.
QTEST_MAIN(PruebaConsultaLista)
#include "test_consulta_lista.moc"
