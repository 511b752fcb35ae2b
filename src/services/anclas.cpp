#include "services/anclas.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace anclas {

namespace {

const QString kFormatoMomento = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Findings of one kind told one by one; past these, how many more.
constexpr int kMaximoContados = 5;

QString Limpio(const QString& texto) {
  QString limpio = texto;
  for (QChar& c : limpio)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
      c = QLatin1Char(' ');
  return limpio.trimmed();
}

bool EsHex(QStringView texto) {
  return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
  });
}

// The number of the digits at [desde, desde + cuantos); -1 when one is not
// a digit.
int Cifras(QStringView texto, qsizetype desde, qsizetype cuantos) {
  int numero = 0;
  for (qsizetype i = desde; i < desde + cuantos; ++i) {
    const char16_t c = texto[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    numero = numero * 10 + (c - u'0');
  }
  return numero;
}

// "yyyy-MM-dd HH:mm:ss", maybe followed by ".zzz" (the trail writes
// milliseconds, the anchor file does not), as a local date and time; an
// invalid one otherwise. Read by position: a verification reads one per
// anchor, thousands of them, and QDateTime::fromString is slow.
QDateTime LeerMomento(QStringView texto) {
  if (texto.size() < 19 || texto[4] != u'-' || texto[7] != u'-' || texto[10] != u' ' ||
      texto[13] != u':' || texto[16] != u':')
    return {};
  int milesimas = 0;
  if (texto.size() == 23 && texto[19] == u'.')
    milesimas = Cifras(texto, 20, 3);
  else if (texto.size() != 19)
    return {};
  const QDate dia(Cifras(texto, 0, 4), Cifras(texto, 5, 2), Cifras(texto, 8, 2));
  const QTime hora(Cifras(texto, 11, 2), Cifras(texto, 14, 2), Cifras(texto, 17, 2), milesimas);
  if (!dia.isValid() || !hora.isValid() || milesimas < 0) return {};
  return QDateTime(dia, hora);
}

QString MomentoLegible(const QDateTime& momento) {
  return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Whether despues is dated more than the tolerance before antes.
bool Retrocede(const QDateTime& antes, const QDateTime& despues) {
  return antes.isValid() && despues.isValid() && despues.secsTo(antes) > kToleranciaSegundos;
}

// The description's items but the user's, in lower case and in order.
QStringList Identidad(const QString& descripcion) {
  QStringList items;
  for (const QString& item : descripcion.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString limpio = item.trimmed().toLower();
    if (limpio.startsWith(QLatin1String("usuario="))) continue;
    items << limpio;
  }
  return items;
}

}  // namespace

Punto PuntoDe(qint64 fila, const QString& huella) { return {fila, huella.left(kCifras).toLower()}; }

QString FilaAgrupada(qint64 fila) {
  // Grouped always by threes: a locale that leaves four digits ungrouped
  // would print 1234 beside 18.432.
  const QString cifras = QString::number(fila);
  const QString separador = QLocale().groupSeparator();
  QString agrupada;
  for (qsizetype i = 0; i < cifras.size(); ++i) {
    if (i > 0 && (cifras.size() - i) % 3 == 0 && cifras.at(i - 1).isDigit()) agrupada += separador;
    agrupada += cifras.at(i);
  }
  return agrupada;
}

QString TextoCabeza(const Punto& punto) {
  if (punto.Vacio()) return QStringLiteral("Registro de cambios: vacío");
  return QStringLiteral("Registro de cambios: fila %1 · %2")
      .arg(FilaAgrupada(punto.fila), punto.cifras);
}

QString Ancla::Nombre() const {
  const QString cabeza =
      punto.Vacio() ? QStringLiteral("registro vacío")
                    : QStringLiteral("fila %1 · %2").arg(FilaAgrupada(punto.fila), punto.cifras);
  if (!momento.isValid()) return QStringLiteral("la cabeza tecleada (%1)").arg(cabeza);
  return QStringLiteral("el ancla del %1 (%2)").arg(MomentoLegible(momento), cabeza);
}

QString LineaDeAncla(const Ancla& ancla) {
  return QStringList{ancla.momento.toString(kFormatoMomento),
                     QString::number(std::max<qint64>(0, ancla.punto.fila)),
                     ancla.punto.Vacio() ? QStringLiteral("-") : ancla.punto.cifras,
                     Limpio(ancla.motivo), Limpio(ancla.base)}
      .join(QLatin1Char('\t'));
}

std::optional<Ancla> LeerLinea(QStringView linea) {
  while (!linea.isEmpty() && (linea.back() == QLatin1Char('\r') || linea.back() == u'\n'))
    linea.chop(1);
  const QList<QStringView> campos = linea.split(QLatin1Char('\t'));
  if (campos.size() < 5) return std::nullopt;
  Ancla ancla;
  ancla.momento = campos[0].size() == 19 ? LeerMomento(campos[0]) : QDateTime();
  bool numero = false;
  ancla.punto.fila = campos[1].toLongLong(&numero);
  if (!ancla.momento.isValid() || !numero || ancla.punto.fila < 0) return std::nullopt;
  const QStringView cifras = campos[2];
  if (ancla.punto.fila == 0) {
    if (cifras != QLatin1String("-")) return std::nullopt;
  } else {
    if (cifras.size() < 8 || cifras.size() > 64 || !EsHex(cifras)) return std::nullopt;
    ancla.punto.cifras = cifras.toString();
  }
  ancla.motivo = campos[3].toString();
  // The description is the rest: it may hold anything but a tab.
  ancla.base =
      linea.sliced(campos[0].size() + campos[1].size() + campos[2].size() + campos[3].size() + 4)
          .toString();
  return ancla;
}

bool MismaBase(const QString& una, const QString& otra) {
  return Identidad(una) == Identidad(otra);
}

Lectura LeerAnclas(const QByteArray& texto, const QString& base) {
  Lectura lectura;
  const QString todo = QString::fromUtf8(texto);
  int numero = 0;
  for (const QStringView linea : QStringView(todo).split(QLatin1Char('\n'))) {
    ++numero;
    const QStringView limpia = linea.trimmed();
    if (limpia.isEmpty() || limpia.startsWith(QLatin1Char('#'))) continue;
    std::optional<Ancla> ancla = LeerLinea(linea);
    if (!ancla) {
      ++lectura.ilegibles;
      continue;
    }
    if (!MismaBase(ancla->base, base)) continue;
    ancla->linea = numero;
    lectura.anclas.append(std::move(*ancla));
  }
  return lectura;
}

std::optional<Punto> LeerCabezaTecleada(const QString& texto) {
  // The row: digits, maybe grouped by threes with a point, a comma, an
  // apostrophe or a blank; then a middle dot or blanks, then the digits of
  // the huella, maybe followed by the ellipsis of a shortened one.
  static const QRegularExpression cabeza(QStringLiteral(
      "^\\D*?(\\d{1,3}(?:[.,'\\x{2019} \\x{00A0}\\x{202F}]\\d{3})+|\\d+)"
      "\\s*(?:\\x{00B7}|\\s)\\s*([0-9a-fA-F]{8,64})\\s*(?:\\x{2026}|\\.\\.\\.)?\\s*$"));
  const QRegularExpressionMatch leida = cabeza.match(texto.trimmed());
  if (!leida.hasMatch()) return std::nullopt;
  QString fila = leida.captured(1);
  fila.removeIf([](QChar c) { return !c.isDigit(); });
  bool numero = false;
  const qint64 clave = fila.toLongLong(&numero);
  if (!numero || clave <= 0) return std::nullopt;
  return Punto{clave, leida.captured(2).toLower()};
}

Comprobacion::Comprobacion(QList<Ancla> anclas) : anclas_(std::move(anclas)) {
  std::stable_sort(anclas_.begin(), anclas_.end(),
                   [](const Ancla& a, const Ancla& b) { return a.punto.fila < b.punto.fila; });
  vistas_.fill(false, anclas_.size());
}

qint64 Comprobacion::Desde() const {
  qint64 desde = 0;
  for (const Ancla& ancla : anclas_) {
    const qint64 fila = std::max<qint64>(1, ancla.punto.fila);
    desde = desde == 0 ? fila : std::min(desde, fila);
  }
  return desde;
}

void Comprobacion::Fila(qint64 id, const QString& huella, const QString& momento) {
  // Most rows follow the one before in time: the texts compare in the
  // order of the moments, and only a step back is read as a date.
  QDateTime leido;
  const bool atras = !momentoUltima_.isEmpty() && momento < momentoUltima_;
  if (atras) {
    leido = LeerMomento(momento);
    const QDateTime anterior = LeerMomento(momentoUltima_);
    if (Retrocede(anterior, leido))
      hallazgos_ << QStringLiteral(
                        "La fila %1 del registro está fechada el %2, antes que la fila %3 que "
                        "la precede (%4): el registro solo se escribe hacia adelante en el "
                        "tiempo, esa fila se agregó después.")
                        .arg(FilaAgrupada(id), MomentoLegible(leido), FilaAgrupada(ultima_),
                             MomentoLegible(anterior));
  }
  // The anchors are in the order of their rows: each is met once.
  while (porHuella_ < anclas_.size() && anclas_[porHuella_].punto.fila <= id) {
    const qsizetype i = porHuella_++;
    const Ancla& ancla = anclas_[i];
    if (ancla.punto.fila != id) continue;  // its row is gone: Hallazgos says so
    vistas_[i] = true;
    if (huella.startsWith(ancla.punto.cifras, Qt::CaseInsensitive)) {
      ++cumplidas_;
      continue;
    }
    hallazgos_ << QStringLiteral(
                      "El registro ya no pasa por %1: esa fila tiene ahora la huella %2…; el "
                      "registro fue reescrito desde esa fila o antes de ella.")
                      .arg(ancla.Nombre(), huella.left(kCifras));
  }
  // The first row after an anchored one was written after the anchor was
  // read.
  while (porMomento_ < anclas_.size() && anclas_[porMomento_].punto.fila < id) {
    const Ancla& ancla = anclas_[porMomento_++];
    if (!ancla.momento.isValid()) continue;
    if (!leido.isValid()) leido = LeerMomento(momento);
    if (Retrocede(ancla.momento, leido))
      hallazgos_ << QStringLiteral(
                        "La fila %1 del registro está fechada el %2, antes de %3, que muestra "
                        "que el registro terminaba entonces antes de ella: esa fila se agregó "
                        "después con una fecha anterior.")
                        .arg(FilaAgrupada(id), MomentoLegible(leido), ancla.Nombre());
  }
  ultima_ = id;
  momentoUltima_ = momento;
}

QStringList Comprobacion::Hallazgos() const {
  QStringList hallazgos = hallazgos_;
  for (qsizetype i = 0; i < anclas_.size(); ++i) {
    const Ancla& ancla = anclas_[i];
    if (ancla.punto.Vacio() || vistas_[i]) continue;
    hallazgos << (ultima_ < ancla.punto.fila
                      ? QStringLiteral("El registro ya no pasa por %1: termina en la fila %2; "
                                       "se quitaron filas del final del registro.")
                            .arg(ancla.Nombre(), FilaAgrupada(ultima_))
                      : QStringLiteral("El registro ya no pasa por %1: esa fila ya no está en "
                                       "el registro.")
                            .arg(ancla.Nombre()));
  }
  if (hallazgos.size() <= kMaximoContados) return hallazgos;
  const qsizetype mas = hallazgos.size() - kMaximoContados;
  hallazgos = hallazgos.mid(0, kMaximoContados);
  hallazgos << QStringLiteral("… y %1 %2 más.")
                   .arg(mas)
                   .arg(mas == 1 ? QStringLiteral("hallazgo") : QStringLiteral("hallazgos"));
  return hallazgos;
}

int Comprobacion::Cumplidas() const {
  int vacias = 0;
  for (const Ancla& ancla : anclas_) vacias += ancla.punto.Vacio() ? 1 : 0;
  return cumplidas_ + vacias;
}

}  // namespace anclas
