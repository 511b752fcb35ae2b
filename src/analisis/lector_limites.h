#pragma once
// Reading the quality limits from the database: every row of
// ta_limites, for judging (limites.h). A database at a version before the
// limits table (one opened only to be read, which is never upgraded) has no
// limits. Throws Falla when the database cannot be read.

#include <QList>
#include <QString>

#include "analisis/limites.h"

class Conexion;

QList<Limite> LeerLimites(Conexion& conexion);

// The rows that meet condicion (a WHERE condition on ta_limites, which must
// exist), with their keys, in the order of their keys.
QList<LimiteGuardado> LeerLimitesGuardados(Conexion& conexion, const QString& condicion);
