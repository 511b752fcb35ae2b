#pragma once
// The lookups of the day sheet's columns: for the lookup tag a grid column
// carries, the statement that lists the distinct non-empty values already
// recorded in that column (over all days), and the header of the result
// column whose value comes back. Both come from the column's entry in the
// table of fields. Pure functions.

#include <QString>
#include <optional>

#include "services/dialecto.h"

struct ColumnaAnalisis;

struct ConsultaPlanilla {
  QString campoDevuelto;
  QString sql;
};

// The lookup of a tag ("VT_TipoHarina", "VT_caract", "VT_colores", in any
// case); nothing for a tag without one.
std::optional<ConsultaPlanilla> ConsultaDeColumna(const Dialecto& dialecto, const QString& tag);

// The lookup statement of a column with a lookup (devueltoConsulta set):
// SELECT CAMPO [AS header] FROM the table WHERE CAMPO<>'' GROUP BY CAMPO.
QString SentenciaConsulta(const Dialecto& dialecto, const ColumnaAnalisis& columna);
