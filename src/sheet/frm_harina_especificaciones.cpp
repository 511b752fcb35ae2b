// frmHarina: the limits editor (F9, ESPECIFICACIONES) and the sheet judged
// again by what it saved.

#include <QApplication>
#include <QPointer>

#include "analisis/tabla_analisis.h"
#include "services/operador.h"
#include "sheet/editor_planilla.h"
#include "sheet/especificaciones.h"
#include "sheet/frm_harina.h"

void frmHarina::AbrirEspecificaciones() {
  const QPointer<QWidget> foco = QApplication::focusWidget();
  EditorEspecificaciones editor(nullptr, kTablaAnalisis);
  editor.Cargar();
  // Modal, through the operator like every other window that waits for an
  // answer (tests drive it with keys).
  ElOperador().MostrarConsulta(editor);
  // Back where the operator was, as after a lookup.
  activateWindow();
  if (foco) foco->setFocus(Qt::OtherFocusReason);
  // New limits judge the loaded day at once, the analyses of other days as
  // of their own dates.
  if (editor.Guardado()) hoja_->JuzgarDeNuevo();
}
