/*
 * Builds the row filter a report reads and the texts that describe it, from either a Seleccion or
 * a selection formula. After construction exactly one of dias_ and condicion_ holds a value: a
 * Seleccion or a blank formula gives days, a formula that only bounds Fecha is turned into days,
 * and any other formula keeps its parsed condition. Condicion, Descripcion and SinAnalisis each
 * branch on which of the two is set. FormulaDeSeleccion goes the other way, writing a Seleccion as
 * formula text.
 */
#include "report/filtro_reporte.h"

#include "services/dialecto.h"
#include "services/lib_util.h"

namespace {

QString Dia(const QDate& fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

FiltroReporte FiltroReporte::DeSeleccion(const Seleccion& seleccion) {
  FiltroReporte filtro;
  filtro.dias_ = seleccion.Dias();
  return filtro;
}

// LeerFormula returns nothing for a blank formula, which therefore selects every day. Any parse
// error propagates as the Falla it throws.
FiltroReporte FiltroReporte::DeFormula(const QString& formula) {
  FiltroReporte filtro;
  filtro.formula_ = formula;
  filtro.condicion_ = formula::LeerFormula(formula);
  if (!filtro.condicion_) {
    filtro.dias_ = DiasSeleccion{};
  } else if (const std::optional<formula::Rango> rango =
                 formula::RangoDeFechas(*filtro.condicion_)) {
    filtro.dias_ = DiasSeleccion{rango->desde, rango->hasta};
    // Only one of the two may stay set, so the condition is dropped once its days hold the same
    // bounds.
    filtro.condicion_.reset();
  }
  return filtro;
}

QString FiltroReporte::Condicion(const Dialecto& dialecto) const {
  // Otherwise dias_ is set, by the invariant kept by both constructors.
  if (condicion_) return formula::CondicionSql(*condicion_, dialecto);
  return CondicionDias(dialecto, *dias_);
}

QString FiltroReporte::Descripcion() const {
  // An unset dias_ means a kept condition; simplified() collapses the formula's line breaks and
  // runs of blanks into single spaces.
  if (!dias_) return QStringLiteral("Selección: ") + formula_.simplified();
  const DiasSeleccion& d = *dias_;
  if (d.desde && d.hasta) {
    if (*d.desde == *d.hasta) return QStringLiteral("Fecha: ") + Dia(*d.desde);
    return QStringLiteral("Del %1 al %2").arg(Dia(*d.desde), Dia(*d.hasta));
  }
  if (d.desde) return QStringLiteral("Desde el ") + Dia(*d.desde);
  if (d.hasta) return QStringLiteral("Hasta el ") + Dia(*d.hasta);
  return QStringLiteral("Todos los análisis");
}

QString FiltroReporte::SinAnalisis() const {
  // The message reads both bounds, so it is used only when dias_ is set and Vacio holds.
  if (dias_ && dias_->Vacio())
    return QStringLiteral("Sin análisis: la fecha desde (%1) es posterior a la fecha hasta (%2).")
        .arg(Dia(*dias_->desde), Dia(*dias_->hasta));
  return QStringLiteral("Sin análisis para esta selección.");
}

QString FormulaDeSeleccion(const Seleccion& seleccion) {
  if (seleccion.dia)
    return QStringLiteral("{v_mv_ZENTALIA.fecha} = cdate('") + seleccion.diaEscrito +
           QStringLiteral("')");
  QString formula;
  if (seleccion.desde)
    formula = QStringLiteral("{V_MV_ZENTALIA.FECHA} >= ") + LibUtil::FechaFormula(*seleccion.desde);
  if (seleccion.hasta) {
    if (seleccion.desde) formula += QStringLiteral(" AND ");
    formula +=
        QStringLiteral(" {V_MV_ZENTALIA.FECHA} <= ") + LibUtil::FechaFormula(*seleccion.hasta);
  }
  return formula;
}
