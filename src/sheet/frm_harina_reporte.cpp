// frmHarina: the report tab and the report request.

#include <QLineEdit>
#include <QTabWidget>

#include "controles/util_kor.h"
#include "report/filtro_reporte.h"
#include "report/lib_reportes.h"
#include "services/convenciones.h"
#include "session/configuracion.h"
#include "session/estado_sesion.h"
#include "sheet/editor_planilla.h"
#include "sheet/frm_harina.h"

void frmHarina::PestanaElegida() {
  if (pestanas_->currentIndex() == 1) {
    barra_->reporteenabled(true);
    Campo(QStringLiteral("fechadesde"))->setFocus();
  } else {
    // A load made from the report tab disables that tab, which brings the
    // sheet's tab forward: the loaded sheet keeps its report.
    barra_->reporteenabled(hoja_->HayAnalisis());
  }
}

Seleccion frmHarina::SeleccionDeCampos() const {
  return LeerSeleccion(hoja_->Cargada() ? Campo(QStringLiteral("fecha"))->text() : QString(),
                       Campo(QStringLiteral("FechaDesde"))->text(),
                       Campo(QStringLiteral("FechaHasta"))->text());
}

void frmHarina::ImprimeReporte() {
  SolicitudReporte solicitud;
  solicitud.reporte = QStringLiteral("Rp_ZENTALIA");
  solicitud.formula = FormulaDeSeleccion(SeleccionDeCampos());
  solicitud.asignaciones = {QStringLiteral("empresa = '") +
                                ValorConfiguracion(QStringLiteral("NOMBRE")) + QLatin1Char('\''),
                            QStringLiteral("NOMBREREP= 'Análisis de Harina'"),
                            QStringLiteral("Parametros = ''")};
  // The preview, with the summary, a day not forced onto a page of its own.
  solicitud.opciones = OpcionesReporte{};
  LibReportes::Instancia().EmitirReporte(solicitud);
}
