#pragma once
// The limits editor and the database: the flour types recorded in the
// analyses, and a save of a flour type's limits as of one date, in one
// transaction (especificacion.h builds the rows and statements). Throws Falla
// when the database fails; a failed save has changed nothing.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "analisis/limites.h"

class Conexion;

// Every flour type recorded in the analysis table, as recorded (blanks and
// empty ones left out).
QStringList LeerTiposRegistrados(Conexion& conexion, const QString& tabla);

// Writes the rows of flour type tipo as of vigente (FilasAGuardar) in one
// transaction: a row of the same type, field and date is changed in place,
// keeping its key; a field without one gets a new row; a row of that date
// whose field is not among filas goes (PlanearLimites). Each bound that
// changes what holds from that date is recorded in the audit trail in the
// same transaction, signed by operador: an "especificacion" row whose field
// reads "0000 HUMEDAD maximo 2026-12-02" (CampoDeRegistro), naming the limit
// row written; a row taken away adds its own row, "0000 HUMEDAD
// vigente_desde" from its date to empty, naming the key that is gone. A
// failure rolls everything back and throws a Falla that says the table is as
// it was.
void GuardarLimites(Conexion& conexion, const QString& operador, const QString& tipo,
                    const QDate& vigente, const QList<Limite>& filas);

// How many analyses of the table, of flour type tipo, are dated on or after
// desde: those a save of limits as of desde may judge again.
qint64 ContarAnalisisDesde(Conexion& conexion, const QString& tabla, const QString& tipo,
                           const QDate& desde);
