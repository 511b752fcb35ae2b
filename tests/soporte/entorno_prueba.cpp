/*
 * Sets up each test in an isolated environment: a temporary folder for data, configuration and the
 * program folder, the program's global session state reset, and a scripted operator installed in
 * place of the previous one. On PostgreSQL it also creates a fresh database and gives it the
 * schema. Iniciar points the session at that database and starts it as the sheet window does, and
 * Otra is a separate connection for seeding and checking. The destructor undoes the session, the
 * connections, the database and the operator, in that order.
 */
#include "soporte/entorno_prueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "lookup/lib_cls_cons3.h"
#include "report/lib_reportes.h"
#include "services/carpetas.h"
#include "services/esquema.h"
#include "services/lib_datos.h"
#include "session/estado_sesion.h"
#include "session/iniciar_sesion.h"
#include "session/linea_de_comandos.h"
#include "sheet/inicio_planilla.h"

namespace {

const QString kAdministracion = QStringLiteral("prueba_admin");

QString PuertoPg() { return qEnvironmentVariable("PRUEBA_PG_PUERTO"); }
QString UsuarioPg() {
  const QString usuario = qEnvironmentVariable("PRUEBA_PG_USUARIO");
  // An empty or unset variable falls back to postgres.
  return usuario.isEmpty() ? QStringLiteral("postgres") : usuario;
}

QSqlDatabase AbrirPg(const QString& nombreConexion, const QString& base) {
  // A connection already registered under the name is reused and reconfigured rather than added a
  // second time.
  QSqlDatabase db = QSqlDatabase::contains(nombreConexion)
                        ? QSqlDatabase::database(nombreConexion, false)
                        : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombreConexion);
  db.setHostName(QStringLiteral("127.0.0.1"));
  db.setPort(PuertoPg().toInt());
  db.setUserName(UsuarioPg());
  db.setDatabaseName(base);
  // connect_timeout=5 makes an absent server fail the open within seconds instead of holding up
  // the test.
  db.setConnectOptions(QStringLiteral("connect_timeout=5"));
  db.open();
  return db;
}

}  // namespace

EntornoPrueba::EntornoPrueba() {
  // The XDG variables are set before anything reads them, so the configuration and data the
  // program finds are this test's own, under its temporary folder.
  qputenv("XDG_DATA_HOME", QFile::encodeName(temporal_.filePath(QStringLiteral("datos"))));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(temporal_.filePath(QStringLiteral("config"))));
  QDir().mkpath(CarpetaPrograma());
  carpetas::FijarCarpetaDelPrograma(CarpetaPrograma());
  FijarParametros(QString());

  LibDatos& datos = LibDatos::Instancia();
  datos.Desconectar();
  datos.Servidor.clear();
  datos.BaseDeDatos.clear();
  datos.Usuario.clear();
  datos.Password.clear();
  gFlatToolbars = 0;
  gUsuarioLogeado.clear();
  gTablaConfiguracion.clear();
  // The lookup and report libraries' globals are replaced by fresh objects, so a test does not see
  // the previous test's state.
  gConsulta() = Lib_ClsCons3();
  LibReportes::Instancia() = LibReportes();

  auto operador = std::make_unique<OperadorGuionado>();
  operador_ = operador.get();
  // The previous operator is kept in anterior_ for the destructor to put back; operador_ only
  // points at the one the installer now owns.
  anterior_ = InstalarOperador(std::move(operador));

  if (qEnvironmentVariable("PRUEBA_MOTOR")
          .compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0) {
    motor_ = Motor::Postgresql;
    PrepararPostgresql();
  }
}

void EntornoPrueba::PrepararPostgresql() {
  if (PuertoPg().isEmpty()) {
    listo_ = false;
    motivo_ = QStringLiteral(
        "PRUEBA_PG_PUERTO no está definido: no hay servidor PostgreSQL de "
        "prueba (scripts/probar.sh lo inicia).");
    return;
  }
  // The process id plus a per-process counter keeps each test's database name apart, such as
  // prueba_4120_1 then prueba_4120_2, even when several processes share the server.
  static int numero = 0;
  basePg_ = QStringLiteral("prueba_%1_%2").arg(QCoreApplication::applicationPid()).arg(++numero);
  {
    QSqlDatabase admin = AbrirPg(kAdministracion, QStringLiteral("postgres"));
    QSqlQuery crear(admin);
    // If the admin connection does not open or the creation fails, listo_ is set false and motivo_
    // records the error that caused it.
    if (!admin.isOpen() || !crear.exec(QStringLiteral("CREATE DATABASE ") + basePg_)) {
      listo_ = false;
      motivo_ = QStringLiteral("No se pudo crear la base de prueba en PostgreSQL: ") +
                (admin.isOpen() ? crear.lastError().text() : admin.lastError().text());
      return;
    }
  }
  // The schema goes through Otra, so on PostgreSQL it is created with session_replication_role set
  // to replica.
  esquema::Crear(Otra(), Motor::Postgresql);
  // The engine's keys go to the configuration folder's INI, which is read
  // after the program folder's: every test that writes its own INI, or moves
  // the program folder, still reaches the server.
  EscribirArchivo(
      temporal_.filePath(QStringLiteral("config/analisis-harina/RO000za.INI")),
      QStringLiteral("[Datos]\nMotor=postgresql\nPuerto=%1\n").arg(PuertoPg()).toUtf8());
}

EntornoPrueba::~EntornoPrueba() {
  LibDatos::Instancia().Desconectar();
  if (!conexionOtra_.isEmpty()) {
    QSqlDatabase::database(conexionOtra_, false).close();
    QSqlDatabase::removeDatabase(conexionOtra_);
  }
  // The database is dropped only when it was created, that is with basePg_ set and listo_ still
  // true; FORCE ends connections still open on it.
  if (!basePg_.isEmpty() && listo_) {
    QSqlDatabase admin = QSqlDatabase::database(kAdministracion, false);
    QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(basePg_));
  }
  InstalarOperador(std::move(anterior_));
  carpetas::FijarCarpetaDelPrograma(QString());
}

QString EntornoPrueba::CarpetaPrograma() const {
  return temporal_.filePath(QStringLiteral("programa"));
}

QString EntornoPrueba::Parametros(const QString& usuarioLogeado) const {
  if (EsPostgresql()) {
    return QStringLiteral("@Server=127.0.0.1;@DbName=%1;@Usuario=%2;@Password=;@UsuarioLogeado=%3;")
        .arg(basePg_, UsuarioPg(), usuarioLogeado);
  }
  return QStringLiteral("@DbName=%1;@UsuarioLogeado=%2;")
      .arg(temporal_.filePath(QStringLiteral("lab.sqlite")), usuarioLogeado);
}

bool EntornoPrueba::Iniciar(const QString& usuarioLogeado) {
  FijarParametros(Parametros(usuarioLogeado));
  // As the sheet window starts: the session, then the lookups and the report.
  if (!IniciarSesion()) return false;
  PrepararConsultasYReportes();
  return true;
}

bool EntornoPrueba::EscribirArchivo(const QString& ruta, const QByteArray& contenido) {
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  QFile archivo(ruta);
  // True only when the file opened and every byte was written.
  return archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         archivo.write(contenido) == contenido.size();
}

void EntornoPrueba::EscribirIni(const QString& contenido) const {
  EscribirArchivo(CarpetaPrograma() + QStringLiteral("/RO000za.INI"), contenido.toUtf8());
}

QSqlDatabase EntornoPrueba::Otra() {
  if (conexionOtra_.isEmpty()) {
    conexionOtra_ = QStringLiteral("prueba_otra");
    QSqlDatabase otra = Abrir(conexionOtra_);
    // The test's own connection sets the stage as a restore loads rows, out
    // of the sight of the server's triggers (as the superuser may): what a
    // test seeds is no change of the lab's, and the trail holds only what the
    // program, or a lab's role of the test, does.
    if (EsPostgresql())
      QSqlQuery(otra).exec(QStringLiteral("SET session_replication_role = replica"));
    return otra;
  }
  // On later calls the registered connection is returned, opened again if it was closed.
  return QSqlDatabase::database(conexionOtra_);
}

QSqlDatabase EntornoPrueba::Abrir(const QString& nombre) const {
  if (EsPostgresql()) return AbrirPg(nombre, basePg_);
  // addDatabase under a name already in use replaces that connection, so each call gives a newly
  // opened SQLite connection to lab.sqlite.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
  db.setDatabaseName(temporal_.filePath(QStringLiteral("lab.sqlite")));
  db.open();
  return db;
}

void EntornoPrueba::Ejecutar(const QString& sql) {
  QSqlQuery consulta(Otra());
  // A failing statement fails the running test, reporting the SQL and the engine's error.
  if (!consulta.exec(sql))
    QTest::qFail(qPrintable(QStringLiteral("«%1»: %2").arg(sql, consulta.lastError().text())),
                 __FILE__, __LINE__);
}
