// frmHarina: CONSULTAR, the lookup of the control being edited. A date field
// gets the date prompt; the sheet's columns with a lookup (the flour type,
// gluten characteristics and colour) get the values already recorded. The
// value picked is then handled exactly as if the operator had typed it and
// pressed Enter: validated, stored, and the cursor moved on. A lookup or
// prompt that brings nothing back changes nothing: the field, the cell, the
// database and the current cell stay as they were.

#include <QLineEdit>

#include "services/lib_util.h"
#include "services/teclas.h"
#include "sheet/editor_planilla.h"
#include "sheet/frm_harina.h"

void frmHarina::CmdConsultar(bool LSinKeyDown) {
  // Without a sheet there is no cell to look up, whatever was edited last:
  // the idle window's lookup is its dates' calendar.
  if (!hoja_->Cargada() && campos_.indexOf(qobject_cast<QLineEdit*>(controlActivo_)) < 0)
    controlActivo_ = Campo(QStringLiteral("fecha"));
  if (controlActivo_ == hoja_) {
    hoja_->ConsultarCelda(LSinKeyDown);
    return;
  }
  auto* control = qobject_cast<QLineEdit*>(controlActivo_);
  if (!control) return;
  const QString tag = control->property("Tag").toString().trimmed();
  if (tag.compare(QLatin1String("Fecha"), Qt::CaseInsensitive) != 0) return;
  const QString fecha = LibUtil::Instancia().ElegirFecha(control->text());
  activateWindow();
  if (fecha.isEmpty()) return;
  control->setText(fecha);
  // Enter in the field the date went into: the sheet's date loads its day,
  // a report date moves on (and never loads the sheet behind the report).
  const qsizetype campo = campos_.indexOf(control);
  if (campo >= 0) ConfirmarCampo(static_cast<int>(campo), teclas::kEnter);
}
