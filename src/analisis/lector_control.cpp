/*
 * Builds and runs the reads behind a control chart: the recorded flour-type spellings with their
 * counts, and the date, time and value of one column for the spellings of one type. LeerControl
 * first settles the spellings, either from the request or by a SentenciaTipos pass through
 * EscriturasDe. It then runs SentenciaControl and turns each row into a PuntoControl, reversing
 * the newest-first read of the last analyses into time order. Dia and Hora even out what the
 * engines hand back: a date, a date-time or text, and a time or its text. LeerTipos groups the
 * spellings with ClaveDeTipo and names each type by its commonest spelling.
 */
#include "analisis/lector_control.h"

#include <QHash>
#include <QTime>
#include <algorithm>
#include <utility>

#include "analisis/tipo_harina.h"
#include "services/conexion.h"
#include "services/dialecto.h"

namespace {

// Text with a time after the date still reads as its day; text that is no ISO date gives an
// invalid QDate.
QDate Dia(const QVariant& valor) {
  if (valor.metaType().id() == QMetaType::QDate) return valor.toDate();
  if (valor.metaType().id() == QMetaType::QDateTime) return valor.toDateTime().date();
  return QDate::fromString(valor.toString().trimmed().left(10), Qt::ISODate);
}

// HH:mm of a TIME column: a time on PostgreSQL, its text on SQLite.
QString Hora(const QVariant& valor) {
  if (valor.isNull()) return {};
  if (valor.metaType().id() == QMetaType::QTime)
    return valor.toTime().toString(QStringLiteral("HH:mm"));
  // Text such as "08:30:00" keeps "08:30".
  return valor.toString().trimmed().left(5);
}

}  // namespace

QString SentenciaControl(const Dialecto& d, const PedidoControl& pedido,
                         const QStringList& escrituras) {
  const QString fecha = d.Columna(QStringLiteral("Fecha"));
  const QString horario = d.Columna(QStringLiteral("HORARIO"));
  const QString columna = d.Columna(pedido.campo);
  // The type's spellings, found by the program's own folding: no engine's
  // UPPER decides which analyses are the type.
  QStringList literales;
  // Each spelling is quoted as its own literal and matched exactly, blanks included, since
  // escrituras come as recorded.
  for (const QString& escritura : escrituras) literales << Dialecto::Texto(escritura);
  QString donde = QStringLiteral("%1 IN (%2) AND %3 IS NOT NULL")
                      .arg(d.Columna(QStringLiteral("tipo_harina")),
                           literales.join(QStringLiteral(", ")), columna);
  const QString resto =
      QStringLiteral("%1, %2, %3 FROM %4 WHERE ").arg(fecha, horario, columna, pedido.tabla);
  // A missing time counts as the day's earliest, alike on every engine.
  const QString sinHora = QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END").arg(horario);
  if (pedido.ConRango()) {
    const Seleccion& s = pedido.seleccion;
    donde += QStringLiteral(" AND ") + CondicionDias(d, {s.desde, s.hasta});
    // Ascending order; ID breaks ties of the same date and time, so repeated reads come back in
    // the same order.
    return QStringLiteral("SELECT ") + resto + donde +
           QStringLiteral(" ORDER BY %1, %2, %3, ID").arg(fecha, sinHora, horario);
  }
  // Without a range the read takes every analysis up to the day, newest first, and SelectTop cuts
  // it at ultimos.
  donde += QStringLiteral(" AND ") + CondicionDias(d, {std::nullopt, pedido.Dia()});
  return d.SelectTop(pedido.ultimos,
                     resto + donde +
                         QStringLiteral(" ORDER BY %1 DESC, %2 DESC, %3 DESC, ID DESC")
                             .arg(fecha, sinHora, horario));
}

QString SentenciaTipos(const Dialecto& d, const QString& tabla) {
  const QString tipo = d.Columna(QStringLiteral("tipo_harina"));
  return QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %1 IS NOT NULL GROUP BY %1")
      .arg(tipo, tabla);
}

QList<PuntoControl> LeerControl(Conexion& conexion, const PedidoControl& pedido) {
  QList<PuntoControl> puntos;
  QStringList escrituras = pedido.escrituras;
  // The request has no spellings, so every recorded spelling is read and EscriturasDe picks the
  // selected type's.
  if (escrituras.isEmpty()) {
    QStringList escritos;
    Recordset tipos = conexion.Execute(SentenciaTipos(conexion.dialecto(), pedido.tabla));
    for (; !tipos.Eof(); tipos.MoveNext()) escritos << tipos.Valor(0).toString();
    tipos.Close();
    escrituras = EscriturasDe(pedido.seleccion.tipo, escritos);
  }
  // No spelling of the type is recorded: no statement runs, since SentenciaControl needs at least
  // one spelling for its IN list.
  if (escrituras.isEmpty()) return puntos;
  Recordset filas = conexion.Execute(SentenciaControl(conexion.dialecto(), pedido, escrituras));
  for (; !filas.Eof(); filas.MoveNext()) {
    PuntoControl punto{Dia(filas.Valor(0)), Hora(filas.Valor(1)), std::nullopt};
    bool leido = false;
    const QVariant valor = filas.Valor(2);
    const double numero = valor.toDouble(&leido);
    // A value that is not a number still yields a point, dated and timed but without valor.
    if (!valor.isNull() && leido) punto.valor = numero;
    puntos.append(punto);
  }
  // Only the newest-first read is reversed; a range read is already ascending.
  if (!pedido.ConRango()) std::reverse(puntos.begin(), puntos.end());
  return puntos;
}

QStringList LeerTipos(Conexion& conexion, const QString& tabla,
                      QHash<QString, QStringList>* escrituras) {
  // Each type once, as most of its analyses write it.
  struct Tipo {
    QString escrito;
    qint64 mas = 0;
    QStringList escrituras;  // as recorded, blanks and all
  };
  QHash<QString, Tipo> porClave;
  Recordset filas = conexion.Execute(SentenciaTipos(conexion.dialecto(), tabla));
  for (; !filas.Eof(); filas.MoveNext()) {
    const QString registrado = filas.Valor(0).toString();
    const QString escrito = registrado.trimmed();
    const qint64 cuantos = filas.Valor(1).toLongLong();
    if (escrito.isEmpty()) continue;
    Tipo& tipo = porClave[ClaveDeTipo(escrito)];
    // The raw spelling is kept untrimmed, because SentenciaControl's IN list must match it
    // exactly.
    tipo.escrituras << registrado;
    // The commonest spelling names the type. On a tie the smaller QString wins, whatever the row
    // order: with 30 analyses each, "INTEGRAL" wins over "Integral".
    if (cuantos > tipo.mas || (cuantos == tipo.mas && escrito < tipo.escrito)) {
      tipo.escrito = escrito;
      tipo.mas = cuantos;
    }
  }
  QStringList tipos;
  for (const Tipo& tipo : std::as_const(porClave)) {
    tipos << tipo.escrito;
    // Keyed by the chosen spelling, the same name returned in tipos.
    if (escrituras) escrituras->insert(tipo.escrito, tipo.escrituras);
  }
  std::sort(tipos.begin(), tipos.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return tipos;
}
