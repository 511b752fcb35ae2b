#pragma once
// DiarioPendientes: the entries confirmed while the database was out of reach,
// kept on the station's own disk, so that a crash, a power cut or a killed
// program loses none of them. One SQLite file in the data folder
// ("pendientes.sqlite"), written with synchronous FULL: an entry is there
// before the operator is told that it waits, and leaves when it is stored,
// refused, or dropped by the operator.
//
// Each entry belongs to the database it waits for (its description, without
// the password) and to the process that kept it. At the next start the
// entries of processes no longer running are taken over for the database in
// use (Recoger), and stored through the same conflict check as any waiting
// entry; those of another database stay for that database.
//
// Anotar throws Falla when the journal cannot be written; Quitar is best
// effort (an entry left behind is stored again as what it already is, which
// writes nothing).

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace diario_pendientes {

struct Anotada {
  qint64 clave = 0;  // the journal's own key, in the order entries were kept
  QString tabla;
  QDate dia;
  qint64 id = 0;
  int indice = 0;
  QString entrada;  // as typed
  QString separador;
  QVariant antes;  // the cell's value before it, as the screen showed it
};

// Keeps an entry for the database in use; its key.
qint64 Anotar(const Anotada& anotada);
// The entry has been dealt with.
void Quitar(qint64 clave);
// The entries of the database in use left by processes no longer running,
// in the order kept; they become this process's.
QList<Anotada> Recoger();
// The journal's file.
QString Archivo();
// Closes the journal's connection (at exit).
void Cerrar();

}  // namespace diario_pendientes
