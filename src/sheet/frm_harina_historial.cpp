// frmHarina: HISTORIAL (F7), the audit trail of the analysis under the cursor
// or of the day.

#include <QLineEdit>

#include "analisis/columnas.h"
#include "analisis/tabla_analisis.h"
#include "services/convenciones.h"
#include "services/falla.h"
#include "services/fechas.h"
#include "services/regional.h"
#include "sheet/editor_planilla.h"
#include "sheet/frm_harina.h"
#include "sheet/historial.h"

void frmHarina::MostrarHistorial() {
  // From a cell of an analysis: that analysis. From anywhere else (the date
  // field, the header, the idle window): the day loaded, or the date typed.
  const Planilla& planilla = hoja_->planilla();
  const int fila = hoja_->FilaActual();
  Historial* ventana = nullptr;
  if (hoja_->TieneFoco() && fila >= 0 && planilla.FilaEn(fila).id > 0) {
    const QString separador = regional::SeparadorDecimal();
    const int horario = CampoPorNombre(QStringLiteral("HORARIO"))->indice;
    ventana = Historial::DeAnalisis(this, planilla.Tabla(), planilla.FilaEn(fila).id,
                                    planilla.Fecha(), planilla.Valor(fila, horario, separador),
                                    planilla.Valor(fila, IndiceTipoHarina(), separador));
  } else {
    QDate dia = planilla.Fecha();
    if (!planilla.Cargada()) {
      const QString texto = Campo(QStringLiteral("fecha"))->text();
      const std::optional<QDate> leida = fechas::LeerFecha(texto);
      if (!leida) throw Falla(Falla::kTipoIncompatible, fechas::NoEsFecha(texto));
      dia = *leida;
    }
    ventana = Historial::DelDia(this, kTablaAnalisis, dia);
  }
  connect(ventana, &Historial::Restaurado, this, [this](const QDate& dia, qint64 /*id*/) {
    // The day loaded shows the analysis given back.
    if (hoja_->Cargada() && dia == hoja_->planilla().Fecha())
      EnFrontera(QStringLiteral("Historial"), [this] { hoja_->Recargar(); });
  });
  ventana->show();
  ventana->activateWindow();
}
