#pragma once
// The anchor file: the trail's heads written down outside the database, one
// line each (anclas.h says what a line holds), only ever appended to. Its
// place is the key "Anclas" of section "Auditoria" of RO000za.INI (a relative
// path is taken from the data folder; by default "anclas.txt" there); a lab
// may point it at a share, or at a printer's device, where nobody at a
// station can take a line back.
//
// A line is appended whole with one write, flushed to the disk before the
// call returns, in a file made with the user's umask. Nothing here throws or
// waits: a file that cannot be written is told by the reason returned.

#include <QByteArray>
#include <QDate>
#include <QString>

#include "services/anclas.h"

namespace anclas {

// The anchor file's path as the INI file (or its default) names it.
QString RutaArchivo();

// Appends the anchor's line to the file at ruta, making its folder when
// missing. Empty when it was written; otherwise why not, in Spanish.
QString Anotar(const QString& ruta, const Ancla& ancla);

struct Contenido {
  bool existe = false;
  QByteArray texto;
  QString falla;  // why an existing file could not be read; empty when it was
};
Contenido LeerArchivo(const QString& ruta);

// Whether the file already holds an anchor of the database base read on
// dia. Reads the file's end only, from its last line back while the lines
// are of dia: they are appended in time order. A
// file that cannot be read back (a printer) never holds one.
bool AncladaElDia(const QString& ruta, const QString& base, const QDate& dia);

}  // namespace anclas
