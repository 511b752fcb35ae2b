#pragma once
// The two charts of a control chart as Qt Charts draws them: the individuals
// chart (values, centre, control limits, and the customer's limits as steps
// over the dates each of their rows held) and the moving-range chart, both
// over the points' dates and times, each point or range that breaks a rule
// marked. AjustarGraficos fits them to the size they were given: as many
// dates as can be read, and the two plot areas one exactly over the other, so
// that a point and its moving range stand on the same vertical.

#include <QFont>

#include "report/grafico_control.h"

class QChart;

// A text of the charts sized in pixels, not points: painted on a page the
// charts are scaled as a whole, and a size in points would be taken at the
// printer's resolution before that scaling.
QFont LetraGrafico(double veces = 1, bool negrita = false);

// New charts of the data; the caller owns them.
QChart* GraficoIndividuos(const DatosGrafico& datos);
QChart* GraficoRangos(const DatosGrafico& datos);

// Both charts of the data, already sized alike in width: the dates that fit
// under them, and their plot areas' left and right edges lined up.
void AjustarGraficos(const DatosGrafico& datos, QChart* individuos, QChart* rangos);
