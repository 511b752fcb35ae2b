#pragma once
// FiltroReporte: the analyses a report or an export reads, as the engine
// selects them, and what the report's page header and its empty page say of
// them. Made from a Seleccion (analisis/seleccion.h: the loaded day, else the
// range) or from a report's selection formula (formula_reporte.h), the
// design's way of asking the report engine for rows: a formula that only
// bounds Fecha with AND, as the window writes it, is read into the days of a
// Seleccion; any other is kept as its condition.
//
// FormulaDeSeleccion writes a Seleccion as the design's selection formula,
// the text the report request carries.
//
// Every function here is pure.

#include <QString>
#include <optional>

#include "analisis/seleccion.h"
#include "report/formula_reporte.h"

class Dialecto;

class FiltroReporte {
 public:
  // The days of the selection (Seleccion::Dias); its flour type does not
  // restrict a report.
  static FiltroReporte DeSeleccion(const Seleccion& seleccion);
  // Throws Falla (kArgumentoInvalido) for a formula LeerFormula refuses.
  static FiltroReporte DeFormula(const QString& formula);

  // The WHERE text (without WHERE) on that engine; empty: every analysis.
  QString Condicion(const Dialecto& dialecto) const;
  // "Fecha: 15/03/2004", "Del 01/03/2004 al 31/03/2004", "Desde el …",
  // "Hasta el …", "Todos los análisis", or "Selección: " and the formula.
  QString Descripcion() const;
  // The line of a report that found no analysis; it says so when the lower
  // date is after the upper one.
  QString SinAnalisis() const;

 private:
  std::optional<DiasSeleccion> dias_;
  std::optional<formula::Condicion> condicion_;
  QString formula_;
};

// The design's selection formula: the loaded day as typed,
//   {v_mv_ZENTALIA.fecha} = cdate('15/03/2004')
// else the bounds typed, each one a Date(y,m,d) literal,
//   {V_MV_ZENTALIA.FECHA} >= Date(2004,03,01) AND  {V_MV_ZENTALIA.FECHA} <= Date(2004,03,31)
// (the upper bound alone begins with a blank); empty with no bound.
QString FormulaDeSeleccion(const Seleccion& seleccion);
