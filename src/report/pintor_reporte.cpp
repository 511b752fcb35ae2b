/*
 * Paints an already laid-out report, page by page, onto a paged device. The pages arrive as lists
 * of blocks (day titles, rows or slices of rows, day totals, the summary, the legend). Measures
 * and the rows' pre-broken lines come in from outside. Pintar paints a range of those pages with
 * the header and footer. It then hands each block to PintarBloque, which dispatches on its type
 * and keeps the row counter used for striping. Progress is reported once a page, and a false
 * answer stops the painting.
 */
#include "report/pintor_reporte.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace reporte {

namespace {

const QColor kRojo(200, 0, 0);

QString TituloDia(const QDate& fecha) {
  // A row without a date gets its own title instead of a weekday.
  if (!fecha.isValid()) return QStringLiteral("Sin fecha");
  // The report speaks Spanish whatever the station's regional settings: only
  // the decimal separator follows them, as in the sheet.
  QString dia = QLocale(QLocale::Spanish).dayName(fecha.dayOfWeek());
  // Day names come lowercase, so a Monday gives "(Lunes)".
  if (!dia.isEmpty()) dia[0] = dia[0].toUpper();
  return QStringLiteral("Fecha: %1 (%2)").arg(fecha.toString(QStringLiteral("dd/MM/yyyy")), dia);
}

}  // namespace

Pintor::Pintor(const ContenidoReporte& r, QPagedPaintDevice& d, const Medidas& m,
               const std::vector<Lineas>& lineas, TextosFormados& textos, TextosFormados& marcados)
    : r_(r),
      d_(d),
      m_(m),
      lineas_(lineas),
      textos_(textos),
      marcados_(marcados),
      medida_(m.cuerpo, &d) {}

// Paints pages desde up to hasta, exclusive; page numbers still count from the whole list, so a
// slice keeps "Página n de total".
bool Pintor::Pintar(const std::vector<std::vector<Bloque>>& paginas, int desde, int hasta,
                    const std::function<bool(qint64)>& avanzar) {
  QPainter p;
  if (!p.begin(&d_)) return false;
  qint64 pintadas = 0;
  for (int i = desde; i < hasta; ++i) {
    // A new page between pages only, never before the first, which the device already holds.
    if (i > desde) d_.newPage();
    Cabecera(p, i + 1, static_cast<int>(paginas.size()));
    double y = m_.altoCabecera;
    int fila = 0;
    for (const Bloque& b : paginas[i]) {
      PintarBloque(p, b, y, fila);
      // A row split across pages is counted once, on the page where its last line falls.
      if (b.tipo == Bloque::Tipo::Fila && b.hasta == LineasDe(lineas_[b.fila])) ++pintadas;
      y += b.alto;
    }
    // avanzar gets the running count of rows finished in this call, once a page.
    if (!avanzar(pintadas)) {
      // A print job is withdrawn before it reaches the printer.
      if (auto* impresora = dynamic_cast<QPrinter*>(&d_)) impresora->abort();
      p.end();
      return false;
    }
  }
  p.end();
  return true;
}

// One line in its box: a text too long for it is drawn smaller, never cut.
void Pintor::Texto(QPainter& p, const QFont& fuente, const QRectF& caja, int alineacion,
                   const QString& texto) {
  QFont ajustada = fuente;
  // Shrinks by 10% a step until it fits or reaches the 5-point floor: 10 pt becomes 9, then 8.1,
  // then 7.29.
  while (ajustada.pointSizeF() > 5 &&
         QFontMetricsF(ajustada, &d_).horizontalAdvance(texto) > caja.width())
    ajustada.setPointSizeF(std::max(5.0, ajustada.pointSizeF() * 0.9));
  p.setFont(ajustada);
  // At the floor a text still too wide overflows its box rather than being cut.
  p.drawText(caja, alineacion | Qt::TextSingleLine | Qt::TextDontClip, texto);
}

void Pintor::Cabecera(QPainter& p, int pagina, int paginas) {
  const double tituloAlto = QFontMetricsF(m_.titulo, &d_).lineSpacing();
  p.setPen(Qt::black);
  // The top band is split 30/40/30% of the width: company, title and print stamp.
  Texto(p, m_.empresa, QRectF(0, 0, m_.ancho * 0.3, tituloAlto), Qt::AlignLeft | Qt::AlignVCenter,
        r_.empresa);
  Texto(p, m_.titulo, QRectF(m_.ancho * 0.3, 0, m_.ancho * 0.4, tituloAlto), Qt::AlignCenter,
        r_.titulo);
  Texto(
      p, m_.pequena, QRectF(m_.ancho * 0.7, 0, m_.ancho * 0.3, tituloAlto),
      Qt::AlignRight | Qt::AlignVCenter,
      QStringLiteral("Impreso el %1").arg(r_.impreso.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
  // The selection may be a long formula: it wraps.
  const double seleccionAlto = m_.altoSeleccion;
  p.setFont(Fuente(9));
  // Placed 1 mm under the title band, at the fixed height altoSeleccion.
  p.drawText(QRectF(0, tituloAlto + m_.mm, m_.ancho, seleccionAlto),
             Qt::AlignCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere, r_.seleccion);
  const double y = tituloAlto + seleccionAlto + 3 * m_.mm;
  p.fillRect(QRectF(0, y, m_.ancho, m_.altoEncabezados), QColor(225, 225, 225));
  p.setFont(m_.negrita);
  const double linea = QFontMetricsF(m_.negrita, &d_).lineSpacing();
  for (int c = 0; c < kColumnasReporte; ++c) {
    const int alineacion = ColumnasReporte()[c].numero ? Qt::AlignRight : Qt::AlignLeft;
    for (int k = 0; k < m_.encabezados[c].size(); ++k)
      p.drawText(QRectF(m_.x[c], y + m_.relleno + k * linea, m_.w[c], linea),
                 alineacion | Qt::AlignVCenter, m_.encabezados[c][k]);
  }
  // The footer's rule sits 1 mm into the footer's height, and its texts share the rest.
  const double pie = m_.alto - m_.altoPie + m_.mm;
  p.setPen(QPen(Qt::black, 0.2 * m_.mm));
  p.drawLine(QPointF(0, pie), QPointF(m_.ancho, pie));
  const double alto = m_.altoPie - m_.mm;
  // The trail's head on every page: a page that travels alone still says
  // where the trail stood when it was printed.
  const double anchoRegistro = r_.registro.isEmpty() ? 0 : m_.ancho * 0.35;
  const double anchoPagina = m_.ancho * 0.2;
  // Page number 20%, trail head 35% only when there is one; with no head the left text gets 80%.
  const double anchoIzquierdo = m_.ancho - anchoRegistro - anchoPagina;
  const QString pieIzquierdo = r_.titulo + QStringLiteral(" · ") + r_.seleccion;
  const bool cabe =
      QFontMetricsF(m_.pequena, &d_).horizontalAdvance(pieIzquierdo) <= anchoIzquierdo;
  Texto(p, m_.pequena, QRectF(0, pie, anchoIzquierdo, alto), Qt::AlignLeft | Qt::AlignVCenter,
        cabe ? pieIzquierdo : r_.titulo);
  if (!r_.registro.isEmpty())
    Texto(p, m_.pequena, QRectF(anchoIzquierdo, pie, anchoRegistro, alto), Qt::AlignCenter,
          r_.registro);
  Texto(p, m_.pequena, QRectF(m_.ancho - anchoPagina, pie, anchoPagina, alto),
        Qt::AlignRight | Qt::AlignVCenter,
        QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas));
}

void Pintor::PintarBloque(QPainter& p, const Bloque& b, double y, int& fila) {
  p.setPen(Qt::black);
  switch (b.tipo) {
    case Bloque::Tipo::Aviso:
      Texto(p, Fuente(10, true), QRectF(0, y, m_.ancho, b.alto), Qt::AlignCenter, r_.sinAnalisis);
      return;
    case Bloque::Tipo::Dia: {
      QString texto = TituloDia(r_.analisis[b.fila].fecha);
      if (b.sigue) texto += QStringLiteral(" (continúa)");
      Texto(p, Fuente(8.5, true), QRectF(0, y, m_.ancho, b.alto), Qt::AlignLeft | Qt::AlignBottom,
            texto);
      p.setPen(QPen(Qt::black, 0.15 * m_.mm));
      p.drawLine(QPointF(0, y + b.alto), QPointF(m_.ancho, y + b.alto));
      // Each day restarts the stripe count, so its first row is never shaded.
      fila = 0;
      return;
    }
    case Bloque::Tipo::TotalDia: {
      const QDate dia = r_.analisis[b.fila].fecha;
      int cuantos = 0;
      // Counts back from this block's row over the contiguous rows of the same day; the block is
      // expected at the day's last row.
      for (int i = b.fila; i >= 0 && r_.analisis[i].fecha == dia; --i) ++cuantos;
      int fuera = 0;
      for (int i = b.fila; i >= 0 && r_.analisis[i].fecha == dia; --i)
        fuera += r_.analisis[i].Fuera() ? 1 : 0;
      QString texto = QStringLiteral("Análisis del día: %1").arg(cuantos);
      // Out-of-specification counts appear only when limits were applied to the report.
      if (r_.juzgado) texto += QStringLiteral(" · fuera de especificación: %1").arg(fuera);
      Texto(p, m_.negrita, QRectF(0, y, m_.ancho, b.alto), Qt::AlignRight | Qt::AlignVCenter,
            texto);
      return;
    }
    case Bloque::Tipo::Fila:
      // The current count is this row's place in its day, then the count moves on.
      Fila(p, b, y, fila++);
      return;
    case Bloque::Tipo::Resumen:
      Resumen(p, y + 3 * m_.mm);
      return;
    case Bloque::Tipo::Leyenda:
      Leyenda(p, y + 3 * m_.mm);
      return;
  }
}

void Pintor::Fila(QPainter& p, const Bloque& b, double y, int orden) {
  // Every second row of a day is shaded: places 1, 3, 5…
  if (orden % 2 == 1) p.fillRect(QRectF(0, y, m_.ancho, b.alto), QColor(242, 242, 242));
  p.setFont(m_.cuerpo);
  p.setPen(Qt::black);
  // Texts drawn at a point: a row's cells are already broken into lines
  // that fit, and this is most of the report's painting.
  const double base = y + m_.relleno + medida_.ascent() + (m_.linea - medida_.height()) / 2;
  const Lineas& lineas = lineas_[b.fila];
  const AnalisisReporte& analisis = r_.analisis[b.fila];
  const auto celdas = [&](TextosFormados& textos, bool fuera) {
    for (int c = 0; c < kColumnasReporte; ++c) {
      if ((analisis.veredictos[c] == Veredicto::Fuera) != fuera) continue;
      const bool derecha = ColumnasReporte()[c].numero;
      const std::vector<LineaFormada>& celda = *lineas[c];
      // Paints only this block's slice of lines; a cell with fewer lines simply stops early.
      for (int k = b.desde; k < b.hasta && k < static_cast<int>(celda.size()); ++k) {
        const LineaFormada& linea = celda[k];
        // Numeric columns are right-aligned using each line's measured width.
        const double x = derecha ? m_.x[c] + m_.w[c] - linea.ancho : m_.x[c];
        textos.Dibujar(p, linea, QPointF(x, base + (k - b.desde) * m_.linea));
      }
    }
  };
  celdas(textos_, false);
  // The values out of their limits after the rest, in red and bold with
  // their marks: the font and the pen change once a row, not per cell.
  if (!analisis.Fuera()) return;
  p.setPen(kRojo);
  celdas(marcados_, true);
  p.setPen(Qt::black);
}

void Pintor::Leyenda(QPainter& p, double y) {
  // Each legend line is one report line plus padding above and below.
  const double alto = m_.linea + 2 * m_.relleno;
  p.setPen(kRojo);
  Texto(p, m_.negrita, QRectF(0, y, m_.ancho, alto), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Valores en rojo y negrita: fuera de especificación"));
  p.setPen(Qt::black);
  Texto(p, m_.cuerpo, QRectF(0, y + alto, m_.ancho, alto), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("▲ por encima del máximo · ▼ por debajo del mínimo · según los límites "
                       "del tipo de harina vigentes en la fecha de cada análisis; un valor en "
                       "la banda de aviso cumple la especificación."));
}

void Pintor::Resumen(QPainter& p, double y) {
  const std::vector<ResumenColumna> resumen = Resumir(r_.analisis);
  int dias = 0;
  // A day is counted wherever the date differs from the previous row's: dates A, A, B give 2.
  for (std::size_t i = 0; i < r_.analisis.size(); ++i)
    if (i == 0 || r_.analisis[i].fecha != r_.analisis[i - 1].fecha) ++dias;
  const double alto = m_.linea + 2 * m_.relleno;
  Texto(p, Fuente(8.5, true), QRectF(0, y, m_.ancho, alto), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Resumen: %1 análisis en %2 %3")
            .arg(r_.analisis.size())
            .arg(dias)
            .arg(dias == 1 ? QStringLiteral("día") : QStringLiteral("días")));
  y += alto;
  const double anchoNombre = reporte::AnchoNombreResumen(m_);
  const double anchoCifra = reporte::AnchoCifraResumen(m_);
  QStringList titulos = {QStringLiteral("Columna"), QStringLiteral("Cantidad"),
                         QStringLiteral("Promedio"), QStringLiteral("Mínimo"),
                         QStringLiteral("Máximo")};
  if (r_.juzgado) titulos << QStringLiteral("Fuera de esp.") << QStringLiteral("% conformes");
  const auto renglon = [&](const QStringList& textos, const QFont& fuente) {
    for (int k = 0; k < textos.size(); ++k) {
      // Column 0 holds the name; column k starts at anchoNombre plus k−1 figure widths.
      const double x = k == 0 ? 0 : anchoNombre + (k - 1) * anchoCifra;
      // Figure cells end 1 mm short of their column, leaving a gap before the next.
      Texto(p, fuente, QRectF(x, y, k == 0 ? anchoNombre : anchoCifra - m_.mm, alto),
            (k == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, textos[k]);
    }
    y += alto;
  };
  // The grey band spans only the columns shown, five or seven.
  p.fillRect(QRectF(0, y, anchoNombre + (titulos.size() - 1) * anchoCifra, alto),
             QColor(225, 225, 225));
  renglon(titulos, m_.negrita);
  for (const ResumenColumna& c : resumen) {
    const bool hay = c.cantidad > 0;
    QStringList cifras = {ColumnasReporte()[c.columna].titulo, QString::number(c.cantidad),
                          hay ? Cifra(c.Promedio(), std::min(3, c.decimales + 1)) : QString(),
                          hay ? Cifra(c.minimo, c.decimales) : QString(),
                          hay ? Cifra(c.maximo, c.decimales) : QString()};
    // The share is of the judged values: none judged, none to give.
    if (r_.juzgado)
      cifras << (c.juzgados > 0 ? QString::number(c.fuera) : QString())
             << (c.juzgados > 0 ? Cifra(c.Conformes(), 1) + QStringLiteral(" %") : QString());
    renglon(cifras, m_.cuerpo);
  }
}

}  // namespace reporte
