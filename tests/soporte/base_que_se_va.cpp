/*
 * Gives a test a database it can take away and bring back: on PostgreSQL through a ServidorPropio
 * of its own, on SQLite by renaming the disco folder that holds the file. The constructor picks
 * one by the EntornoPrueba's engine and records whether it is ready. Cortar, Reponer and Congelar
 * act on that choice. Ejecutar and the readers go through a separate connection named lectura,
 * which is closed and reopened on each use and removed by the destructor.
 */
#include "soporte/base_que_se_va.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "session/linea_de_comandos.h"
#include "sheet/diario_pendientes.h"
#include "soporte/planilla_prueba.h"

namespace {

const QString kLectura = QStringLiteral("lectura");

}  // namespace

BaseQueSeVa::BaseQueSeVa(EntornoPrueba& e) : e_(e) {
  if (e.EsPostgresql()) {
    servidor_.emplace();
    // Ready only when the server is up and was prepared for this environment; motivo_ takes the
    // server's reason either way.
    listo_ = servidor_->Listo() && servidor_->Preparar(e);
    motivo_ = servidor_->Motivo();
    parametros_ = ServidorPropio::Parametros();
  } else {
    listo_ = QDir().mkpath(Disco());
    parametros_ = QStringLiteral("@DbName=%1/lab.sqlite;@UsuarioLogeado=ana;").arg(Disco());
    // On SQLite the session points at disco/lab.sqlite with operator ana, so renaming disco puts
    // the file out of its reach.
    FijarParametros(parametros_);
  }
}

BaseQueSeVa::~BaseQueSeVa() {
  QSqlDatabase::database(kLectura, false).close();
  QSqlDatabase::removeDatabase(kLectura);
}

bool BaseQueSeVa::Cortar() {
  if (servidor_) return servidor_->Detener();
  // Renaming disco to disco.fuera and back is the cut and the return; each fails when the folder
  // is not where it expects it.
  return QDir().rename(Disco(), Disco() + QStringLiteral(".fuera"));
}

bool BaseQueSeVa::Reponer() {
  if (servidor_) return servidor_->Arrancar();
  return QDir().rename(Disco() + QStringLiteral(".fuera"), Disco());
}

// With no server, as on SQLite, this is always false.
bool BaseQueSeVa::Congelar(bool congelado) { return servidor_ && servidor_->Congelar(congelado); }

QSqlQuery BaseQueSeVa::Ejecutar(const QString& sql) {
  QSqlQuery consulta(Lectura());
  if (!consulta.exec(sql)) qWarning() << sql << consulta.lastError().text();
  return consulta;
}

QString BaseQueSeVa::Humedad(qint64 id) {
  QSqlQuery fila =
      Ejecutar(QStringLiteral("SELECT HUMEDAD FROM v_mv_zentalia WHERE ID = %1").arg(id));
  return fila.next() ? Normalizado(fila.value(0)) : QStringLiteral("<sin fila>");
}

QStringList BaseQueSeVa::Registro() {
  QSqlQuery filas = Ejecutar(QStringLiteral(
      "SELECT operador, valor_anterior, valor_nuevo FROM ta_auditoria WHERE campo = 'HUMEDAD' "
      "ORDER BY ID"));
  return Filas(filas);
}

qint64 BaseQueSeVa::Sembrar(const QString& horario) {
  Ejecutar(QStringLiteral("INSERT INTO v_mv_zentalia (Fecha, responsable, HORARIO, HUMEDAD) "
                          "VALUES ('2004-03-15 00:00:00', 'lab', '%1', 15)")
               .arg(horario));
  QSqlQuery clave = Ejecutar(QStringLiteral("SELECT MAX(ID) FROM v_mv_zentalia"));
  // MAX(ID) after the insert is taken as the new row's key; 0 when it cannot be read.
  return clave.next() ? clave.value(0).toLongLong() : 0;
}

QString BaseQueSeVa::Disco() const { return e_.Carpeta() + QStringLiteral("/disco"); }

QSqlDatabase BaseQueSeVa::Lectura() {
  // Passing false only looks the connection up without opening it; an invalid one means it was
  // never added.
  QSqlDatabase base = QSqlDatabase::database(kLectura, false);
  if (!base.isValid()) {
    if (servidor_) {
      base = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kLectura);
      base.setHostName(QStringLiteral("127.0.0.1"));
      base.setPort(servidor_->Puerto());
      base.setUserName(QStringLiteral("postgres"));
      base.setDatabaseName(QStringLiteral("postgres"));
    } else {
      base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kLectura);
      base.setDatabaseName(Disco() + QStringLiteral("/lab.sqlite"));
    }
  }
  // Reopened after every cut: a stopped server took the old one with it.
  base.close();
  base.open();
  // Seeding as a restore loads rows, out of the server's triggers' sight:
  // the trail holds only what the program does (as EntornoPrueba::Otra).
  if (servidor_) QSqlQuery(base).exec(QStringLiteral("SET session_replication_role = replica"));
  return base;
}

int EntradasEnDiario() {
  const QString nombre = QStringLiteral("diario_prueba");
  int cuantas = -1;
  {
    QSqlDatabase diario = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    diario.setDatabaseName(diario_pendientes::Archivo());
    if (diario.open()) {
      QSqlQuery consulta(QStringLiteral("SELECT COUNT(*) FROM pendientes"), diario);
      if (consulta.next()) cuantas = consulta.value(0).toInt();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return cuantas;
}
