/*
 * Implements the shared helpers: the error report and the date prompt go through ElOperador(), and
 * the text helpers keep no state. The one-argument FormatearValor looks up the regional separator
 * and hands the work to the two-argument form, which is where the number check is done.
 */
#include "services/lib_util.h"

#include <QRegularExpression>

#include "services/fechas.h"
#include "services/operador.h"
#include "services/regional.h"

LibUtil& LibUtil::Instancia() {
  static LibUtil util;
  return util;
}

int LibUtil::ReportarError(const Falla& falla, const QString& procedimiento) {
  // The procedure and message are filled in one arg call, so a "%1" inside the procedure name is
  // never taken for the message's placeholder.
  const QString texto =
      QStringLiteral("Error %1 en %2:\n%3").arg(falla.Codigo()).arg(procedimiento, falla.Mensaje());
  return ElOperador().ReportarError(QStringLiteral("Aviso al operador"), texto);
}

QString LibUtil::RutaConBarra(const QString& carpeta) {
  if (carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QLatin1Char('\\'))) return carpeta;
  return carpeta + QLatin1Char('/');
}

QString LibUtil::QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2) {
  QString resultado = texto;
  if (!c1.isEmpty()) resultado.remove(c1);
  if (!c2.isEmpty()) resultado.remove(c2);
  return resultado;
}

QString LibUtil::Reemplazar(const QString& texto, const QString& viejo, const QString& nuevo) {
  // An empty viejo returns the text unchanged, because QString::replace with an empty pattern
  // would insert nuevo between every character.
  if (viejo.isEmpty()) return texto;
  return QString(texto).replace(viejo, nuevo);
}

QString LibUtil::SinNulo(const QVariant& valor) {
  if (!valor.isValid() || valor.isNull()) return {};
  return valor.toString();
}

qint64 LibUtil::ValorNumerico(const QString& texto) {
  // A run of digits too long for qint64 matches the pattern but fails toLongLong, and bien then
  // turns it into 0.
  static const QRegularExpression entero(QStringLiteral("^\\s*([+-]?\\d+)"));
  const QRegularExpressionMatch inicio = entero.match(texto);
  if (!inicio.hasMatch()) return 0;
  bool bien = false;
  const qint64 valor = inicio.captured(1).toLongLong(&bien);
  return bien ? valor : 0;
}

double LibUtil::NumeroInicial(const QString& texto) {
  // The pattern accepts "5", "5.", "5.25" and ".5". Only a point counts as decimal, so "12,5"
  // gives 12.
  static const QRegularExpression numero(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
  const QRegularExpressionMatch inicio = numero.match(texto);
  return inicio.hasMatch() ? inicio.captured(1).toDouble() : 0.0;
}

QString LibUtil::FormatearValor(const QString& texto) {
  // A text without a point needs no separator.
  if (!texto.contains(QLatin1Char('.'))) return texto;
  return FormatearValor(texto, regional::SeparadorDecimal());
}

QString LibUtil::FormatearValor(const QString& texto, const QString& separador) {
  // Only "-digits.digits" is a number written with a point; anything else, or
  // an operator whose separator is already the point, stays as it is.
  if (separador == QLatin1String(".")) return texto;
  const qsizetype punto = texto.indexOf(QLatin1Char('.'));
  // A point at the start or the end, as in ".5" or "5.", leaves the text unchanged.
  if (punto <= 0 || punto == texto.size() - 1) return texto;
  const qsizetype inicio = texto.startsWith(QLatin1Char('-')) ? 1 : 0;
  // "-.5" has its point just after the sign, so it stays as written.
  if (punto == inicio) return texto;
  // Any further point or other non-digit leaves the text alone: "1.2.3" stays, while "-12.50" with
  // "," becomes "-12,50".
  for (qsizetype i = inicio; i < texto.size(); ++i)
    if (i != punto && !texto.at(i).isDigit()) return texto;
  return QString(texto).replace(punto, 1, separador);
}

QString LibUtil::FechaFormula(const QString& fecha) {
  const std::optional<QDate> dia = fechas::LeerFecha(fecha);
  if (!dia) throw Falla(Falla::kTipoIncompatible, fechas::NoEsFecha(fecha));
  return FechaFormula(*dia);
}

QString LibUtil::FechaFormula(const QDate& fecha) {
  // The quoted parts are literal and the commas are copied as they are, so 5 March 2004 gives
  // "Date(2004,03,05)".
  return fecha.toString(QStringLiteral("'Date('yyyy,MM,dd')'"));
}

QString LibUtil::ElegirFecha(const QString& inicial) {
  const std::optional<QDate> abierta = fechas::LeerFecha(inicial);
  const std::optional<QDate> elegida = ElOperador().ElegirFecha(
      QStringLiteral("Elegir fecha"), abierta ? *abierta : QDate::currentDate());
  // An invalid date from the dialog is treated like a cancel.
  if (!elegida || !elegida->isValid()) return {};
  return elegida->toString(fechas::kFormaCorta);
}
