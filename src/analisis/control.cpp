/*
 * Computes an individuals and moving-range chart through steps that must run in order.
 * CalcularControl first filters the points and splits them into specification stretches. It then
 * sets the mean, the moving ranges and the limits. Only after that does it search for rule breaks
 * and compute capability over the last stretch, and both of those read figures the earlier steps
 * left in the same Control. The remaining functions only read a finished Control, either to mark
 * points and ranges or to word the messages.
 */
#include "analisis/control.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The constants of the individuals chart: d2 for a range of two, 3/d2 and D4.
constexpr double kD2 = 1.128;
// This is 3/d2 rounded, so media ± 2.66·MRbar is media ± 3 sigma. With MRbar 1.5, 2.66 × 1.5 =
// 3.99 and 3 × 1.5 / 1.128 ≈ 3.99.
constexpr double kLimiteIndividuos = 2.66;
constexpr double kLimiteRango = 3.267;

// +1 above the centre beyond k sigma, -1 below it, 0 within.
int Lado(const Control& c, double valor, double k) {
  if (valor > c.media + k * c.sigma) return 1;
  if (valor < c.media - k * c.sigma) return -1;
  return 0;
}

// Whether at least `cuantos` of the `ventana` points ending at i lie beyond k
// sigma on the side of point i, itself among them.
bool Patron(const Control& c, int i, int ventana, int cuantos, double k, int& lado) {
  if (i + 1 < ventana) return false;
  lado = Lado(c, c.puntos[i].valor.value(), k);
  // Only a point that is itself beyond k sigma can complete a pattern. Take 2 of 3 with points 4
  // and 6 beyond +2 sigma: point 5 is within, so nothing is filed at i = 5, and the break is filed
  // at i = 6.
  if (lado == 0) return false;
  int mas = 0;
  for (int j = i - ventana + 1; j <= i; ++j)
    if (Lado(c, c.puntos[j].valor.value(), k) == lado) ++mas;
  return mas >= cuantos;
}

void BuscarViolaciones(Control& c) {
  // Without variation there is no sigma to measure against: no rule applies.
  if (!c.conLimites || c.sigma <= 0) return;
  // Each point is checked in turn, and its rules always in the same order, which keeps violaciones
  // sorted by point and then by rule. One point can carry several entries.
  for (int i = 0; i < c.n; ++i) {
    const double x = c.puntos[i].valor.value();
    if (x > c.lcs || x < c.lci) c.violaciones.append({i, Regla::FueraDeLimite, x > c.lcs});
    int lado = 0;
    if (Patron(c, i, 3, 2, 2, lado)) c.violaciones.append({i, Regla::DosDeTres, lado > 0});
    if (Patron(c, i, 5, 4, 1, lado)) c.violaciones.append({i, Regla::CuatroDeCinco, lado > 0});
    // Covers the eight points ending at i. Point i sets the side, and the loop checks the seven
    // before it; a point exactly on the mean breaks the run.
    if (i >= 7) {
      const int primero = Lado(c, x, 0);
      bool seguidos = primero != 0;
      for (int j = i - 7; j < i && seguidos; ++j)
        seguidos = Lado(c, c.puntos[j].valor.value(), 0) == primero;
      if (seguidos) c.violaciones.append({i, Regla::OchoSeguidos, primero > 0});
    }
    // rangos[i - 1] is the range between points i - 1 and i, so its break is filed under point i.
    // It is always marked as above, because this chart has only an upper limit.
    if (i > 0 && c.rangos[i - 1] > c.lcsRango)
      c.violaciones.append({i, Regla::RangoFueraDeLimite, true});
  }
}

// The row a point is under: the latest vigente_desde on or before its day; of
// two rows of the same date, the first given (as LimiteVigente).
const Limite* FilaDelDia(const QList<Limite>& especificacion, const QDate& dia) {
  const Limite* elegida = nullptr;
  for (const Limite& fila : especificacion) {
    if (!fila.vigenteDesde.isValid() || !dia.isValid() || fila.vigenteDesde > dia) continue;
    if (!elegida || fila.vigenteDesde > elegida->vigenteDesde) elegida = &fila;
  }
  return elegida;
}

// Rows that only move the lab's warning band keep the customer's bounds: their
// points stay in one stretch, dated from the first of those rows.
void BuscarTramos(Control& c, const QList<Limite>& especificacion) {
  // Consecutive points whose rows give the same minimum and maximum share one stretch. Rows from
  // 01/03 (25 to 30), 10/03 (25 to 30) and 20/03 (26 to 30), with points on 05/03, 12/03 and
  // 22/03, give stretch 0–1 dated 01/03 and stretch 2–2 dated 20/03. Points with no row merge the
  // same way, since two empty optionals compare equal.
  for (int i = 0; i < c.n; ++i) {
    const Limite* fila = FilaDelDia(especificacion, c.puntos[i].fecha);
    TramoEspecificacion tramo{i, i, std::nullopt, std::nullopt, QDate()};
    if (fila) {
      tramo.minimo = fila->minimo;
      tramo.maximo = fila->maximo;
      tramo.vigenteDesde = fila->vigenteDesde;
    }
    if (!c.tramos.isEmpty() && c.tramos.last().minimo == tramo.minimo &&
        c.tramos.last().maximo == tramo.maximo)
      c.tramos.last().ultimo = i;
    else
      c.tramos.append(tramo);
  }
}

// Cp and Cpk over the points of the last stretch, which are every point when
// the customer's bounds never changed. Capability against bounds that did not
// hold for a point would judge that point by another customer's rule.
void CalcularCapacidad(Control& c) {
  if (c.tramos.isEmpty()) return;
  const TramoEspecificacion& tramo = c.tramos.last();
  const int desde = tramo.primero, cuantos = c.n - desde;
  // The last stretch needs both bounds and at least two points; an earlier stretch with bounds is
  // never used in its place.
  if (!tramo.minimo || !tramo.maximo || cuantos < 2) return;
  double suma = 0, sumaRangos = 0;
  for (int i = desde; i < c.n; ++i) {
    suma += *c.puntos[i].valor;
    if (i > desde) sumaRangos += c.rangos[i - 1];
  }
  const double media = suma / cuantos;
  // Points 10, 12 and 11 with bounds 8 to 14 give mean 11, MRbar 1.5 and sigma ≈ 1.330, so Cp = 6
  // / 7.98 ≈ 0.752 and Cpk = 3 / 3.99 ≈ 0.752. Cpk turns negative when the mean falls outside the
  // bounds.
  const double sigma = sumaRangos / (cuantos - 1) / kD2;
  if (sigma <= 0) return;
  c.desdeCapacidad = desde;
  c.sigmaCapacidad = sigma;
  c.cp = (*tramo.maximo - *tramo.minimo) / (6 * sigma);
  c.cpk = std::min(*tramo.maximo - media, media - *tramo.minimo) / (3 * sigma);
}

QString Dia(const QDate& dia) { return dia.toString(QStringLiteral("dd/MM/yyyy")); }

// "el 01/03/2004", "el 01/03/2004 y el 14/03/2004".
QString Dias(const QStringList& dias) {
  QStringList con;
  for (const QString& dia : dias) con << QStringLiteral("el ") + dia;
  if (con.size() < 2) return con.join(QString());
  const QString ultimo = con.takeLast();
  return con.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
}

}  // namespace

Control CalcularControl(const QList<PuntoControl>& puntos, const QList<Limite>& especificacion) {
  Control c;
  for (const PuntoControl& punto : puntos)
    if (punto.valor && std::isfinite(*punto.valor)) c.puntos.append(punto);
  c.n = static_cast<int>(c.puntos.size());
  BuscarTramos(c, especificacion);
  if (c.n == 0) return c;
  double suma = 0;
  for (const PuntoControl& punto : c.puntos) suma += *punto.valor;
  c.media = suma / c.n;
  if (c.n < 2) return c;

  c.conLimites = true;
  double sumaRangos = 0, cuadrados = 0;
  for (int i = 0; i < c.n; ++i) {
    const double x = *c.puntos[i].valor;
    cuadrados += (x - c.media) * (x - c.media);
    if (i > 0) {
      c.rangos.append(std::abs(x - *c.puntos[i - 1].valor));
      sumaRangos += c.rangos.last();
    }
  }
  c.rangoMedio = sumaRangos / (c.n - 1);
  c.lcs = c.media + kLimiteIndividuos * c.rangoMedio;
  c.lci = c.media - kLimiteIndividuos * c.rangoMedio;
  c.lcsRango = kLimiteRango * c.rangoMedio;
  c.sigma = c.rangoMedio / kD2;
  c.desvio = std::sqrt(cuadrados / (c.n - 1));
  // Both steps read figures just set here. The rules need lcs, lci, sigma and rangos, and
  // capability needs rangos and the stretches. Points 10, 12 and 11 give lcs 14.99, lci 7.01,
  // lcsRango ≈ 4.90 and desvio 1.
  BuscarViolaciones(c);
  CalcularCapacidad(c);
  return c;
}

Control CalcularControl(const QList<PuntoControl>& puntos, std::optional<double> minimo,
                        std::optional<double> maximo) {
  Limite fila;
  fila.minimo = minimo;
  fila.maximo = maximo;
  // Dated at year 1, so the row is on or before every valid day; a point with an invalid date
  // still finds no row.
  fila.vigenteDesde = QDate(1, 1, 1);
  return CalcularControl(puntos, QList<Limite>{fila});
}

bool PuntoMarcado(const Control& control, int punto) {
  return std::any_of(
      control.violaciones.begin(), control.violaciones.end(),
      [&](const Violacion& v) { return v.punto == punto && v.regla != Regla::RangoFueraDeLimite; });
}

bool RangoMarcado(const Control& control, int rango) {
  return std::any_of(control.violaciones.begin(), control.violaciones.end(),
                     [&](const Violacion& v) {
                       // Range r lies between points r and r + 1 and is filed under the later one,
                       // so range 0 is filed under point 1.
                       return v.punto == rango + 1 && v.regla == Regla::RangoFueraDeLimite;
                     });
}

QString NombrarPunto(const PuntoControl& punto) {
  const QString dia = punto.fecha.toString(QStringLiteral("dd/MM/yyyy"));
  return punto.horario.isEmpty() ? dia : dia + QLatin1Char(' ') + punto.horario;
}

QString DescribirViolacion(const Control& control, const Violacion& v) {
  const QString lado = v.arriba ? QStringLiteral("por encima") : QStringLiteral("por debajo");
  QString regla;
  switch (v.regla) {
    case Regla::FueraDeLimite:
      regla = v.arriba ? QStringLiteral("fuera del límite de control superior (LCS)")
                       : QStringLiteral("fuera del límite de control inferior (LCI)");
      break;
    case Regla::DosDeTres:
      regla = QStringLiteral("2 de 3 puntos a más de 2 sigma %1 de la media").arg(lado);
      break;
    case Regla::CuatroDeCinco:
      regla = QStringLiteral("4 de 5 puntos a más de 1 sigma %1 de la media").arg(lado);
      break;
    case Regla::OchoSeguidos:
      regla = QStringLiteral("8 puntos seguidos %1 de la media").arg(lado);
      break;
    case Regla::RangoFueraDeLimite:
      regla = QStringLiteral(
          "rango móvil con el análisis anterior fuera de su límite de control superior (LCS)");
      break;
  }
  return NombrarPunto(control.puntos[v.punto]) + QStringLiteral(": ") + regla;
}

QString DescribirCapacidad(const Control& c, const QString& separador) {
  const auto numero = [&](double valor) { return TextoDeCota(valor, 2, separador); };
  const QString sigma =
      QStringLiteral("σ dentro de subgrupos = MR̄/1") + separador + QStringLiteral("128");
  if (c.tramos.size() == 1) {
    if (!c.cp) return {};
    return QStringLiteral("Cp y Cpk con %1 = %2.").arg(sigma, numero(c.sigmaCapacidad));
  }
  if (c.tramos.size() < 2) return {};
  QStringList cambios;
  for (int i = 1; i < c.tramos.size(); ++i) {
    const TramoEspecificacion& tramo = c.tramos[i];
    // Each later stretch is dated by its row. A stretch that no row covers is dated by its first
    // point instead.
    cambios << Dia(tramo.vigenteDesde.isValid() ? tramo.vigenteDesde
                                                : c.puntos[tramo.primero].fecha);
  }
  const QString motivo =
      QStringLiteral(
          "La especificación cambió %1, dentro del período: Cp y Cpk no valen para todo "
          "él.")
          .arg(Dias(cambios));
  const TramoEspecificacion& vigente = c.tramos.last();
  const QString desde = cambios.last();
  const int cuantos = c.n - vigente.primero;
  QString parte;
  // The branches follow CalcularCapacidad's conditions in order: a missing bound, then fewer than
  // two points, then sigma 0, the only cause left.
  if (c.cp)
    parte = QStringLiteral(
                "Cp y Cpk de los %1 análisis desde el %2, bajo la especificación "
                "vigente, con %3 de esos análisis = %4.")
                .arg(cuantos)
                .arg(desde, sigma, numero(c.sigmaCapacidad));
  else if (!vigente.minimo || !vigente.maximo)
    parte = QStringLiteral(
                "La especificación vigente desde el %1 no tiene mínimo y máximo: no hay "
                "Cp ni Cpk para ella.")
                .arg(desde);
  else if (cuantos < 2)
    parte =
        QStringLiteral("Desde el %1 hay un solo análisis: no alcanza para Cp y Cpk.").arg(desde);
  else
    parte = QStringLiteral("Desde el %1 los análisis no varían: no hay Cp ni Cpk.").arg(desde);
  return motivo + QLatin1Char(' ') + parte;
}
