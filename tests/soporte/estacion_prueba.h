#pragma once
// Another station of a test: the test's own program started again as a
// second process, on the same database, signing as another operator. The
// test's main asks EsOtraEstacion() first and, in that process, runs the
// station's part instead of the tests; the station starts its session with
// IniciarEstacion.

#include <QMap>
#include <QString>

class OperadorGuionado;
class QObject;
class QProcess;

// Starts station numero (PRUEBA_ESTACION) on the session parameters given
// (PRUEBA_PARAMETROS), with the extra variables set in its environment; its
// standard error goes to the test's. The process is the caller's (parented
// to padre when one is given).
QProcess* LanzarEstacion(int numero, const QString& parametros,
                         const QMap<QString, QString>& extra = {}, QObject* padre = nullptr);

// In the test's main: whether this process is a station LanzarEstacion started.
bool EsOtraEstacion();
// In a station: its number.
int NumeroDeEstacion();

// In a station: the scripted operator installed (given back through
// operador, when asked) and the session started on the parameters the test
// gave; false when it could not start.
bool IniciarEstacion(OperadorGuionado** operador = nullptr);
