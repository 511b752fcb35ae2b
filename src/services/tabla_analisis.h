#pragma once
// The table (or updatable view) that holds the analyses: every statement of
// the program names it through this constant, so that the record lives in one
// place the program knows by one name. It sits with the services because the
// schema (esquema.cpp) makes the table and its indexes under this name; the
// schema files in db/ spell it too.

#include <QString>

inline const QString kTablaAnalisis = QStringLiteral("v_mv_zentalia");

// The quality limits' table, as the trail's rows and the check of the tables
// against the trail name it.
inline const QString kTablaLimites = QStringLiteral("ta_limites");
