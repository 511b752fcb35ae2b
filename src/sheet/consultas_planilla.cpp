#include "sheet/consultas_planilla.h"

#include "analisis/columnas.h"
#include "services/tabla_analisis.h"

namespace {

// A plain word needs no quoting as an alias; a header with blanks is quoted
// as the engine quotes a name.
QString Alias(const Dialecto& dialecto, const QString& alias) {
  for (const QChar c : alias)
    if (!c.isLetterOrNumber() && c != QLatin1Char('_')) return dialecto.Alias(alias);
  return alias;
}

}  // namespace

QString SentenciaConsulta(const Dialecto& dialecto, const ColumnaAnalisis& columna) {
  // The lookups' statements spell their names in capitals.
  const QString campo = columna.campo.toUpper();
  QString sql = QStringLiteral("SELECT ") + campo;
  if (columna.devueltoConsulta.compare(campo, Qt::CaseInsensitive) != 0)
    sql += QStringLiteral(" AS ") + Alias(dialecto, columna.devueltoConsulta);
  return sql + QStringLiteral(" FROM ") + kTablaAnalisis.toUpper() + QStringLiteral(" WHERE ") +
         campo + QStringLiteral("<>'' GROUP BY ") + campo;
}

std::optional<ConsultaPlanilla> ConsultaDeColumna(const Dialecto& dialecto, const QString& tag) {
  const QString clave = tag.trimmed();
  if (clave.isEmpty()) return std::nullopt;
  for (const ColumnaAnalisis& columna : ColumnasAnalisis())
    if (!columna.devueltoConsulta.isEmpty() && columna.tag.compare(clave, Qt::CaseInsensitive) == 0)
      return ConsultaPlanilla{columna.devueltoConsulta, SentenciaConsulta(dialecto, columna)};
  return std::nullopt;
}
