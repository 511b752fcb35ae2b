/*
 * Gathers the data of a control chart for one field and type, and lays it out on a page.
 * LeerGrafico reads the control points and the limit rows in force, and computes the control
 * statistics into a DatosGrafico. SubtituloGrafico, FigurasGrafico and ReglasGrafico turn that
 * data into texts. PintarGrafico paints a landscape A4 page: title and subtitle on top, the
 * individuals and ranges charts stacked in the left 72%, and the figures, notes and rules down the
 * right.
 */
#include "report/grafico_control.h"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "analisis/lector_limites.h"
#include "report/trazado_control.h"
#include "services/conexion.h"
#include "services/regional.h"

namespace {

QString Dia(const QDate& fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// The specification rows are the distinct limit rows in force on the days of points that have a
// value; contains() keeps a row that applies on many days from being listed twice.
DatosGrafico LeerGrafico(Conexion& conexion, const PedidoControl& pedido) {
  DatosGrafico datos;
  datos.pedido = pedido;
  datos.columna = CampoPorNombre(pedido.campo);
  const QList<PuntoControl> puntos = LeerControl(conexion, pedido);
  const QList<Limite> limites = LeerLimites(conexion);
  const auto tomar = [&](const QDate& dia) {
    const std::optional<Limite> fila =
        LimiteVigente(limites, pedido.seleccion.tipo.trimmed(), pedido.campo, dia);
    if (fila && !datos.especificaciones.contains(*fila)) datos.especificaciones.append(*fila);
  };
  for (const PuntoControl& punto : puntos)
    if (punto.valor) tomar(punto.fecha);
  // This fallback applies only when no point was read at all. It takes the row for the end of the
  // range, else the requested day, else today when that day is invalid.
  if (datos.especificaciones.isEmpty() && puntos.isEmpty()) {
    const QDate dia =
        pedido.ConRango() ? pedido.seleccion.hasta.value_or(pedido.Dia()) : pedido.Dia();
    tomar(dia.isValid() ? dia : QDate::currentDate());
  }
  datos.control = CalcularControl(puntos, datos.especificaciones);
  return datos;
}

// Reads as "column (unit) · type · when". Example: 60 found with no bounds and 60 asked for gives
// "últimos 60 análisis hasta el 15/03/2004"; 12 found gives "12 análisis hasta el 15/03/2004".
QString SubtituloGrafico(const DatosGrafico& datos) {
  QString columna = datos.columna ? datos.columna->tituloReporte : datos.pedido.campo;
  if (datos.columna && !datos.columna->unidad.isEmpty())
    columna += QStringLiteral(" (%1)").arg(datos.columna->unidad);
  const PedidoControl& p = datos.pedido;
  const Seleccion& s = p.seleccion;
  const int n = datos.control.n;
  // The count is of the analyses found: the last 60 asked for may be fewer.
  QString cuando =
      n == 0 ? QStringLiteral("ningún análisis") : QStringLiteral("%1 análisis").arg(n);
  if (s.desde && s.hasta)
    cuando += QStringLiteral(" del %1 al %2").arg(Dia(*s.desde), Dia(*s.hasta));
  else if (s.desde)
    cuando += QStringLiteral(" desde el %1").arg(Dia(*s.desde));
  else if (s.hasta)
    cuando += QStringLiteral(" hasta el %1").arg(Dia(*s.hasta));
  else if (n > 0 && n >= p.ultimos)
    cuando = QStringLiteral("últimos %1 análisis hasta el %2").arg(n).arg(Dia(p.Dia()));
  else
    cuando += QStringLiteral(" hasta el %1").arg(Dia(p.Dia()));
  return QStringLiteral("%1 · %2 · %3").arg(columna, s.tipo.trimmed(), cuando);
}

// Values are written with two decimals and the given separator. LC repeats the mean. A dash stands
// in for a value when there are no analyses or no limits, and Cp and Cpk are listed only when
// computed.
QList<QPair<QString, QString>> FigurasGrafico(const DatosGrafico& datos, const QString& separador) {
  const Control& c = datos.control;
  const auto numero = [&](double valor) { return TextoDeCota(valor, 2, separador); };
  const QString sinDato = QStringLiteral("—");
  QList<QPair<QString, QString>> figuras;
  figuras.append({QStringLiteral("n"), QString::number(c.n)});
  figuras.append({QStringLiteral("Media"), c.n > 0 ? numero(c.media) : sinDato});
  figuras.append({QStringLiteral("Desvío estándar"), c.conLimites ? numero(c.desvio) : sinDato});
  figuras.append({QStringLiteral("LC"), c.n > 0 ? numero(c.media) : sinDato});
  figuras.append({QStringLiteral("LCS"), c.conLimites ? numero(c.lcs) : sinDato});
  figuras.append({QStringLiteral("LCI"), c.conLimites ? numero(c.lci) : sinDato});
  if (c.cp) figuras.append({QStringLiteral("Cp"), numero(*c.cp)});
  if (c.cpk) figuras.append({QStringLiteral("Cpk"), numero(*c.cpk)});
  return figuras;
}

// The list is never empty: with no violations it says either that no rule was broken or that
// limits need two valued analyses.
QStringList ReglasGrafico(const DatosGrafico& datos) {
  QStringList reglas;
  for (const Violacion& v : datos.control.violaciones)
    reglas.append(DescribirViolacion(datos.control, v));
  if (reglas.isEmpty()) {
    if (datos.control.conLimites)
      reglas.append(QStringLiteral("Ninguna regla de control rota."));
    else
      reglas.append(
          QStringLiteral("Hacen falta al menos dos análisis con valor para los límites."));
  }
  return reglas;
}

QPageLayout PaginaGrafico() {
  // A4 landscape with 12 mm margins on every side.
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                     QPageLayout::Millimeter);
}

void PintarGrafico(const DatosGrafico& datos, QPagedPaintDevice& destino) {
  QPainter pintor(&destino);
  // Laid out in pixels of a screen (96 to the inch), whatever the device's
  // resolution, with every text sized in pixels (Letra).
  const double escala = destino.logicalDpiX() / 96.0;
  // Example: a 600 dpi printer gives a scale of 6.25, and ancho and alto come out in those 96-dpi
  // units.
  pintor.scale(escala, escala);
  const double ancho = pintor.viewport().width() / escala;
  const double alto = pintor.viewport().height() / escala;
  const QFont texto = LetraGrafico();
  // One renglon, 1.2 times the font height, is the unit of all vertical spacing below.
  const double renglon = QFontMetricsF(texto).height() * 1.2;

  pintor.setFont(LetraGrafico(1.4, true));
  pintor.drawText(QRectF(0, 0, ancho, 2 * renglon), Qt::AlignLeft | Qt::AlignVCenter,
                  QStringLiteral("Gráfico de control"));
  pintor.setFont(texto);
  pintor.drawText(QRectF(0, 2 * renglon, ancho, renglon), Qt::AlignLeft | Qt::AlignVCenter,
                  SubtituloGrafico(datos));

  // The charts are painted through a scene of their own, at the size they
  // are laid out for.
  const double anchoGrafico = ancho * 0.72;
  // The 3.5 lines on top hold the two-line title, the one-line subtitle and half a line of space.
  const double arriba = 3.5 * renglon;
  const double altoTotal = alto - arriba;
  QChart* individuos = GraficoIndividuos(datos);
  QChart* rangos = GraficoRangos(datos);
  const QList<std::pair<QChart*, double>> graficos = {{individuos, altoTotal * 0.5},
                                                      {rangos, altoTotal * 0.5}};
  // The scenes own the charts and are destroyed at the end of this function, taking the charts
  // with them.
  QGraphicsScene escenas[2];
  for (int i = 0; i < 2; ++i) {
    escenas[i].addItem(graficos[i].first);  // the scene deletes it
    graficos[i].first->resize(anchoGrafico, graficos[i].second);
  }
  // Called only once both charts are in their scenes and sized.
  AjustarGraficos(datos, individuos, rangos);
  double y = arriba;
  for (int i = 0; i < 2; ++i) {
    const double altura = graficos[i].second;
    // Each scene's rectangle at the origin is drawn into its slot, the two slots stacked downwards
    // from arriba.
    escenas[i].render(&pintor, QRectF(0, y, anchoGrafico, altura),
                      QRectF(0, 0, anchoGrafico, altura));
    y += altura;
  }

  const QString separador = regional::SeparadorDecimal();
  // The right column starts one line past the charts and is split into two halves: the name on the
  // left, and the value right-aligned in 80% of the right half.
  const double x = anchoGrafico + renglon;
  const double columna = (ancho - x) / 2;
  double yFigura = arriba;
  for (const auto& [nombre, valor] : FigurasGrafico(datos, separador)) {
    pintor.drawText(QRectF(x, yFigura, columna, renglon), Qt::AlignLeft | Qt::AlignVCenter, nombre);
    pintor.drawText(QRectF(x + columna, yFigura, columna * 0.8, renglon),
                    Qt::AlignRight | Qt::AlignVCenter, valor);
    yFigura += renglon;
  }
  QRectF usado;
  QStringList notas;
  if (const QString capacidad = DescribirCapacidad(datos.control, separador); !capacidad.isEmpty())
    notas << capacidad;
  for (const Limite& fila : datos.especificaciones) notas << DescribirLimite(fila, separador);
  for (const QString& nota : notas) {
    yFigura += renglon / 2;
    // A note may wrap over at most six lines of box; the height actually used is what advances
    // yFigura.
    pintor.drawText(QRectF(x, yFigura, ancho - x, 6 * renglon), Qt::TextWordWrap, nota, &usado);
    yFigura += usado.height();
  }
  yFigura += renglon;
  pintor.setFont(LetraGrafico(1, true));
  pintor.drawText(QRectF(x, yFigura, ancho - x, renglon), Qt::AlignLeft, QStringLiteral("Reglas"));
  pintor.setFont(texto);
  yFigura += renglon;
  const QStringList reglas = ReglasGrafico(datos);
  for (int i = 0; i < reglas.size(); ++i) {
    // The window lists every rule; the page those that fit, and how many more.
    if (yFigura + 3 * renglon > alto && i + 1 < reglas.size()) {
      pintor.drawText(QRectF(x, yFigura, ancho - x, renglon), Qt::AlignLeft,
                      QStringLiteral("(y %1 más)").arg(reglas.size() - i));
      break;
    }
    pintor.drawText(QRectF(x, yFigura, ancho - x, alto - yFigura), Qt::TextWordWrap, reglas[i],
                    &usado);
    yFigura += usado.height() + renglon / 4;
  }
}
