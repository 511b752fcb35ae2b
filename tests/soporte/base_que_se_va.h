#pragma once
// BaseQueSeVa: the database of one test, which the test cuts off and gives
// back. On PostgreSQL a server of the test's own is stopped (pg_ctl stop -m
// fast) and started again; on SQLite the folder of the file is moved away and
// back, as a share that goes and comes. It points the session at itself
// (FijarParametros); Parametros() is that start-up string, for another
// station.

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>

#include "soporte/entorno_prueba.h"
#include "soporte/servidor_propio.h"

class BaseQueSeVa {
 public:
  explicit BaseQueSeVa(EntornoPrueba& e);
  ~BaseQueSeVa();

  bool Listo() const { return listo_; }
  QString Motivo() const { return motivo_; }
  QString Parametros() const { return parametros_; }

  bool Cortar();
  bool Reponer();
  // PostgreSQL only: the server's processes stopped (SIGSTOP) or continued,
  // a server that keeps its connections and answers nothing.
  bool Congelar(bool congelado);

  // A statement through a connection of the test's own, as another program
  // would run it.
  QSqlQuery Ejecutar(const QString& sql);
  // The HUMEDAD of an analysis, normalized; "<sin fila>" when it is gone.
  QString Humedad(qint64 id);
  // The trail's rows of HUMEDAD, "operador|antes|despues", in order.
  QStringList Registro();
  // An analysis of the test day at that time, with HUMEDAD 15; its key.
  qint64 Sembrar(const QString& horario);

 private:
  QString Disco() const;
  QSqlDatabase Lectura();

  EntornoPrueba& e_;
  std::optional<ServidorPropio> servidor_;
  bool listo_ = false;
  QString motivo_;
  QString parametros_;
};

// The entries the station's journal of waiting entries holds, read through a
// connection of the test's own; -1 when it cannot be read.
int EntradasEnDiario();
