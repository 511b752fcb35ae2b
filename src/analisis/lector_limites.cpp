#include "analisis/lector_limites.h"

#include "services/conexion.h"

namespace {

std::optional<double> Cota(const QVariant& valor) {
  if (valor.isNull()) return std::nullopt;
  bool leido = false;
  const double numero = valor.toDouble(&leido);
  if (!leido) return std::nullopt;
  return numero;
}

// A DATE column: a date on PostgreSQL, its text on SQLite (with a time when
// written by hand as a moment).
QDate Dia(const QVariant& valor) {
  if (valor.metaType().id() == QMetaType::QDate) return valor.toDate();
  if (valor.metaType().id() == QMetaType::QDateTime) return valor.toDateTime().date();
  return QDate::fromString(valor.toString().trimmed().left(10), Qt::ISODate);
}

// The row of a statement whose columns, from the first given, are
// tipo_harina, campo, the four bounds and vigente_desde.
Limite LimiteDe(const Recordset& filas, int primera) {
  return {filas.Valor(primera).toString(), filas.Valor(primera + 1).toString(),
          Cota(filas.Valor(primera + 2)),  Cota(filas.Valor(primera + 3)),
          Cota(filas.Valor(primera + 4)),  Cota(filas.Valor(primera + 5)),
          Dia(filas.Valor(primera + 6))};
}

}  // namespace

QList<Limite> LeerLimites(Conexion& conexion) {
  Recordset tablas = conexion.Execute(conexion.dialecto().ListaDeTablas());
  bool hay = false;
  for (; !tablas.Eof() && !hay; tablas.MoveNext())
    hay = tablas.Valor(0).toString().compare(QLatin1String("ta_limites"), Qt::CaseInsensitive) == 0;
  if (!hay) return {};

  QList<Limite> limites;
  Recordset filas = conexion.Execute(
      QStringLiteral("SELECT tipo_harina, campo, minimo, maximo, aviso_minimo, aviso_maximo, "
                     "vigente_desde FROM ta_limites"));
  for (; !filas.Eof(); filas.MoveNext()) limites.append(LimiteDe(filas, 0));
  return limites;
}

QList<LimiteGuardado> LeerLimitesGuardados(Conexion& conexion, const QString& condicion) {
  QList<LimiteGuardado> guardados;
  Recordset filas = conexion.Execute(
      QStringLiteral("SELECT ID, tipo_harina, campo, minimo, maximo, aviso_minimo, aviso_maximo, "
                     "vigente_desde FROM ta_limites WHERE %1 ORDER BY ID")
          .arg(condicion));
  for (; !filas.Eof(); filas.MoveNext())
    guardados.append({filas.Valor(0).toLongLong(), LimiteDe(filas, 1)});
  return guardados;
}
