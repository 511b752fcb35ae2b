// frmHarina: the report tab and the report request.

#include <QLineEdit>
#include <QTabWidget>

#include "controles/util_kor.h"
#include "report/lib_reportes.h"
#include "services/convenciones.h"
#include "services/lib_util.h"
#include "session/configuracion.h"
#include "session/estado_sesion.h"
#include "sheet/editor_planilla.h"
#include "sheet/frm_harina.h"

// Tab 1 is the report tab: it enables the report button and puts the focus on the start date. Any
// other tab enables the button only while the sheet holds analyses.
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

// With a sheet loaded, the formula selects exactly the date typed in the date field. Otherwise it
// bounds the range with whichever of the from and to fields are not blank, joined by AND only when
// both are. With both blank it is empty, for example.
QString frmHarina::FormulaDelReporte() const {
  QString formula;
  if (hoja_->Cargada()) {
    formula = QStringLiteral("{v_mv_ZENTALIA.fecha} = cdate('") +
              Campo(QStringLiteral("fecha"))->text() + QStringLiteral("')");
  } else {
    const bool desde = !Campo(QStringLiteral("FechaDesde"))->text().trimmed().isEmpty();
    if (desde)
      formula = QStringLiteral("{V_MV_ZENTALIA.FECHA} >= ") +
                LibUtil::FechaFormula(Campo(QStringLiteral("FECHADESDE"))->text());
    if (!Campo(QStringLiteral("FechaHasta"))->text().trimmed().isEmpty()) {
      if (desde) formula += QStringLiteral(" AND ");
      formula += QStringLiteral(" {V_MV_ZENTALIA.FECHA} <= ") +
                 LibUtil::FechaFormula(Campo(QStringLiteral("FECHAHASTA"))->text());
    }
  }
  return formula;
}

// The company clause takes the configured NOMBRE value. The three options are set on the shared
// report library before each request, so values left by another caller do not apply here.
void frmHarina::ImprimeReporte() {
  const QString formula = FormulaDelReporte();
  QString empresa = QStringLiteral("empresa = '") + ValorConfiguracion(QStringLiteral("NOMBRE")) +
                    QLatin1Char('\'');
  QString nombre = QStringLiteral("NOMBREREP= 'Análisis de Harina'");
  QString parametros = QStringLiteral("Parametros = ''");
  LibReportes& reportes = LibReportes::Instancia();
  reportes.OpcionA = true;
  reportes.OpcionB = true;
  reportes.OpcionC = false;
  reportes.EmitirReporte(QStringLiteral("Rp_ZENTALIA"), {QString(), QString()}, formula, QString(),
                         empresa, nombre, parametros, {}, {}, QString(), QString(), QString());
}
