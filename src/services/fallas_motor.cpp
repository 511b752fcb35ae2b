/*
 * Turns an engine's refusal, a QSqlError, into a Falla whose message the operator reads.
 * Clasificar picks a Clase from SQLite's result code, or for the other engines from the native
 * state and the error's type and text. Construir writes that class's message around the line
 * QuePaso chooses, and Razon adds the engine's own text. Escribe picks that line from the
 * statement's first word. AlIniciar trims a message for start-up, dropping the nothing-saved line
 * and the retry advice, which only make sense once the operator is working.
 */
#include "services/fallas_motor.h"

namespace fallas_motor {
namespace {

// SQLite's primary result codes, as QSQLITE reports them.
constexpr int kBusy = 5;
constexpr int kLocked = 6;
constexpr int kReadonly = 8;
constexpr int kIoerr = 10;
constexpr int kCorrupt = 11;
constexpr int kFull = 13;
constexpr int kCantopen = 14;
constexpr int kNotadb = 26;

Clase ClaseSqlite(const QSqlError& error) {
  bool numero = false;
  // Extended result codes keep the primary code in the low byte, so 261 (5 plus 1 shifted by 8)
  // masks to 5 and reads as Ocupada. An empty or non-numeric code sets numero false and gives Otra
  // before the masked value is used.
  const int codigo = error.nativeErrorCode().toInt(&numero) & 0xff;
  if (!numero) return Clase::Otra;
  switch (codigo) {
    case kBusy:
    case kLocked:
      return Clase::Ocupada;
    case kReadonly:
      return Clase::SoloLectura;
    case kFull:
      return Clase::DiscoLleno;
    case kCorrupt:
      return Clase::Danada;
    case kNotadb:
      return Clase::NoEsBase;
    case kIoerr:
    case kCantopen:
      return Clase::SinConexion;
    default:
      return Clase::Otra;
  }
}

Clase ClaseServidor(const QSqlError& error) {
  // This branch serves both PostgreSQL and SQL Server: the states below are SQLSTATE texts, and a
  // code that matches none of them falls through to the type and text checks.
  const QString estado = error.nativeErrorCode().trimmed();
  // SQLSTATE: 55P03 lock_not_available, 40P01 deadlock, 53100 disk_full,
  // 25006 read_only_sql_transaction, class 08 and 57P0x: the connection.
  if (estado == QLatin1String("55P03") || estado == QLatin1String("40P01")) return Clase::Ocupada;
  if (estado == QLatin1String("53100")) return Clase::DiscoLleno;
  if (estado == QLatin1String("25006")) return Clase::SoloLectura;
  if (estado.startsWith(QLatin1String("08")) || estado.startsWith(QLatin1String("57P")))
    return Clase::SinConexion;
  // A connection failure the driver flagged by type counts even when it carries no state.
  if (error.type() == QSqlError::ConnectionError) return Clase::SinConexion;
  // libpq reports a connection that went away without a state of its own.
  const QString texto = error.text().toLower();
  for (const char* senal :
       {"server closed the connection", "terminating connection", "no connection to the server",
        "could not connect", "connection refused", "could not send data", "could not receive data",
        "connection timed out", "ssl syscall"}) {
    if (texto.contains(QLatin1String(senal))) return Clase::SinConexion;
  }
  return Clase::Otra;
}

// An empty engine text adds nothing, so the message then ends at its advice line.
QString Razon(const QSqlError& error) {
  const QString texto = error.text().trimmed();
  return texto.isEmpty() ? QString()
                         : QStringLiteral(
                               "\n(Texto del motor de la base, para quien la "
                               "administra: %1)")
                               .arg(texto);
}

}  // namespace

Clase Clasificar(Motor motor, const QSqlError& error) {
  return motor == Motor::Sqlite ? ClaseSqlite(error) : ClaseServidor(error);
}

// Any of these words anywhere in the code, database text or driver text counts as a refused
// sign-in, so a match needs no SQLSTATE.
bool IngresoRechazado(const QSqlError& error) {
  // The sign-in's failure reaches the client only as text: libpq's own
  // ("fe_sendauth: no password supplied") or the server's ("password
  // authentication failed", SQLSTATE 28P01), in English or in the language of
  // either side, whose translations keep the method's name "password".
  const QString texto = error.nativeErrorCode() + QLatin1Char(' ') + error.databaseText() +
                        QLatin1Char(' ') + error.driverText();
  return texto.contains(QLatin1String("28P01")) || texto.contains(QLatin1String("fe_sendauth")) ||
         texto.contains(QLatin1String("password"), Qt::CaseInsensitive) ||
         texto.contains(QStringLiteral("contraseña"), Qt::CaseInsensitive);
}

// The word before the first space of the trimmed text, or the whole trimmed text when it has no
// space. The view points into sql, so it is valid only while sql lives and is unchanged.
QStringView Verbo(const QString& sql) {
  // A view: every statement asks, and a copy of its text each time showed
  // on the path of a stored cell.
  const QStringView texto = QStringView(sql).trimmed();
  const qsizetype fin = texto.indexOf(QLatin1Char(' '));
  return fin < 0 ? texto : texto.left(fin);
}

// Everything but a query counts as a write, so BEGIN, COMMIT and schema statements get the
// nothing-saved line.
bool Escribe(const QString& sql) {
  const QStringView inicio = Verbo(sql);
  return inicio.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0 &&
         inicio.compare(QLatin1String("WITH"), Qt::CaseInsensitive) != 0 &&
         inicio.compare(QLatin1String("PRAGMA"), Qt::CaseInsensitive) != 0;
}

QString QuePaso(bool escribe) {
  return escribe ? QStringLiteral("No se guardó nada: lo que tecleó sigue en pantalla.")
                 : QStringLiteral("No se leyó nada; los datos guardados no cambiaron.");
}

// Removes only lines equal to one of QuePaso's two texts, plus every line that mentions
// Reintentar. The engine's text, on its own line, is kept. In an Ocupada message, for example, the
// second and third lines go, and the first line and the engine's text stay.
QString AlIniciar(const Falla& falla) {
  QStringList lineas = falla.Mensaje().split(QLatin1Char('\n'));
  lineas.removeAll(QuePaso(true));
  lineas.removeAll(QuePaso(false));
  lineas.removeIf([](const QString& linea) { return linea.contains(QLatin1String("Reintentar")); });
  return lineas.join(QLatin1Char('\n'));
}

// espera is shown only in the Ocupada message, as seconds. A caller that passes 0 makes the
// message say the lock was not released in 0 s.
Falla Construir(Clase clase, const QSqlError& error, const QString& donde, bool escribe,
                int espera) {
  const QString entrada = QuePaso(escribe);
  const QString razon = Razon(error);
  switch (clase) {
    case Clase::Ocupada:
      return Falla(Falla::kOcupada,
                   QStringLiteral("La base de datos %1 está ocupada: otra estación u otro "
                                  "programa la tiene bloqueada y no la soltó en %2 s.\n%3\n"
                                  "Espere un momento y pulse Reintentar.%4")
                       .arg(donde)
                       .arg(espera)
                       .arg(entrada, razon));
    case Clase::SinConexion:
      return Falla(Falla::kConexion,
                   QStringLiteral("Se perdió la conexión con la base de datos %1.\n%2\n"
                                  "Compruebe la red, el disco o que el servidor esté en marcha, "
                                  "y pulse Reintentar.%3")
                       .arg(donde, entrada, razon));
    case Clase::SoloLectura:
      return Falla(Falla::kSoloLectura,
                   QStringLiteral("La base de datos %1 está abierta solo para lectura: no admite "
                                  "cambios.\n%2\nPida permiso de escritura sobre ella y vuelva a "
                                  "abrir el programa.%3")
                       .arg(donde, entrada, razon));
    case Clase::DiscoLleno:
      return Falla(Falla::kDiscoLleno,
                   QStringLiteral("No queda espacio en el disco de la base de datos %1.\n%2\n"
                                  "Libere espacio en ese disco y pulse Reintentar.%3")
                       .arg(donde, entrada, razon));
    case Clase::Danada:
      return Falla(Falla::kDanada,
                   QStringLiteral("La base de datos %1 está dañada.\n%2\nNo siga trabajando en "
                                  "ella: avise a quien la administra para recuperarla de la copia "
                                  "de seguridad.%3")
                       .arg(donde, entrada, razon));
    case Clase::NoEsBase:
      // A file that is not a database shares the damaged code kDanada with Danada, and only its
      // text tells the two apart.
      return Falla(Falla::kDanada,
                   QStringLiteral("El archivo %1 no es una base de datos: es otro tipo de archivo, "
                                  "o perdió su encabezado.\n%2\nCompruebe que es el archivo del "
                                  "laboratorio; si lo es, avise a quien la administra para "
                                  "recuperarla de la copia de seguridad.%3")
                       .arg(donde, entrada, razon));
    case Clase::Otra:
      break;
  }
  // Otra leaves the switch: the generic refusal has the engine's text inline, and no QuePaso line
  // or Razon.
  return Falla(
      Falla::kBaseDeDatos,
      QStringLiteral("La base de datos rechazó la sentencia: %1").arg(error.text().trimmed()));
}

// desaparecido chooses between a file that is gone and one replaced by another file. Both share
// the code, the QuePaso line and the advice to reconnect and retry.
Falla ArchivoCambiado(const QString& donde, bool desaparecido, bool escribe) {
  const QString que = desaparecido
                          ? QStringLiteral(
                                "El archivo de la base de datos %1 ya no está: se quitó el "
                                "disco, se desconectó la carpeta compartida o se borró.")
                          : QStringLiteral(
                                "El archivo de la base de datos %1 fue reemplazado por otro "
                                "archivo desde que se abrió.");
  return Falla(Falla::kArchivoCambiado,
               que.arg(donde) + QLatin1Char('\n') + QuePaso(escribe) +
                   QStringLiteral("\nVuelva a conectar el disco o la carpeta y pulse Reintentar; "
                                  "si no vuelve, cierre el programa."));
}

}  // namespace fallas_motor
