/*
 * Runs a private PostgreSQL server for the tests. The constructor takes the highest version under
 * /usr/lib/postgresql and a free loopback port. It initialises a cluster in carpeta_ with trust
 * authentication, then starts it. listo_ tells whether the server came up and motivo_ says why
 * not. Preparar creates the schema and points the program's ini and session parameters at the
 * server. Congelar pauses and resumes the server's processes with signals, and the destructor
 * stops the server. Under root every command runs as postgres through runuser, since PostgreSQL
 * refuses to run as root.
 */
#include "soporte/servidor_propio.h"

#include <signal.h>

#include <QFile>
#include <QSqlDatabase>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include <QCollator>
#include <QDir>
#include <QProcess>

#include "services/esquema.h"
#include "session/linea_de_comandos.h"
#include "soporte/entorno_prueba.h"

namespace {

bool EsRoot() { return ::geteuid() == 0; }

// A port nobody listens on now: the one the system gives a socket bound to 0.
int PuertoLibre() {
  // Binding to port 0 on loopback lets the kernel choose a port, which getsockname reads back. The
  // socket is closed again so the server can take the port. The result is 0 when bind or
  // getsockname fails.
  const int conector = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in direccion{};
  direccion.sin_family = AF_INET;
  direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t largo = sizeof direccion;
  int puerto = 0;
  if (::bind(conector, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) == 0 &&
      ::getsockname(conector, reinterpret_cast<sockaddr*>(&direccion), &largo) == 0)
    puerto = ntohs(direccion.sin_port);
  ::close(conector);
  return puerto;
}

}  // namespace

ServidorPropio::ServidorPropio() {
  QStringList versiones =
      QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QCollator orden;
  orden.setNumericMode(true);
  // Numeric collation orders "9" before "16", so last() is the highest version.
  std::sort(versiones.begin(), versiones.end(), orden);
  if (versiones.isEmpty()) {
    motivo_ = QStringLiteral("No hay PostgreSQL instalado en /usr/lib/postgresql.");
    return;
  }
  binarios_ = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(versiones.last());
  puerto_ = PuertoLibre();
  if (EsRoot()) {
    // Under root, the folder is given to the postgres user so the server can write in it.
    QProcess::execute(QStringLiteral("chown"),
                      {QStringLiteral("-R"), QStringLiteral("postgres:"), carpeta_.path()});
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("755"), carpeta_.path()});
  }
  // Trust authentication lets the postgres user connect without a password, as Parametros does.
  if (!Correr({binarios_ + QStringLiteral("initdb"), QStringLiteral("-D"),
               carpeta_.filePath(QStringLiteral("datos")), QStringLiteral("-U"),
               QStringLiteral("postgres"), QStringLiteral("-A"), QStringLiteral("trust"),
               QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale")})) {
    motivo_ = QStringLiteral("initdb falló.");
    return;
  }
  listo_ = Arrancar();
  // motivo_ is set only when the start fails.
  if (!listo_) motivo_ = QStringLiteral("El servidor propio no arrancó.");
}

ServidorPropio::~ServidorPropio() {
  // The server is stopped only if it started.
  if (listo_) Detener();
}

bool ServidorPropio::Correr(const QStringList& argumentos, int esperaMs) {
  QStringList todo = argumentos;
  // Under root, the program becomes runuser and the arguments become "-u postgres --" followed by
  // the full command. Otherwise the first argument is taken out as the program.
  if (EsRoot())
    todo =
        QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + todo;
  const QString programa = EsRoot() ? QStringLiteral("runuser") : todo.takeFirst();
  QProcess proceso;
  proceso.start(programa, todo);
  // Success needs the process to finish within esperaMs, exit normally and return code 0.
  return proceso.waitForFinished(esperaMs) && proceso.exitStatus() == QProcess::NormalExit &&
         proceso.exitCode() == 0;
}

bool ServidorPropio::Arrancar() {
  return Correr({binarios_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"),
                 carpeta_.filePath(QStringLiteral("datos")), QStringLiteral("-l"),
                 carpeta_.filePath(QStringLiteral("registro.txt")), QStringLiteral("-w"),
                 QStringLiteral("-o"),
                 QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off")
                     .arg(puerto_)
                     .arg(carpeta_.path()),
                 QStringLiteral("start")});
}

bool ServidorPropio::Preparar(EntornoPrueba& e, const QString& extra) {
  {
    // The connection object lives in its own scope, so it is destroyed before removeDatabase,
    // which Qt otherwise warns about as still in use.
    QSqlDatabase propia =
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("propia"));
    propia.setHostName(QStringLiteral("127.0.0.1"));
    propia.setPort(puerto_);
    propia.setUserName(QStringLiteral("postgres"));
    propia.setDatabaseName(QStringLiteral("postgres"));
    if (!propia.open()) return false;
    // The schema is created in the default postgres database, as the superuser.
    esquema::Crear(propia, Motor::Postgresql);
    propia.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("propia"));
  // extra is appended to the [Datos] section written here.
  e.EscribirIni(QStringLiteral("[Datos]\nMotor=postgresql\nPuerto=%1\n").arg(puerto_) + extra);
  FijarParametros(Parametros());
  return true;
}

QString ServidorPropio::Parametros() {
  return QStringLiteral(
      "@Server=127.0.0.1;@DbName=postgres;@Usuario=postgres;@Password=;@UsuarioLogeado=ana;");
}

bool ServidorPropio::Congelar(bool congelado) {
  QFile pid(carpeta_.filePath(QStringLiteral("datos/postmaster.pid")));
  if (!pid.open(QIODevice::ReadOnly)) return false;
  // The first line of postmaster.pid holds the main server process's PID.
  const pid_t principal = static_cast<pid_t>(pid.readLine().trimmed().toLongLong());
  if (principal <= 0) return false;
  QList<pid_t> procesos{principal};
  // This /proc file lists the direct children of the server's main thread.
  QFile hijos(QStringLiteral("/proc/%1/task/%1/children").arg(principal));
  if (hijos.open(QIODevice::ReadOnly))
    for (const QByteArray& hijo : hijos.readAll().simplified().split(' ')) {
      // Never 0 nor negative: kill would signal a whole process group.
      const qint64 numero = hijo.toLongLong();
      if (numero > 0) procesos.append(static_cast<pid_t>(numero));
    }
  // A child may end between the listing and the signal: only the server
  // itself must take it.
  for (const pid_t proceso : procesos) ::kill(proceso, congelado ? SIGSTOP : SIGCONT);
  // Success is judged only by whether the main process still exists; signal 0 sends nothing.
  return ::kill(principal, 0) == 0;
}

bool ServidorPropio::Detener() {
  // Fast mode disconnects clients instead of waiting for them, and -w waits for the stop to
  // finish.
  return Correr({binarios_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"),
                 carpeta_.filePath(QStringLiteral("datos")), QStringLiteral("-m"),
                 QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
}
