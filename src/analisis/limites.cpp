/*
 * Judges analysis values against quality-limit rows and writes limits and verdicts as the operator
 * reads them. A value finds its row in one of two ways. LimiteVigente and the list Juzgar make a
 * linear pass over the rows. IndiceDeLimites groups rows under a type-and-field key with the
 * latest date first, and LimitesDelDia keeps one row per key for a date and caches lookups by the
 * cells' own spellings. Both ways end in the single-row Juzgar, whose Juicio carries the row and
 * crossed bound that the text functions read.
 */
#include "analisis/limites.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "analisis/columnas.h"
#include "analisis/tipo_harina.h"

namespace {

bool MismoTexto(const QString& a, const QString& b) {
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The same text exactly, told first by its shared storage: the cells ask with
// the column table's own field names and a row's own flour type, time and
// again.
bool Identico(const QString& a, const QString& b) {
  // The pointer test is only a shortcut: when the storage differs, operator== still decides, so
  // equal texts held apart still match.
  return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The decimals of the shortest text that gives the number back.
int Decimales(double valor) {
  // With ten fixed decimals 0.25 gives "0.2500000000", and the zeros are stripped back to the
  // point, leaving 2. 15 gives 0, and digits past the tenth are lost.
  const QString texto = QString::number(valor, 'f', 10);
  const qsizetype punto = texto.indexOf(QLatin1Char('.'));
  qsizetype fin = texto.size();
  while (fin > punto + 1 && texto.at(fin - 1) == QLatin1Char('0')) --fin;
  return int(fin - punto - 1);
}

std::optional<double> Numero(const QString& texto) {
  QString limpio = texto.trimmed();
  if (limpio.isEmpty()) return std::nullopt;
  // Either separator reads the same: "14,5" becomes 14.5.
  limpio.replace(QLatin1Char(','), QLatin1Char('.'));
  bool leido = false;
  const double valor = limpio.toDouble(&leido);
  // NaN and infinities count as no number, so such a cell is never judged.
  if (!leido || !std::isfinite(valor)) return std::nullopt;
  return valor;
}

}  // namespace

std::optional<Limite> LimiteVigente(const QList<Limite>& limites, const QString& tipoHarina,
                                    const QString& campo, const QDate& fecha) {
  const Limite* elegido = nullptr;
  for (const Limite& limite : limites) {
    if (!MismoTipo(limite.tipoHarina, tipoHarina) || !MismoTexto(limite.campo, campo)) continue;
    // An invalid fecha rules out every row, so nothing applies.
    if (!limite.vigenteDesde.isValid() || !fecha.isValid() || limite.vigenteDesde > fecha) continue;
    // Only a strictly later date replaces the choice, so among rows of one date the first in the
    // list stays.
    if (!elegido || limite.vigenteDesde > elegido->vigenteDesde) elegido = &limite;
  }
  if (!elegido) return std::nullopt;
  return *elegido;
}

Juicio Juzgar(const Limite& limite, double valor) {
  // A row without bounds lifts the column's limits from its date on.
  if (!limite.minimo && !limite.maximo && !limite.avisoMinimo && !limite.avisoMaximo) return {};
  // One Juicio, returned in place: a day's load judges hundreds of cells, and
  // each copy of it is a copy of its row.
  Juicio juicio;
  juicio.limite = limite;
  juicio.veredicto = Veredicto::Dentro;
  // Sets verdict, side and bound together, so lado and cota always describe the verdict set.
  const auto cruzar = [&juicio](Veredicto veredicto, Lado lado, double cota) {
    juicio.veredicto = veredicto;
    juicio.lado = lado;
    juicio.cota = cota;
  };
  // Outer bounds are tried before the warning band, and the first crossed decides. With maximo 15
  // and avisoMaximo 14.5, 15.3 is Fuera above 15, while 15 itself is Aviso above 14.5.
  if (limite.maximo && valor > *limite.maximo)
    cruzar(Veredicto::Fuera, Lado::Arriba, *limite.maximo);
  else if (limite.minimo && valor < *limite.minimo)
    cruzar(Veredicto::Fuera, Lado::Abajo, *limite.minimo);
  else if (limite.avisoMaximo && valor > *limite.avisoMaximo)
    cruzar(Veredicto::Aviso, Lado::Arriba, *limite.avisoMaximo);
  else if (limite.avisoMinimo && valor < *limite.avisoMinimo)
    cruzar(Veredicto::Aviso, Lado::Abajo, *limite.avisoMinimo);
  return juicio;
}

Juicio Juzgar(const QList<Limite>& limites, const QString& tipoHarina, const QString& campo,
              const QDate& fecha, const QString& valor) {
  // The text is read first, so an unreadable cell costs no pass over the rows.
  const std::optional<double> numero = Numero(valor);
  if (!numero) return {};
  const std::optional<Limite> limite = LimiteVigente(limites, tipoHarina, campo, fecha);
  if (!limite) return {};
  return Juzgar(*limite, *numero);
}

namespace {

QString ClaveDeLimite(const QString& tipoHarina, const QString& campo) {
  // " SEMOLÍN " with "humedad" and "semolín" with "HUMEDAD " give one key, since both parts are
  // trimmed and case is folded or raised.
  return ClaveDeTipo(tipoHarina) + QLatin1Char('\n') + campo.trimmed().toUpper();
}

}  // namespace

IndiceDeLimites::IndiceDeLimites(const QList<Limite>& limites) {
  // Rows without a valid date are left out, as LimiteVigente skips them too.
  for (const Limite& limite : limites)
    if (limite.vigenteDesde.isValid())
      porClave_[ClaveDeLimite(limite.tipoHarina, limite.campo)].append(limite);
  // Of two rows of the same date, the first read holds (as LimiteVigente).
  for (QList<Limite>& filas : porClave_)
    std::stable_sort(filas.begin(), filas.end(), [](const Limite& a, const Limite& b) {
      // Latest first, so LimitesDelDia can stop at the first row not after its date.
      return a.vigenteDesde > b.vigenteDesde;
    });
}

// Builds and discards an index for this one date.
LimitesDelDia::LimitesDelDia(const QList<Limite>& limites, const QDate& fecha)
    : LimitesDelDia(IndiceDeLimites(limites), fecha) {}

LimitesDelDia::LimitesDelDia(const IndiceDeLimites& indice, const QDate& fecha) {
  // An invalid date leaves vigentes_ empty, so every verdict is SinJuicio.
  if (!fecha.isValid()) return;
  for (auto filas = indice.porClave_.cbegin(); filas != indice.porClave_.cend(); ++filas) {
    for (const Limite& limite : *filas) {
      // A key whose every row is later than fecha gets no entry.
      if (limite.vigenteDesde > fecha) continue;
      vigentes_.insert(filas.key(), limite);
      break;
    }
  }
}

// Looks in the cache by the caller's exact texts, type then field, and only on a miss builds the
// folded key and asks the hash. Every answer, null included, is cached, so a pair without a row is
// not sought again. Differently spelled types take separate entries that point to the same row.
const Limite* LimitesDelDia::Vigente(const QString& tipoHarina, const QString& campo) const {
  auto delTipo = std::find_if(hallados_.begin(), hallados_.end(), [&](const HalladosDelTipo& h) {
    return Identico(h.tipo, tipoHarina);
  });
  if (delTipo == hallados_.end()) {
    hallados_.append({tipoHarina, {}});
    // The iterator is taken again after the append, since appending can move the list's elements.
    delTipo = std::prev(hallados_.end());
  }
  for (const Hallado& hallado : std::as_const(delTipo->campos))
    if (Identico(hallado.campo, campo)) return hallado.limite;
  const auto limite = vigentes_.constFind(ClaveDeLimite(tipoHarina, campo));
  // The pointer addresses the row held in vigentes_, which only the constructor fills.
  const Limite* vigente = limite == vigentes_.cend() ? nullptr : &*limite;
  delTipo->campos.append({campo, vigente});
  return vigente;
}

Juicio LimitesDelDia::Juzgar(const QString& tipoHarina, const QString& campo,
                             const QString& valor) const {
  // An empty day does not even read the text.
  if (vigentes_.isEmpty()) return {};
  const std::optional<double> numero = Numero(valor);
  if (!numero) return {};
  return Juzgar(tipoHarina, campo, *numero);
}

Juicio LimitesDelDia::Juzgar(const QString& tipoHarina, const QString& campo, double valor) const {
  // A number already read may be NaN or infinite; it is SinJuicio like unreadable text.
  if (!std::isfinite(valor)) return {};
  const Limite* limite = Vigente(tipoHarina, campo);
  if (!limite) return {};
  // The global name is needed: inside the class, Juzgar finds only the member overloads.
  return ::Juzgar(*limite, valor);
}

QString Marca(Lado lado) {
  switch (lado) {
    case Lado::Arriba:
      return QStringLiteral("▲");
    case Lado::Abajo:
      return QStringLiteral("▼");
    case Lado::Ninguno:
      break;
  }
  return {};
}

QString TextoDeCota(double valor, int decimales, const QString& separador) {
  // 15 with one decimal and "," gives "15,0".
  QString texto = QString::number(valor, 'f', decimales);
  texto.replace(QLatin1Char('.'), separador);
  return texto;
}

namespace {

// The decimals every number of a row shows: those of its most precise one.
int DecimalesDeFila(const Limite& limite) {
  // Starts at zero, so a row without bounds shows whole numbers. Maximo 15 with avisoMaximo 14.5
  // gives 1, shown as "15,0" and "14,5".
  int decimales = 0;
  for (const auto& cota : {limite.minimo, limite.maximo, limite.avisoMinimo, limite.avisoMaximo})
    if (cota) decimales = std::max(decimales, Decimales(*cota));
  return decimales;
}

}  // namespace

QString DescribirLimite(const Limite& limite, const QString& separador) {
  const int decimales = DecimalesDeFila(limite);
  const auto numero = [&](double valor) { return TextoDeCota(valor, decimales, separador); };
  QStringList partes;
  if (limite.minimo) partes << QStringLiteral("mín. ") + numero(*limite.minimo);
  if (limite.maximo) partes << QStringLiteral("máx. ") + numero(*limite.maximo);
  if (limite.avisoMinimo) partes << QStringLiteral("aviso < ") + numero(*limite.avisoMinimo);
  if (limite.avisoMaximo) partes << QStringLiteral("aviso > ") + numero(*limite.avisoMaximo);
  // The date always closes the text, even for a row without bounds.
  partes << QStringLiteral("vigente desde ") +
                limite.vigenteDesde.toString(QStringLiteral("dd/MM/yyyy"));
  const ColumnaAnalisis* columna = CampoPorNombre(limite.campo.trimmed());
  // The column's own name is used when the field is known, else the stored text, trimmed.
  const QString nombre = columna ? NombreColumna(*columna) : limite.campo.trimmed();
  return QStringLiteral("%1 · %2: %3")
      .arg(limite.tipoHarina.trimmed(), nombre, partes.join(QStringLiteral(" · ")));
}

QString DescribirJuicio(const Juicio& juicio, const QString& separador) {
  if (juicio.veredicto == Veredicto::SinJuicio || !juicio.limite) return {};
  QString veredicto;
  switch (juicio.veredicto) {
    case Veredicto::Fuera:
      veredicto = QStringLiteral("Fuera de especificación ") + Marca(juicio.lado);
      break;
    case Veredicto::Aviso:
      veredicto = QStringLiteral("Aviso: fuera de la banda de aviso ") + Marca(juicio.lado);
      break;
    // Only Dentro reaches here, since SinJuicio returned above.
    default:
      veredicto = QStringLiteral("Dentro de especificación");
      break;
  }
  return veredicto + QLatin1Char('\n') + DescribirLimite(*juicio.limite, separador);
}

QString LineaFuera(const Juicio& juicio, const QString& columna, const QString& valor,
                   const QString& separador) {
  if (juicio.veredicto != Veredicto::Fuera || !juicio.limite) return {};
  // The bound is written with the row's decimals, whatever decimals the cell's value has.
  return QStringLiteral("%1 %2 fuera de especificación (%3) para %4")
      .arg(columna, valor.trimmed(), CotaCruzada(juicio, separador),
           juicio.limite->tipoHarina.trimmed());
}

QString CotaCruzada(const Juicio& juicio, const QString& separador) {
  // Lado is Ninguno for Dentro and SinJuicio, so only a crossed bound is written.
  if (juicio.lado == Lado::Ninguno || !juicio.limite) return {};
  return (juicio.lado == Lado::Arriba ? QStringLiteral("máx. ") : QStringLiteral("mín. ")) +
         TextoDeCota(juicio.cota, DecimalesDeFila(*juicio.limite), separador);
}

QString DescribirCotas(const Limite& limite, const QString& separador) {
  const int decimales = DecimalesDeFila(limite);
  const auto numero = [&](double valor) { return TextoDeCota(valor, decimales, separador); };
  if (limite.minimo && limite.maximo)
    return numero(*limite.minimo) + QStringLiteral(" – ") + numero(*limite.maximo);
  if (limite.maximo) return QStringLiteral("máx. ") + numero(*limite.maximo);
  if (limite.minimo) return QStringLiteral("mín. ") + numero(*limite.minimo);
  return {};
}
