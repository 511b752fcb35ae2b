/*
 * Sets up the database roles of a laboratory operator for one test. The constructor creates a
 * group role holding the grants and a login role that is a member of it, both named after the test
 * database. Conectar opens a connection named after the login role. The destructor closes the
 * session and that connection, then drops both roles.
 */
#include "soporte/rol_laboratorio.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include "services/lib_datos.h"
#include "soporte/entorno_prueba.h"

RolDelLaboratorio::RolDelLaboratorio(EntornoPrueba& e, const QString& clave) : e_(e) {
  const QString base = e_.Otra().databaseName();
  grupo_ = QStringLiteral("laboratorio_") + base;
  rol_ = QStringLiteral("operador_") + base;
  // With no password given, a random 64-bit number written in base 36 is used.
  clave_ = clave.isEmpty() ? QString::number(QRandomGenerator::global()->generate64(), 36) : clave;
  e_.Ejecutar(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(grupo_));
  e_.Ejecutar(
      QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3").arg(rol_, clave_, grupo_));
  e_.Ejecutar(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON v_mv_zentalia, ta_limites TO "
                             "%1")
                  .arg(grupo_));
  e_.Ejecutar(QStringLiteral("GRANT SELECT ON ta_configuracion, ta_version_esquema, ta_auditoria "
                             "TO %1")
                  .arg(grupo_));
}

RolDelLaboratorio::~RolDelLaboratorio() {
  // The session's connection is closed before the roles are dropped.
  LibDatos::Instancia().Desconectar();
  // The connection Conectar added is closed and removed.
  if (QSqlDatabase::contains(rol_)) {
    QSqlDatabase::database(rol_, false).close();
    QSqlDatabase::removeDatabase(rol_);
  }
  for (const QString& cual : {rol_, grupo_}) {
    // DROP OWNED also revokes the role's privileges, so DROP ROLE can follow. The member role goes
    // before its group.
    QSqlQuery(e_.Otra()).exec(QStringLiteral("DROP OWNED BY %1").arg(cual));
    QSqlQuery(e_.Otra()).exec(QStringLiteral("DROP ROLE %1").arg(cual));
  }
}

QSqlDatabase RolDelLaboratorio::Conectar() const {
  QSqlDatabase conexion = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), rol_);
  conexion.setHostName(QStringLiteral("127.0.0.1"));
  conexion.setPort(qEnvironmentVariableIntValue("PRUEBA_PG_PUERTO"));
  conexion.setDatabaseName(e_.Otra().databaseName());
  conexion.setUserName(rol_);
  conexion.setPassword(clave_);
  // A failed open is only logged; the connection is still returned, not open.
  if (!conexion.open()) qWarning("%s", qPrintable(conexion.lastError().text()));
  return conexion;
}
