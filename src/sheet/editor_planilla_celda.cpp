// EditorPlanilla: the cell editor laid over the grid, the grid's keys, and
// storing a cell. The editor is tuned to the current column as the cursor
// moves (Seguir); it opens over the current cell when the operator types or
// double-clicks, and a confirming key stores the entry before the cursor
// moves on. The day sheet checks and writes the entry; the editor tells the
// operator what became of it.

#include <optional>

#include "analisis/columnas.h"
#include "controles/caja_texto.h"
#include "controles/lib_campos.h"
#include "lookup/lib_cls_cons3.h"
#include "services/convenciones.h"
#include "services/lib_datos.h"
#include "services/operador.h"
#include "services/regional.h"
#include "services/teclas.h"
#include "sheet/consultas_planilla.h"
#include "sheet/editor_planilla.h"
#include "sheet/grilla.h"

namespace {

const QString kAviso = QStringLiteral("Aviso al operador");

// A scroll of one row when the current cell reaches below the grid.
void MostrarCeldaActual(Grilla* grilla) {
  const QRect celda = grilla->RectanguloEnPadre().translated(-grilla->pos());
  if (!celda.isEmpty() && grilla->height() < celda.bottom() + 1)
    grilla->SetTopRow(grilla->TopRow() + 1);
}

// Without the focus first: hiding the focused editor would hand the focus to
// the next control of the window on the way back to the grid.
void OcultarEditor(QWidget* editor) {
  if (editor->hasFocus()) editor->clearFocus();
  editor->hide();
}

}  // namespace

void EditorPlanilla::Seguir() {
  const int columna = grilla_->Col();
  // The editor is tuned again only when the column changed: several events
  // follow every key.
  if (columna != columnaSeguida_) {
    TextPropiedades(columna);
    columnaSeguida_ = columna;
  }
  emit CeldaActiva();
}

bool EditorPlanilla::Consultable() const { return !editor_->Tag().isEmpty(); }

void EditorPlanilla::TextPropiedades(int columna) {
  const QString clave = grilla_->TextMatrix(1, columna);
  // The key column (and the idle grid's, without headers) keeps the lookup
  // of the column before it.
  const ColumnaAnalisis* analisis = ColumnaPorClave(clave);
  if (!analisis) {
    editor_->SetDataField(clave);
    return;
  }
  // The editor takes any length: a value written by another program is shown
  // whole, and an entry longer than its column is refused when it is stored,
  // never cut while it is typed.
  editor_->SetTag(analisis->tag);
  editor_->SetDataField(analisis->dataField);
}

void EditorPlanilla::MsflexGridEdt(int KeyAscii) {
  // The key column is never edited, nor a grid that holds no sheet.
  if (editor_->DataField().trimmed().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) return;
  if (!Cargada() || grilla_->Row() < grilla_->FixedRows()) return;
  emit CeldaActiva();
  filaEditor_ = grilla_->Row();
  columnaEditor_ = grilla_->Col();
  // A new analysis's flour type shows a marker, never stored: the editor
  // opens empty over it, the marker as its placeholder.
  const int fila = filaEditor_ - grilla_->FixedRows();
  const bool enPlanilla = fila < planilla_.Filas();
  const bool marcada =
      enPlanilla && columnaEditor_ == IndiceTipoHarina() && planilla_.FilaEn(fila).marcada;
  editor_->setPlaceholderText(marcada ? Planilla::Marcador() : QString());
  if (KeyAscii >= 0 && KeyAscii <= 32) {
    editor_->setText(enPlanilla
                         ? planilla_.Valor(fila, columnaEditor_, regional::SeparadorDecimal())
                         : grilla_->TextMatrix(filaEditor_, columnaEditor_));
    editor_->setCursorPosition(std::min<int>(1000, static_cast<int>(editor_->text().size())));
  } else {
    const char32_t caracter = static_cast<char32_t>(KeyAscii);
    editor_->setText(QString::fromUcs4(&caracter, 1));
    editor_->setCursorPosition(static_cast<int>(editor_->text().size()));
  }
  // Scrolled first, so that the editor lands on the cell where it shows.
  MostrarCeldaActual(grilla_);
  editor_->setGeometry(grilla_->RectanguloEnPadre());
  editor_->show();
  editor_->raise();
  TextPropiedades(grilla_->Col());
  editor_->setFocus(Qt::OtherFocusReason);
}

void EditorPlanilla::CerrarEditorEnCelda() {
  if (editor_->isVisible()) {
    grilla_->SetTextMatrix(filaEditor_, columnaEditor_, editor_->text());
    // The grid takes the focus straight from the editor, one focus change
    // where clearing it first made two; then the editor, no longer focused,
    // is hidden without handing the focus on.
    editorCerrandose_ = true;
    grilla_->setFocus(Qt::OtherFocusReason);
    editorCerrandose_ = false;
    OcultarEditor(editor_);
  }
  grilla_->setFocus(Qt::OtherFocusReason);
}

void EditorPlanilla::GuardarEditorAbierto() {
  if (!editor_->isVisible()) return;
  // Hidden first: the messages of a refused entry must not find it open.
  OcultarEditor(editor_);
  if (UpdateaCampo()) grilla_->SetTextMatrix(filaEditor_, columnaEditor_, editor_->text());
}

void EditorPlanilla::EditKeyCode(int KeyCode) {
  switch (KeyCode) {
    case teclas::kEnter:
      // The editor's text goes into the cell it covers before the cursor
      // moves; on the last analysis column Enter wraps to the next row's
      // first.
      CerrarEditorEnCelda();
      if (grilla_->Col() == UltimaColumna()) {
        if (grilla_->Row() < grilla_->Rows() - 1) grilla_->SetRow(grilla_->Row() + 1);
        grilla_->SetCol(PrimeraColumna());
      } else {
        grilla_->SetCol(grilla_->Col() + 1);
      }
      break;
    case teclas::kEsc:
      // The entry is dropped: the cell keeps its text.
      OcultarEditor(editor_);
      grilla_->setFocus(Qt::OtherFocusReason);
      break;
    case teclas::kArriba:
      CerrarEditorEnCelda();
      if (grilla_->Row() > grilla_->FixedRows()) grilla_->SetRow(grilla_->Row() - 1);
      break;
    case teclas::kAbajo:
      CerrarEditorEnCelda();
      // The next row's first column, where typing opens the editor.
      if (grilla_->Row() < grilla_->Rows() - 1) {
        grilla_->SetRow(grilla_->Row() + 1);
        grilla_->SetCol(PrimeraColumna());
      }
      break;
    default:
      break;
  }
  MostrarCeldaActual(grilla_);
}

bool EditorPlanilla::MsflexKey(int KeyCode, int Shift) {
  if ((Shift & (teclas::kCtrl | teclas::kAlt)) == teclas::kCtrl &&
      (KeyCode == 'C' || KeyCode == 'V' || KeyCode == 'Z')) {
    PasosReportados pasos(QStringLiteral("MsflexKey"));
    pasos.Paso([&] {
      if (KeyCode == 'C') CopiarCeldas();
      if (KeyCode == 'V') PegarBloque();
      if (KeyCode == 'Z') DeshacerPegado();
    });
    return true;
  }
  // Insert and Delete are the command bar's, which stores an open entry
  // first.
  if (KeyCode == teclas::kSuprimir) emit Comando(QStringLiteral("BORRAR"));
  if (KeyCode == teclas::kInsertar) emit Comando(QStringLiteral("NUEVO"));
  if (KeyCode != teclas::kEsc) Seguir();
  return KeyCode == teclas::kSuprimir || KeyCode == teclas::kInsertar;
}

bool EditorPlanilla::GrillaCaracter(int KeyAscii) {
  if (KeyAscii == teclas::kEsc) return false;
  MsflexGridEdt(KeyAscii);
  return true;
}

void EditorPlanilla::CeldaCambiada() {
  GuardarEditorAbierto();
  // The hidden key column is never where the operator types.
  if (Cargada() && grilla_->Col() == 0) grilla_->SetCol(PrimeraColumna());
  Seguir();
}

void EditorPlanilla::EditorDejado(Qt::FocusReason razon) {
  // The operator went elsewhere (Tab, a click): the entry is stored. A dialog
  // or another window taking the focus leaves the editor as it is.
  if (razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason ||
      razon == Qt::MouseFocusReason || razon == Qt::ShortcutFocusReason)
    GuardarEditorAbierto();
}

bool EditorPlanilla::EditorTecla(int KeyCode, int Shift) {
  if (Shift != 0) return false;
  emit CeldaActiva();
  if (KeyCode == teclas::kEsc) {
    EditKeyCode(KeyCode);
    return true;
  }
  if (!LibCampos::EsTeclaAvance(KeyCode)) return false;
  GuardarEntrada(KeyCode);
  return true;
}

bool EditorPlanilla::GuardarEntrada(int tecla) {
  if (!editor_->isVisible()) return true;
  if (UpdateaCampo()) {
    if (tecla == 0)
      CerrarEditorEnCelda();
    else
      EditKeyCode(tecla);
    return true;
  }
  // Not stored: the entry stays in the editor, ready to be corrected.
  editor_->setFocus(Qt::OtherFocusReason);
  editor_->selectAll();
  return false;
}

bool EditorPlanilla::EditorCaracter(const QString& texto) {
  // In a number column either mark is typed as the operator's decimal
  // separator; a second one is kept, and the entry refused when stored. Texts
  // keep every character as typed.
  const ColumnaAnalisis* columna = ColumnaPorIndice(columnaEditor_);
  if (!columna || columna->tipo != TipoCampo::Numero) return false;
  if (texto != QLatin1String(",") && texto != QLatin1String(".")) return false;
  const QString separador = regional::SeparadorDecimal();
  if (separador == texto) return false;
  editor_->insert(separador);
  return true;
}

bool EditorPlanilla::UpdateaCampo() {
  PasosReportados pasos(QStringLiteral("UpdateaCampo"));
  // A store of its own ends the paste that Ctrl+Z could take back.
  ultimoPegado_.reset();
  const int fila = filaEditor_ - grilla_->FixedRows();
  std::optional<Planilla::Resultado> resultado;
  if (!pasos.Paso([&] {
        resultado =
            planilla_.Guardar(fila, columnaEditor_, editor_->text(), regional::SeparadorDecimal());
      }))
    return false;
  if (!resultado) return false;
  switch (resultado->estado) {
    case Planilla::Estado::Guardado:
    case Planilla::Estado::SinCambios: {
      // A text is stored without the blanks around it (lookups and the
      // limits match flour types so); the operator hears when that made it
      // differ from what was typed.
      const QString tecleado = editor_->text();
      const ColumnaAnalisis* columna = ColumnaPorIndice(columnaEditor_);
      const bool recortado = resultado->estado == Planilla::Estado::Guardado && columna &&
                             columna->tipo == TipoCampo::Texto && tecleado != resultado->celda &&
                             tecleado.trimmed() == resultado->celda;
      // The cell shows what the database now holds, and its row the verdicts
      // on it (a new flour type judges the whole row anew).
      // Setting the same text again would only stir the editor's input method.
      if (tecleado != resultado->celda) editor_->setText(resultado->celda);
      MarcarCelda(fila, columnaEditor_);
      InformarEspecificacion(fila, columnaEditor_);
      if (recortado)
        emit Linea(resultado->celda.isEmpty()
                       ? QStringLiteral("%1: la entrada solo tenía espacios; la celda quedó vacía")
                             .arg(NombreColumna(*columna))
                       : QStringLiteral("%1: se guardó «%2», sin los espacios del principio y "
                                        "del final")
                             .arg(NombreColumna(*columna), resultado->celda));
      return true;
    }
    case Planilla::Estado::Retenido:
      // Kept: the cell shows it, marked, until the database is back.
      if (editor_->text() != resultado->celda) editor_->setText(resultado->celda);
      MarcarFila(fila);
      MarcarPendientes();
      ConexionPerdida();
      return true;
    case Planilla::Estado::SinClave:
      ElOperador().Avisar(Operador::Estilo::Critico, kAviso, resultado->mensaje);
      return false;
    case Planilla::Estado::Rechazado:
    case Planilla::Estado::FilaBorrada:
      ElOperador().Avisar(Operador::Estilo::Exclamacion, kAviso, resultado->mensaje);
      return false;
  }
  return false;
}

void EditorPlanilla::ConsultarCelda(bool sinAvanzar) {
  const QString tag = editor_->Tag().trimmed();
  if (tag.isEmpty()) return;
  const std::optional<ConsultaPlanilla> consulta =
      ConsultaDeColumna(LibDatos::Instancia().Conexion().dialecto(), tag);
  if (!consulta) return;
  Lib_ClsCons3& pedido = gConsulta();
  pedido.CampoDevuelto = consulta->campoDevuelto;
  std::optional<QStringList> devueltos;
  QString clave;
  QString campoBusqueda;
  QString where;
  pedido.ConsultaSearch(consulta->sql, devueltos, clave, campoBusqueda, where);
  window()->activateWindow();
  const QString valor = pedido.ValorDevuelto.value_or(QString());
  if (valor.isEmpty()) return;
  // The editor over the current cell, as typing would open it.
  if (!editor_->isVisible()) {
    MsflexGridEdt(' ');
    if (!editor_->isVisible()) return;
  }
  editor_->setText(valor);
  if (!sinAvanzar) {
    editor_->setFocus(Qt::OtherFocusReason);
    GuardarEntrada(teclas::kEnter);
  }
}
