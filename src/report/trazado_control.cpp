#include "report/trazado_control.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QHash>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

const QColor kControl(200, 30, 30);
const QColor kEspecificacion(230, 130, 0);
const QColor kCentro(30, 130, 60);

// The points stand at 1..n; half a point of margin on either side keeps the
// first and last dates inside the axis.
double Inicio() { return 0.5; }
double Fin(const Control& c) { return std::max(c.n, 2) + 0.5; }

// A horizontal line across the chart.
QLineSeries* Linea(QChart* grafico, const QString& nombre, double y, double desde, double hasta,
                   const QColor& color, Qt::PenStyle trazo, qreal ancho = 1.5) {
  auto* serie = new QLineSeries(grafico);
  serie->setName(nombre);
  serie->append(desde, y);
  serie->append(hasta, y);
  serie->setPen(QPen(color, ancho, trazo));
  grafico->addSeries(serie);
  return serie;
}

// One bound of the customer's limits as steps over the stretches of points
// it held, each step halfway between the last point under one row and the
// first under the next. A stretch without that bound breaks the line; the
// legend names the bound once.
void Escalones(QChart* grafico, const Control& c, bool maximo, double& yMin, double& yMax) {
  const QString nombre =
      maximo ? QStringLiteral("Especificación máx.") : QStringLiteral("Especificación mín.");
  QLineSeries* serie = nullptr;
  bool nombrada = false;
  for (int k = 0; k < c.tramos.size(); ++k) {
    const TramoEspecificacion& tramo = c.tramos[k];
    const std::optional<double> cota = maximo ? tramo.maximo : tramo.minimo;
    if (!cota) {
      serie = nullptr;
      continue;
    }
    if (!serie) {
      serie = new QLineSeries(grafico);
      serie->setName(nombre);
      serie->setPen(QPen(kEspecificacion, 2.5, Qt::DashDotLine));
      grafico->addSeries(serie);
      for (QLegendMarker* marca : grafico->legend()->markers(serie)) marca->setVisible(!nombrada);
      nombrada = true;
    }
    serie->append(k == 0 ? Inicio() : tramo.primero + 0.5, *cota);
    serie->append(k + 1 == c.tramos.size() ? Fin(c) : tramo.ultimo + 1.5, *cota);
    yMin = std::min(yMin, *cota);
    yMax = std::max(yMax, *cota);
  }
}

// The points' names (NombrarPunto), each once: two analyses of a day without
// a time are told apart by their order ("14/03/2004 (2)").
QStringList NombresDePuntos(const Control& c) {
  QStringList nombres;
  nombres.reserve(c.puntos.size());
  // How many times each name was given: a chart of a thousand points looks
  // each name up once, not along the list.
  QHash<QString, int> veces;
  for (const PuntoControl& punto : c.puntos) {
    // Upright, the time under the date: two short lines fit where one long
    // line would be cut short.
    const QString nombre = NombrarPunto(punto).replace(QLatin1Char(' '), QStringLiteral("<br>"));
    const int vez = ++veces[nombre];
    nombres.append(vez == 1 ? nombre : QStringLiteral("%1 (%2)").arg(nombre).arg(vez));
  }
  return nombres;
}

// The horizontal axis names the points by their date and time, upright so
// that many fit; one in every `paso`, counted back from the newest.
void EtiquetarPuntos(QCategoryAxis* eje, const Control& c, int paso) {
  // Each label is a text laid out anew with every change of the axis: the
  // same labels are not made again at every resize.
  static const char* const kPaso = "pasoEtiquetas";
  if (eje->property(kPaso).toInt() == paso) return;
  eje->setProperty(kPaso, paso);
  for (const QString& etiqueta : eje->categoriesLabels()) eje->remove(etiqueta);
  const QStringList nombres = NombresDePuntos(c);
  for (int i = 0; i < c.n; ++i)
    if ((c.n - 1 - i) % paso == 0) eje->append(nombres[i], i + 1);
  eje->setStartValue(Inicio());
  eje->setRange(Inicio(), Fin(c));
}

// Both axes, fitted to every value and line drawn, with a margin.
// A range never goes below zero when desdeCero (a range is no negative).
void Ejes(QChart* grafico, const Control& c, double yMin, double yMax, const QString& y,
          bool desdeCero = false) {
  if (yMax <= yMin) {
    yMin -= 1;
    yMax += 1;
  }
  const double margen = (yMax - yMin) * 0.08;
  const double abajo = desdeCero ? std::max(0.0, yMin - margen) : yMin - margen;
  auto* ejeX = new QCategoryAxis(grafico);
  ejeX->setTitleText(QStringLiteral("Fecha del análisis"));
  ejeX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  ejeX->setLabelsAngle(-90);
  // A first few labels: the chart's width is not known yet, and laying out
  // a label per point of a long series costs more than the rest of the
  // chart. AjustarGraficos names as many as fit once it is.
  constexpr int kPrimeras = 40;
  EtiquetarPuntos(ejeX, c, std::max(1, (c.n + kPrimeras - 1) / kPrimeras));
  auto* ejeY = new QValueAxis(grafico);
  ejeY->setTitleText(y);
  ejeY->setLabelFormat(QStringLiteral("%.2f"));
  ejeY->setRange(abajo, yMax + margen);
  ejeY->applyNiceNumbers();
  if (desdeCero && ejeY->min() < 0) ejeY->setMin(0);
  for (QAbstractAxis* eje :
       {static_cast<QAbstractAxis*>(ejeX), static_cast<QAbstractAxis*>(ejeY)}) {
    eje->setLabelsFont(LetraGrafico(0.85));
    eje->setTitleFont(LetraGrafico(0.9));
  }
  grafico->addAxis(ejeX, Qt::AlignBottom);
  grafico->addAxis(ejeY, Qt::AlignLeft);
  for (QAbstractSeries* serie : grafico->series()) {
    serie->attachAxis(ejeX);
    serie->attachAxis(ejeY);
  }
}

QChart* NuevoGrafico(const QString& titulo) {
  auto* grafico = new QChart;
  grafico->setTitle(titulo);
  grafico->setTitleFont(LetraGrafico(1.1, true));
  grafico->legend()->setFont(LetraGrafico(0.9));
  grafico->setAnimationOptions(QChart::NoAnimation);
  // Axis labels with the operator's decimal separator, as every other number.
  grafico->setLocalizeNumbers(true);
  grafico->setLocale(QLocale());
  grafico->legend()->setAlignment(Qt::AlignRight);
  // Each line in the legend as it is drawn: its colour and its dash.
  grafico->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  return grafico;
}

// The points that break a rule, drawn over their line; named in the legend
// only when there is one.
void Marcar(QChart* grafico, const QList<QPointF>& puntos) {
  auto* marcados = new QScatterSeries(grafico);
  marcados->setName(QStringLiteral("Regla rota"));
  marcados->setColor(kControl);
  marcados->setMarkerSize(10);
  marcados->append(puntos);
  grafico->addSeries(marcados);
  for (QLegendMarker* marca : grafico->legend()->markers(marcados))
    marca->setVisible(!puntos.isEmpty());
}

// The automatic plot area the chart's own layout gives it at its size.
QRectF AreaPropia(QChart* grafico) {
  grafico->setPlotArea(QRectF());
  grafico->layout()->invalidate();
  grafico->layout()->activate();
  return grafico->plotArea();
}

}  // namespace

QFont LetraGrafico(double veces, bool negrita) {
  QFont letra = QApplication::font();
  letra.setPixelSize(qRound(QFontInfo(QApplication::font()).pixelSize() * veces));
  letra.setBold(negrita);
  return letra;
}

QChart* GraficoIndividuos(const DatosGrafico& datos) {
  const Control& c = datos.control;
  QChart* grafico = NuevoGrafico(QStringLiteral("Valores individuales"));
  auto* valores = new QLineSeries(grafico);
  valores->setName(QStringLiteral("Valores"));
  valores->setPointsVisible(c.n <= 200);
  QList<QPointF> puntos, marcados;
  double yMin = c.n > 0 ? c.media : 0, yMax = yMin;
  for (int i = 0; i < c.n; ++i) {
    const double y = *c.puntos[i].valor;
    puntos.append({double(i + 1), y});
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
    if (PuntoMarcado(c, i)) marcados.append({double(i + 1), y});
  }
  valores->replace(puntos);
  grafico->addSeries(valores);
  Marcar(grafico, marcados);
  if (c.n > 0)
    Linea(grafico, QStringLiteral("LC"), c.media, Inicio(), Fin(c), kCentro, Qt::SolidLine);
  if (c.conLimites) {
    Linea(grafico, QStringLiteral("LCS"), c.lcs, Inicio(), Fin(c), kControl, Qt::DashLine);
    Linea(grafico, QStringLiteral("LCI"), c.lci, Inicio(), Fin(c), kControl, Qt::DashLine);
    yMin = std::min(yMin, c.lci);
    yMax = std::max(yMax, c.lcs);
  }
  Escalones(grafico, c, true, yMin, yMax);
  Escalones(grafico, c, false, yMin, yMax);
  const QString eje = datos.columna ? datos.columna->tituloReporte : datos.pedido.campo;
  Ejes(grafico, c, yMin, yMax, eje);
  return grafico;
}

QChart* GraficoRangos(const DatosGrafico& datos) {
  const Control& c = datos.control;
  QChart* grafico = NuevoGrafico(QStringLiteral("Rango móvil"));
  auto* rangos = new QLineSeries(grafico);
  rangos->setName(QStringLiteral("Rango móvil"));
  rangos->setPointsVisible(c.n <= 200);
  QList<QPointF> puntos, marcados;
  double yMax = c.lcsRango;
  for (int i = 0; i < c.rangos.size(); ++i) {
    // The range closed by point i + 1 stands under that point.
    puntos.append({double(i + 2), c.rangos[i]});
    yMax = std::max(yMax, c.rangos[i]);
    if (RangoMarcado(c, i)) marcados.append({double(i + 2), c.rangos[i]});
  }
  rangos->replace(puntos);
  grafico->addSeries(rangos);
  Marcar(grafico, marcados);
  if (c.conLimites) {
    Linea(grafico, QStringLiteral("LC"), c.rangoMedio, Inicio(), Fin(c), kCentro, Qt::SolidLine);
    Linea(grafico, QStringLiteral("LCS"), c.lcsRango, Inicio(), Fin(c), kControl, Qt::DashLine);
  }
  Ejes(grafico, c, 0, yMax, QStringLiteral("Rango"), true);
  return grafico;
}

void AjustarGraficos(const DatosGrafico& datos, QChart* individuos, QChart* rangos) {
  const Control& c = datos.control;
  // The dates stand upright: each takes two lines' height across the axis,
  // and half a line more apart to be read.
  const double ancho = std::min(AreaPropia(individuos).width(), AreaPropia(rangos).width());
  const double renglon = QFontMetricsF(LetraGrafico(0.85)).height() * 2.5;
  const int caben = std::max(1, int(ancho / renglon));
  const int paso = std::max(1, int(std::ceil(double(c.n) / caben)));
  QList<QRectF> areas;
  for (QChart* grafico : {individuos, rangos}) {
    if (auto* eje = qobject_cast<QCategoryAxis*>(grafico->axes(Qt::Horizontal).value(0)))
      EtiquetarPuntos(eje, c, paso);
    areas.append(AreaPropia(grafico));
  }
  // Each chart keeps its own height; both take the narrower span across.
  const double izquierda = std::max(areas[0].left(), areas[1].left());
  const double derecha = std::min(areas[0].right(), areas[1].right());
  if (derecha <= izquierda) return;
  individuos->setPlotArea(
      QRectF(izquierda, areas[0].top(), derecha - izquierda, areas[0].height()));
  rangos->setPlotArea(QRectF(izquierda, areas[1].top(), derecha - izquierda, areas[1].height()));
}
