#pragma once
// The control chart of one analysis column for one flour type, ready to be
// shown or painted: the points read, their figures, the quality limits the
// points were under, and the words beside the charts (trazado_control.h
// draws the charts themselves).
//
// The quality limits are the customer's and the control limits the
// process's: they are drawn apart, each in its own colour and dash, and
// named apart in the legend ("Especificación máx."/"Especificación mín." and
// "LCS"/"LCI"). Every figure shows two decimals with the operator's decimal
// separator.

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <optional>

#include "analisis/columnas.h"
#include "analisis/control.h"
#include "analisis/lector_control.h"
#include "analisis/limites.h"

class Conexion;
class QPagedPaintDevice;

struct DatosGrafico {
  PedidoControl pedido;
  const ColumnaAnalisis* columna = nullptr;
  // The rows of ta_limites the points were under, oldest first; with no
  // point, the one in force on the last day asked for.
  QList<Limite> especificaciones;
  Control control;
};

// Reads the points and the limits of the request (the column by its field).
// Throws Falla when the database cannot be read.
DatosGrafico LeerGrafico(Conexion& conexion, const PedidoControl& pedido);

// "Cenizas (g/100 g) · 0000 · últimos 60 análisis hasta el 15/03/2004", or
// "... · 33 análisis hasta el 15/03/2004" when fewer were found: the count
// is always that of the points drawn.
QString SubtituloGrafico(const DatosGrafico& datos);

// The figures beside the chart, as pairs of name and text: "n", "Media",
// "Desvío estándar", "LC", "LCS", "LCI", and "Cp", "Cpk" when they exist
// (what they count and their sigma: DescribirCapacidad).
QList<QPair<QString, QString>> FigurasGrafico(const DatosGrafico& datos, const QString& separador);

// The broken rules in words, one a line; "Ninguna regla de control rota."
// when there is none.
QStringList ReglasGrafico(const DatosGrafico& datos);

// The printed page: landscape A4, title, both charts, the figures and the
// broken rules.
QPageLayout PaginaGrafico();
void PintarGrafico(const DatosGrafico& datos, QPagedPaintDevice& destino);
