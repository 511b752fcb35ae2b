#pragma once
// The folders the program reads and writes:
//  - the program's folder (where the executable lies; an installer puts the
//    INI file beside it),
//  - the data folder (QStandardPaths::AppDataLocation: the embedded database
//    and, when the program's folder is read-only or the program is installed,
//    the lookup definitions),
//  - the configuration folder ($XDG_CONFIG_HOME/analisis-harina).
// Tests point the program's folder elsewhere with FijarCarpetaDelPrograma.

#include <QString>

namespace carpetas {

QString DelPrograma();
QString DeDatos();
QString DeConfiguracion();

// True when the program runs installed: its folder is a prefix's bin/ beside
// share/analisis-harina/ (/usr/bin and /usr/share/analisis-harina). An
// installed program writes nothing beside itself, even when it could (root).
bool Instalado();

// An empty text goes back to the executable's folder.
void FijarCarpetaDelPrograma(const QString& carpeta);

// Creates the data folder when it is missing, readable by its owner alone
// (0700): it holds the lab's database. One that exists is left as it is (a
// lab that shares it between users sets it up so on purpose). False when it
// is not there afterwards.
bool CrearDeDatos();

// Creates an empty file readable and writable by its owner alone (0600),
// whatever the umask, when none is there: a database of the lab's, to which
// SQLite then gives its -wal and -shm files the same mode. False when it could
// not be made (the caller's own open then says why).
bool CrearPrivado(const QString& ruta);

// True when a file can be created in the folder.
bool SePuedeEscribir(const QString& carpeta);

}  // namespace carpetas
