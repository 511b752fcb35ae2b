/*
 * Wraps ModeloConsulta in a table view and answers the window's item calls in 0-based rows in the
 * order shown. Only one whole row can be selected at a time. The sort state is kept here and
 * passed to the model through Reordenar. Each key reaches AlTeclear before the view handles it.
 */
#include "lookup/lista_consulta.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "services/teclas.h"

ListaConsulta::ListaConsulta(QWidget* padre) : QTableView(padre), modelo_(this) {
  setModel(&modelo_);
  // One height for every row: the view never measures a hundred thousand.
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  // Tab leaves the list, as it leaves any other control of the window.
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTextElideMode(Qt::ElideNone);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

int ListaConsulta::SelectedItem() const {
  const QModelIndexList filas = selectionModel()->selectedRows();
  return filas.isEmpty() ? -1 : filas.first().row();
}

void ListaConsulta::SetSelectedItem(int item) {
  if (item < 0 || item >= modelo_.Filas()) return;
  // The current index is set as well as the selection, so arrow keys move on from this row.
  // ClearAndSelect with Rows drops any other row and selects every column of this one.
  setCurrentIndex(modelo_.index(item, 0));
  selectionModel()->select(modelo_.index(item, 0),
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListaConsulta::EnsureVisible(int item) {
  if (item >= 0 && item < modelo_.Filas()) scrollTo(modelo_.index(item, 0));
}

QString ListaConsulta::ColumnHeaderText(int posicion) const {
  const QStringList& textos = modelo_.Encabezados();
  // Position 1 is the first header; 0, a negative position or one past the last answers an empty
  // text.
  if (posicion < 1 || posicion > textos.size()) return {};
  return textos[posicion - 1];
}

void ListaConsulta::SetSorted(bool ordenada) {
  ordenada_ = ordenada;
  Reordenar();
}

void ListaConsulta::Ordenar(int clave, int orden) {
  ordenada_ = true;
  claveOrden_ = clave;
  ordenDescendente_ = orden == 1;
  Reordenar();
}

void ListaConsulta::Reordenar() {
  horizontalHeader()->setSortIndicatorShown(ordenada_);
  // Turning sorting off only hides the indicator; the model keeps the order it already has.
  if (!ordenada_) return;
  const Qt::SortOrder orden = ordenDescendente_ ? Qt::DescendingOrder : Qt::AscendingOrder;
  horizontalHeader()->setSortIndicator(claveOrden_, orden);
  modelo_.Ordenar(claveOrden_, orden);
}

void ListaConsulta::keyPressEvent(QKeyEvent* evento) {
  // Only when AlTeclear is unset or answers false does the table view handle the key itself, for
  // example moving the selection.
  if (AlTeclear && AlTeclear(teclas::CodigoVirtual(evento->key()),
                             teclas::Modificadores(evento->modifiers()), evento->text())) {
    evento->accept();
    return;
  }
  QTableView::keyPressEvent(evento);
}

void ListaConsulta::focusInEvent(QFocusEvent* evento) {
  QTableView::focusInEvent(evento);
  // The list answers for the item it shows with the focus: one that comes to
  // the list with nothing selected finds its first item selected.
  if (SelectedItem() < 0 && modelo_.Filas() > 0) {
    // The row that holds the focus frame is kept when there is one; otherwise the first row is
    // used.
    const int actual = currentIndex().isValid() ? currentIndex().row() : 0;
    SetSelectedItem(actual);
  }
}
