#pragma once
// The individuals and moving-range control chart of one analysis column: its
// figures, the run rules each point breaks, and the process's capability
// against the customer's limits. Pure: the same values and quality limits
// give the same figures and the same words.
//
// An empty value is skipped (never read as 0): it is no point of the chart.
// With fewer than two points there is no moving range, hence no control
// limits, no standard deviation and no rule. The control limits come from the
// points alone; the quality limits (the customer's) only split the points
// into the stretches each row held and give Cp and Cpk, which exist only where
// one row with both bounds held and the process varies.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "analisis/limites.h"

// One analysis as read: when it was taken and its value, if any.
struct PuntoControl {
  QDate fecha;
  QString horario;  // "08:30" or empty
  std::optional<double> valor;
};

enum class Regla {
  FueraDeLimite,       // beyond LCS or LCI
  DosDeTres,           // 2 of 3 beyond 2 sigma on one side
  CuatroDeCinco,       // 4 of 5 beyond 1 sigma on one side
  OchoSeguidos,        // 8 in a row on one side of the centre
  RangoFueraDeLimite,  // a moving range beyond the moving-range chart's LCS
};

// A rule broken at a point (the one that completes the pattern; for a moving
// range, the point that closes it with the one before).
struct Violacion {
  int punto;  // index in Control::puntos
  Regla regla;
  bool arriba;  // the side of the centre line
};

// The consecutive points under the same customer's bounds.
struct TramoEspecificacion {
  int primero = 0, ultimo = 0;           // indices in Control::puntos
  std::optional<double> minimo, maximo;  // neither: no customer's bound held
  QDate vigenteDesde;                    // since when these bounds hold; invalid without a row

  friend bool operator==(const TramoEspecificacion&, const TramoEspecificacion&) = default;
};

struct Control {
  QList<PuntoControl> puntos;  // only those with a value, in time order
  QList<double> rangos;        // |x[i] - x[i-1]|, one fewer than the points
  int n = 0;
  double media = 0;
  bool conLimites = false;            // two points or more
  double rangoMedio = 0;              // MRbar
  double lcs = 0, lci = 0;            // media ± 2.66 MRbar
  double lcsRango = 0;                // 3.267 MRbar
  double sigma = 0;                   // MRbar / 1.128
  double desvio = 0;                  // sample standard deviation
  QList<Violacion> violaciones;       // by point, then by rule
  QList<TramoEspecificacion> tramos;  // in time order, together every point
  // Cp and Cpk count the points from desdeCapacidad on: every point when one
  // pair of customer's bounds held them all, otherwise those under the last
  // pair. Their sigma is the within-subgroup one (MRbar / 1.128) of the points
  // counted.
  std::optional<double> cp, cpk;
  int desdeCapacidad = 0;
  double sigmaCapacidad = 0;
};

// The chart of the points (in time order) against the rows of ta_limites of
// their flour type and column (any dates, any order): each point is under the
// row with the latest vigente_desde on or before its day.
Control CalcularControl(const QList<PuntoControl>& puntos, const QList<Limite>& especificacion);

// The same with one pair of bounds held by every point.
Control CalcularControl(const QList<PuntoControl>& puntos, std::optional<double> minimo,
                        std::optional<double> maximo);

// True when a rule of the individuals chart is broken at that point.
bool PuntoMarcado(const Control& control, int punto);

// True when that moving range (index in Control::rangos) is beyond its LCS.
bool RangoMarcado(const Control& control, int rango);

// "15/03/2004 08:30": the point as the operator finds it in the sheet.
QString NombrarPunto(const PuntoControl& punto);

// The broken rule in words, naming its point:
// "15/03/2004 08:30: fuera del límite de control superior (LCS)".
QString DescribirViolacion(const Control& control, const Violacion& violacion);

// What Cp and Cpk count and with which sigma, or why they are not given when
// the customer's bounds changed among the points; empty when there is nothing
// to say (no points, no row of ta_limites with both bounds).
QString DescribirCapacidad(const Control& control, const QString& separador);
