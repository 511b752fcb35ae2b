#include "sheet/diario_pendientes.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <csignal>

#include "services/carpetas.h"
#include "services/falla.h"
#include "services/lib_datos.h"

namespace diario_pendientes {

namespace {

const QString kConexion = QStringLiteral("diario_pendientes");

Falla NoSePudo(const QString& que, const QString& razon) {
  return Falla(Falla::kArchivo,
               QStringLiteral("No se pudo %1 el diario de entradas pendientes de este equipo "
                              "(%2): %3")
                   .arg(que, Archivo(), razon));
}

QSqlDatabase Abierta() {
  QSqlDatabase base = QSqlDatabase::database(kConexion, false);
  // The data folder may change under a running process (a test's new
  // world): the journal is the one of the folder in use.
  if (base.isValid() && base.isOpen() && base.databaseName() == Archivo()) return base;
  if (base.isValid()) base.close();
  if (!base.isValid()) base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexion);
  // The entries are the lab's data, as the database is: the folder 0700 when
  // it is made, the journal 0600.
  carpetas::CrearDeDatos();
  carpetas::CrearPrivado(Archivo());
  base.setDatabaseName(Archivo());
  if (!base.open()) throw NoSePudo(QStringLiteral("abrir"), base.lastError().text());
  QSqlQuery sentencia(base);
  // The journal matters exactly when the program may die: every write
  // reaches the disk before it returns.
  for (const char* texto :
       {"PRAGMA synchronous = FULL", "PRAGMA busy_timeout = 5000",
        "CREATE TABLE IF NOT EXISTS pendientes (clave INTEGER PRIMARY KEY AUTOINCREMENT, "
        "base TEXT NOT NULL, proceso INTEGER NOT NULL, tabla TEXT NOT NULL, dia TEXT NOT NULL, "
        "id INTEGER NOT NULL, indice INTEGER NOT NULL, entrada TEXT NOT NULL, "
        "separador TEXT NOT NULL, antes TEXT)"}) {
    if (!sentencia.exec(QString::fromLatin1(texto))) {
      const QString razon = sentencia.lastError().text();
      base.close();
      throw NoSePudo(QStringLiteral("preparar"), razon);
    }
  }
  return base;
}

QString BaseEnUso() { return LibDatos::Instancia().CadenaConexion(); }

qint64 Proceso() { return QCoreApplication::applicationPid(); }

// A process that still runs keeps its entries: another window of the same
// user on the same database must not store them behind its back.
bool Vive(qint64 proceso) {
  return proceso == Proceso() || ::kill(static_cast<pid_t>(proceso), 0) == 0 || errno == EPERM;
}

}  // namespace

QString Archivo() { return carpetas::DeDatos() + QStringLiteral("/pendientes.sqlite"); }

qint64 Anotar(const Anotada& anotada) {
  QSqlQuery sentencia(Abierta());
  sentencia.prepare(QStringLiteral(
      "INSERT INTO pendientes (base, proceso, tabla, dia, id, indice, entrada, separador, antes) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  sentencia.addBindValue(BaseEnUso());
  sentencia.addBindValue(Proceso());
  sentencia.addBindValue(anotada.tabla);
  sentencia.addBindValue(anotada.dia.toString(Qt::ISODate));
  sentencia.addBindValue(anotada.id);
  sentencia.addBindValue(anotada.indice);
  sentencia.addBindValue(anotada.entrada);
  sentencia.addBindValue(anotada.separador);
  sentencia.addBindValue(anotada.antes.isNull() ? QVariant(QMetaType(QMetaType::QString))
                                                : QVariant(anotada.antes.toString()));
  if (!sentencia.exec()) throw NoSePudo(QStringLiteral("escribir"), sentencia.lastError().text());
  return sentencia.lastInsertId().toLongLong();
}

void Quitar(qint64 clave) {
  if (clave <= 0) return;
  try {
    QSqlQuery sentencia(Abierta());
    sentencia.prepare(QStringLiteral("DELETE FROM pendientes WHERE clave = ?"));
    sentencia.addBindValue(clave);
    sentencia.exec();
  } catch (const Falla&) {
    // Left behind, the entry is stored again at the next start as the value
    // the cell already holds, which writes nothing.
  }
}

QList<Anotada> Recoger() {
  QSqlDatabase base = Abierta();
  QSqlQuery lectura(base);
  lectura.prepare(QStringLiteral(
      "SELECT clave, proceso, tabla, dia, id, indice, entrada, separador, antes FROM pendientes "
      "WHERE base = ? ORDER BY clave"));
  lectura.addBindValue(BaseEnUso());
  if (!lectura.exec()) throw NoSePudo(QStringLiteral("leer"), lectura.lastError().text());
  QList<Anotada> huerfanas;
  while (lectura.next()) {
    if (Vive(lectura.value(1).toLongLong())) continue;
    Anotada anotada;
    anotada.clave = lectura.value(0).toLongLong();
    anotada.tabla = lectura.value(2).toString();
    anotada.dia = QDate::fromString(lectura.value(3).toString(), Qt::ISODate);
    anotada.id = lectura.value(4).toLongLong();
    anotada.indice = lectura.value(5).toInt();
    anotada.entrada = lectura.value(6).toString();
    anotada.separador = lectura.value(7).toString();
    anotada.antes = lectura.value(8);
    huerfanas.append(anotada);
  }
  lectura.finish();
  QSqlQuery propia(base);
  propia.prepare(QStringLiteral("UPDATE pendientes SET proceso = ? WHERE clave = ?"));
  for (const Anotada& anotada : huerfanas) {
    propia.addBindValue(Proceso());
    propia.addBindValue(anotada.clave);
    if (!propia.exec()) throw NoSePudo(QStringLiteral("escribir"), propia.lastError().text());
  }
  return huerfanas;
}

void Cerrar() {
  {
    QSqlDatabase base = QSqlDatabase::database(kConexion, false);
    if (base.isValid()) base.close();
  }
  QSqlDatabase::removeDatabase(kConexion);
}

}  // namespace diario_pendientes
