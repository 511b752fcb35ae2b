#include "sheet/editor_planilla.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>

#include "analisis/columnas.h"
#include "analisis/tabla_analisis.h"
#include "controles/caja_texto.h"
#include "controles/lib_campos.h"
#include "services/convenciones.h"
#include "services/operador.h"
#include "services/teclas.h"
#include "services/twips.h"
#include "sheet/grilla.h"

EditorPlanilla::EditorPlanilla(QWidget* padre) : QWidget(padre) {
  setObjectName(QStringLiteral("editorPlanilla"));
  grilla_ = new Grilla(this);
  grilla_->setObjectName(QStringLiteral("grilla"));
  editor_ = new CajaTexto(this);
  editor_->setObjectName(QStringLiteral("editorCelda"));
  editor_->setFocusPolicy(Qt::ClickFocus);
  editor_->setFrame(false);
  editor_->hide();
  // The sheet takes the focus through its grid: the window's tab order and
  // a focus given to the sheet land there.
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(grilla_);
  // Every move of the current cell: an open editor is stored into the cell it
  // covered, then the editor follows the new column.
  connect(grilla_, &Grilla::CeldaCambiada, this,
          [this] { EnFrontera(QStringLiteral("Planilla"), [this] { CeldaCambiada(); }); });
  for (QObject* vigilado : {static_cast<QObject*>(grilla_), static_cast<QObject*>(editor_),
                            static_cast<QObject*>(grilla_->viewport())})
    vigilado->installEventFilter(this);

  connect(&vigia_, &Vigia::Cambio, this, &EditorPlanilla::VerCambiosDeOtros);
  // An analysis deleted elsewhere while an entry was open here leaves once the
  // entry is closed.
  connect(&vigia_, &Vigia::Pulso, this, &EditorPlanilla::QuitarBorradas);
  connect(&vigia_, &Vigia::SinConexion, this, &EditorPlanilla::ConexionPerdida);
  connect(&reconexion_, &Reconexion::Recuperada, this, &EditorPlanilla::ConexionRecuperada);
}

EditorPlanilla::~EditorPlanilla() = default;

void EditorPlanilla::Vigilar() { vigia_.Vigilar(); }

void EditorPlanilla::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  grilla_->setGeometry(rect());
}

void EditorPlanilla::Vaciar() {
  GuardarEditorAbierto();
  // The blank analyses left behind when the database fails here are no loss:
  // any load of their day shows them, to be filled or deleted.
  Intentar([this] { planilla_.Dejar(); });
  ultimoPegado_.reset();
  InicializaGrid();
  editor_->hide();
  emit EstadoCambiado();
}

void EditorPlanilla::InicializaGrid() {
  columnaSeguida_ = -1;
  grilla_->Clear();
  grilla_->SetRows(30);
  // The hidden key column, then the analysis columns.
  grilla_->SetCols(static_cast<int>(ColumnasAnalisis().size()) + 1);
  // The idle grid's widths are runs of capital X in the window's font.
  const QFontMetrics medida(font());
  const auto equis = [&](int cuantas) {
    return twips::DePixeles(medida.horizontalAdvance(QString(cuantas, QLatin1Char('X'))));
  };
  grilla_->SetColWidth(0, 0);
  for (const ColumnaAnalisis& columna : ColumnasAnalisis())
    grilla_->SetColWidth(columna.indice, equis(columna.anchoOcioso));
  // Those widths, in proportion, fill the grid: no column runs off its edge.
  grilla_->RepartirAncho();
  grilla_->setEnabled(true);
}

void EditorPlanilla::Cargar(const QDate& fecha, const QString& tecleada,
                            const QString& responsable) {
  grilla_->setEnabled(true);
  GuardarEditorAbierto();
  ultimoPegado_.reset();
  planilla_.Cargar(kTablaAnalisis, fecha, tecleada, responsable);
  tecleada_ = tecleada;
  responsable_ = responsable;
  MostrarPlanilla();
  EncabezadosGrid();
  // The cursor starts on the first analysis's flour type, wherever the focus
  // was when the grid was filled. The grid takes the focus before the window
  // hears of the load (and disables its date field): the focus goes there at
  // once, not first through the window's next control.
  grilla_->setCurrentIndex(grilla_->model()->index(0, 1));
  grilla_->setFocus();
  editor_->hide();
  emit EstadoCambiado();
}

void EditorPlanilla::Recargar() {
  if (Cargada()) Cargar(planilla_.Fecha(), tecleada_, responsable_);
}

void EditorPlanilla::Nuevo() {
  // Only a loaded sheet takes rows: the idle grid belongs to no date.
  if (!Cargada()) return;
  const int fila = planilla_.Agregar() + grilla_->FixedRows();
  MostrarFilas();
  grilla_->setEnabled(true);
  emit EstadoCambiado();
  // Ready for typing, however the command was given.
  grilla_->SetRow(fila);
  grilla_->SetCol(1);
  grilla_->setFocus(Qt::OtherFocusReason);
}

void EditorPlanilla::Borrar() {
  if (!HayAnalisis()) return;
  // The selection may have been made upwards: from its upper row down.
  const int desde = std::max(std::min(grilla_->Row(), grilla_->RowSel()), grilla_->FixedRows());
  const int hasta = std::max(grilla_->Row(), grilla_->RowSel());
  if (hasta < desde) return;
  // Delete is the key a spreadsheet user clears a cell with: No is the
  // default answer, and the question says how much would go.
  if (!ElOperador().Confirmar(QStringLiteral("Atención!"),
                              QStringLiteral("Muy importante...\r\nEsta opcion borra todos los "
                                             "registros seleccionados (%1 análisis)\r\n-Esta "
                                             "seguro de Continuar...?")
                                  .arg(hasta - desde + 1),
                              Operador::PorDefecto::No))
    return;
  planilla_.Borrar(desde - grilla_->FixedRows(), hasta - grilla_->FixedRows());
  Recargar();
}

bool EditorPlanilla::HayAnalisis() const {
  return Cargada() && grilla_->Rows() > grilla_->FixedRows();
}

int EditorPlanilla::FilaActual() const {
  const int fila = grilla_->Row() - grilla_->FixedRows();
  return Cargada() && fila >= 0 && fila < planilla_.Filas() ? fila : -1;
}

int EditorPlanilla::ColumnaActual() const { return grilla_->Col(); }

bool EditorPlanilla::TieneFoco() const {
  const QWidget* foco = QApplication::focusWidget();
  return foco == grilla_ || foco == editor_;
}

bool EditorPlanilla::Editando() const { return editor_->isVisible(); }

bool EditorPlanilla::eventFilter(QObject* objeto, QEvent* evento) {
  // The keys that confirm the editor's entry are the editor's own, never a
  // shortcut's: claimed at once, before the line edit weighs every standard
  // key binding against them.
  if (evento->type() == QEvent::ShortcutOverride && objeto == editor_) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->modifiers() == Qt::NoModifier &&
        LibCampos::EsTeclaAvance(teclas::CodigoVirtual(tecla->key()))) {
      tecla->accept();
      return true;
    }
  }
  bool usado = false;
  EnFrontera(QStringLiteral("Teclado"), [&] { usado = FiltrarEvento(objeto, evento); });
  return usado;
}

bool EditorPlanilla::FiltrarEvento(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if (objeto == grilla_->viewport()) {
    if (tipo == QEvent::MouseButtonDblClick) MsflexGridEdt(' ');
    return false;
  }
  if (tipo != QEvent::KeyPress && tipo != QEvent::FocusIn && tipo != QEvent::FocusOut) return false;
  const auto* tecla = tipo == QEvent::KeyPress ? static_cast<QKeyEvent*>(evento) : nullptr;
  const int codigo = tecla ? teclas::CodigoVirtual(tecla->key()) : 0;
  const int shift = tecla ? teclas::Modificadores(tecla->modifiers()) : 0;
  // The character a key types; none for a key typed with Ctrl or Alt, and for
  // the keys the focus and the grid's commands use.
  QString texto;
  if (tecla && !(shift & (teclas::kCtrl | teclas::kAlt)) && codigo != teclas::kTab &&
      codigo != teclas::kSuprimir)
    texto = tecla->text();

  if (objeto == grilla_) {
    if (tipo == QEvent::FocusIn) {
      // The focus came back to the grid with the editor still open (a click
      // on the grid): the entry is stored as if it had been confirmed.
      if (!editorCerrandose_) GuardarEditorAbierto();
      Seguir();
    }
    if (!tecla) return false;
    if (MsflexKey(codigo, shift)) return true;
    if (texto.isEmpty()) return false;
    return GrillaCaracter(static_cast<int>(texto.toUcs4().value(0)));
  }
  if (objeto == editor_) {
    if (tipo == QEvent::FocusIn) Seguir();
    if (tipo == QEvent::FocusOut) EditorDejado(static_cast<QFocusEvent*>(evento)->reason());
    if (!tecla) return false;
    if (EditorTecla(codigo, shift)) return true;
    return !texto.isEmpty() && EditorCaracter(texto);
  }
  return false;
}
