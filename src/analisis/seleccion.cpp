/*
 * Builds a Seleccion from the header fields' texts or from dates, and writes its days as a
 * condition on Fecha. LeerSeleccion reads each field through FechaDeCampo. Dias folds the loaded
 * day and the range into one span, which CondicionDias writes with the dialect's column and day
 * literals.
 */
#include "analisis/seleccion.h"

#include <QStringList>

#include "services/dialecto.h"
#include "services/falla.h"
#include "services/fechas.h"

namespace {

// A field's date; nothing for a field of blanks only.
std::optional<QDate> FechaDeCampo(const QString& texto) {
  // A blank field is an open bound; any other text must read as a date, or the whole reading
  // throws.
  if (texto.trimmed().isEmpty()) return std::nullopt;
  const std::optional<QDate> fecha = fechas::LeerFecha(texto);
  if (!fecha) throw Falla(Falla::kTipoIncompatible, fechas::NoEsFecha(texto));
  return fecha;
}

}  // namespace

Seleccion Seleccion::DelDia(const QDate& dia) {
  Seleccion seleccion;
  seleccion.dia = dia;
  // The typed form is written in the short format a field would hold.
  seleccion.diaEscrito = dia.toString(fechas::kFormaCorta);
  return seleccion;
}

Seleccion Seleccion::DelRango(std::optional<QDate> desde, std::optional<QDate> hasta) {
  Seleccion seleccion;
  seleccion.desde = desde;
  seleccion.hasta = hasta;
  return seleccion;
}

DiasSeleccion Seleccion::Dias() const {
  // A loaded day overrides any range: it is both bounds.
  if (dia) return {dia, dia};
  return {desde, hasta};
}

Seleccion LeerSeleccion(const QString& dia, const QString& desde, const QString& hasta) {
  Seleccion seleccion;
  seleccion.dia = FechaDeCampo(dia);
  if (seleccion.dia) seleccion.diaEscrito = dia;
  seleccion.desde = FechaDeCampo(desde);
  seleccion.hasta = FechaDeCampo(hasta);
  return seleccion;
}

QString CondicionDias(const Dialecto& d, const DiasSeleccion& dias) {
  const QString fecha = d.Columna(QStringLiteral("Fecha"));
  QStringList partes;
  if (dias.desde) partes << QStringLiteral("%1 >= %2").arg(fecha, d.LiteralDia(*dias.desde));
  // Up to the next midnight: a moment with a time of day is still in its day.
  if (dias.hasta)
    partes << QStringLiteral("%1 < %2").arg(fecha, d.LiteralDia(dias.hasta->addDays(1)));
  return partes.join(QStringLiteral(" AND "));
}
