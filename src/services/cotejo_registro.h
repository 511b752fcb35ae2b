#pragma once
// The tables against their trail: a change made to the database outside the
// program (on SQLite, anyone who can write the file) leaves the chain intact
// but the tables saying something the trail does not. Cotejar promises that
// every cell of an analysis or a limit holds the value the trail recorded
// last for it; that an analysis the trail created holds nothing in a column
// the trail never gave a value; that a row the trail saw deleted is gone and
// a row it saw and never deleted is there. Cells the trail never saw (rows
// older than the trail, the program's own bookkeeping columns) are not
// judged. Values are compared as the trail writes them (TextoDeValor).

#include <QStringList>

class Conexion;

namespace auditoria {

// What differs, one sentence in Spanish each, naming the row and the column;
// at most maximo of them (the rest are counted in a last sentence). Empty when
// the tables agree with the trail. Throws Falla when the database fails.
QStringList Cotejar(Conexion& conexion, int maximo = 10);

}  // namespace auditoria
