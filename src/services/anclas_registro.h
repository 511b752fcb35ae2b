#pragma once
// The trail's head and its anchors, against the database of the session:
// the head read (its last row's key and digits), written down in the anchor
// file (archivo_anclas.h) once a day and with every certificate, and the
// verification of the chain against every anchor it is given.
//
// CabezaDelRegistro and Verificar throw Falla when the database fails;
// writing an anchor never throws: its failure is returned for the operator.

#include <QDate>
#include <QString>
#include <optional>

#include "services/anclas.h"
#include "services/auditoria.h"

class Conexion;

namespace anclas {

// The trail's head: its last row's key and the first digits of its huella.
Punto CabezaDelRegistro(Conexion& conexion);

// Writes the head down in the anchor file, read now, with the session's
// database description and the reason. Empty when it was written, otherwise
// a sentence for the operator naming the file and the reason.
QString Anclar(const Punto& cabeza, const QString& motivo);

// The day's anchor: the first time on dia this station opens the session's
// database, its head is written down. What Anclar returns (empty also when
// the day was anchored already).
QString AnclarDelDia(Conexion& conexion, const QDate& dia);

// The chain's verification (auditoria::Verificar), then the trail against
// the anchor file's anchors of this database and the head the operator typed
// (when given): intact only when the chain is and the trail passes through
// every anchor with no moment going back. The text says both, naming each
// anchor the trail no longer passes through.
auditoria::Verificacion Verificar(Conexion& conexion, const std::optional<Punto>& tecleada);

}  // namespace anclas
