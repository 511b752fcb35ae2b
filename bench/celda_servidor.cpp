/*
 * Compares two ways of recording a trail row for each stored analysis cell on PostgreSQL, using
 * two fresh databases. In one, a server trigger writes the row. In the other, the triggers are
 * dropped and the program reads the previous huella, computes the new one and inserts the row with
 * a notice itself. Both databases are filled the same way by Llenar, and each side's statements
 * are prepared once on its own connection. The two sides then run cell by cell in alternating
 * order, with the times collected into Tiempos. After the run, the trigger's rows are counted,
 * medians and ratios are printed, and the databases are dropped.
 */
#include "celda_servidor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <cstdio>
#include <vector>

#include "medicion.h"
#include "services/auditoria.h"
#include "services/dialecto.h"
#include "services/esquema.h"
#include "services/tabla_analisis.h"
#include "sheet/sentencias.h"

namespace {

// Rows read and updated by ID from 1 to kCeldas, which are the analyses Llenar inserts into the
// new table.
constexpr int kCeldas = 40;

// Runs a one-off statement; any failure ends the run with the server's error text followed by the
// statement.
void Ejecutar(QSqlDatabase base, const QString& sql) {
  QSqlQuery consulta(base);
  if (!consulta.exec(sql)) Abortar(consulta.lastError().text() + QStringLiteral(": ") + sql);
}

// Each connection name is registered once and removed by that same name at the end; the host is
// always the loopback address.
QSqlDatabase Abrir(const QString& nombre, const QString& base, int puerto, const QString& usuario) {
  QSqlDatabase conexion = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
  conexion.setHostName(QStringLiteral("127.0.0.1"));
  conexion.setPort(puerto);
  conexion.setUserName(usuario);
  conexion.setDatabaseName(base);
  if (!conexion.open()) Abortar(conexion.lastError().text());
  return conexion;
}

// Prepared once and then run many times; values are bound by position with addBindValue before
// each Correr.
void Preparar(QSqlQuery& consulta, const QString& sql) {
  if (!consulta.prepare(sql)) Abortar(consulta.lastError().text() + QStringLiteral(": ") + sql);
}

void Correr(QSqlQuery& consulta) {
  if (!consulta.exec()) Abortar(consulta.lastError().text());
}

// A database with the schema, forty analyses of one day loaded as a restore
// loads them (out of the triggers' sight), and a trail of 100,000 rows.
void Llenar(QSqlDatabase base, bool conDisparadores) {
  esquema::Preparar(base, Motor::Postgresql, base.databaseName(), false);
  // With the replica role, ordinary triggers do not fire, so the bulk rows below create no trail
  // rows of their own.
  Ejecutar(base, QStringLiteral("SET session_replication_role = replica"));
  Ejecutar(base, QStringLiteral("INSERT INTO v_mv_zentalia (Fecha, responsable, HORARIO, HUMEDAD) "
                                "SELECT '2000-06-15 00:00:00', 'bench', make_time(6, i, 0), 14 "
                                "FROM generate_series(1, %1) AS i")
                     .arg(kCeldas));
  // The trail rows take explicit IDs from 1 to 100000, so the serial sequence is still at its
  // start until setval moves it.
  Ejecutar(base, QStringLiteral(
                     "INSERT INTO ta_auditoria (ID, momento, estacion, operador, accion, tabla, "
                     "id_fila, campo, valor_anterior, valor_nuevo, huella, usuario) SELECT i, "
                     "'2000-06-15 06:00:00.000', 'e', 'o', 'modificacion', 'v_mv_zentalia', 1, "
                     "'HUMEDAD', '', '', md5(i::TEXT) || md5(i::TEXT), 'u' FROM "
                     "generate_series(1, 100000) AS i"));
  // From here on the triggers fire again, so every later UPDATE in the server's database writes
  // its trail row.
  Ejecutar(base, QStringLiteral("SET session_replication_role = origin"));
  // Only the program's database loses its triggers; there, the INSERT in porPrograma is the single
  // source of trail rows.
  if (!conDisparadores) {
    Ejecutar(base, QStringLiteral("DROP TRIGGER ta_auditoria_analisis ON v_mv_zentalia"));
    Ejecutar(base, QStringLiteral("DROP TRIGGER ta_auditoria_limites ON ta_limites"));
  }
  // Gives the planner statistics that reflect the 100000 trail rows before any statement is
  // prepared.
  Ejecutar(base, QStringLiteral("VACUUM ANALYZE"));
}

// Each call of porServidor or porPrograma appends one entry to both vectors, so they stay the same
// length.
struct Tiempos {
  std::vector<double> celda;      // the whole transaction, µs
  std::vector<double> escritura;  // its writes: the UPDATE, and the trail's INSERT with its notice
};

}  // namespace

void MedirCeldaEnServidor(int vueltas, int puerto, const QString& usuario) {
  // Adding the process id to the database names keeps simultaneous runs on the same server from
  // colliding.
  const QString pid = QString::number(QCoreApplication::applicationPid());
  const QString baseServidor = QStringLiteral("bench_celda_servidor_") + pid;
  const QString basePrograma = QStringLiteral("bench_celda_programa_") + pid;
  QSqlDatabase admin =
      Abrir(QStringLiteral("admin_celda"), QStringLiteral("postgres"), puerto, usuario);
  for (const QString& base : {baseServidor, basePrograma})
    Ejecutar(admin, QStringLiteral("CREATE DATABASE ") + base);
  {
    QSqlDatabase servidor = Abrir(QStringLiteral("celda_servidor"), baseServidor, puerto, usuario);
    QSqlDatabase programa = Abrir(QStringLiteral("celda_programa"), basePrograma, puerto, usuario);
    Llenar(servidor, true);
    Llenar(programa, false);
    const Dialecto d(Motor::Postgresql);
    const QString humedad = QStringLiteral("HUMEDAD");

    // The server writes the trail: the program's own statements now.
    const QStringList comienzo = auditoria::Comienzo(d, QStringLiteral("bench"));
    QSqlQuery leerS(servidor);
    Preparar(leerS, sentencias::LeerCeldaConCabeza(d, kTablaAnalisis, humedad));
    QSqlQuery actualizarS(servidor);
    Preparar(actualizarS, sentencias::ActualizarCeldaAtada(d, kTablaAnalisis, humedad));
    // The program writes the trail, as it did before: the value before with
    // the trail's moment and last huella, the UPDATE, the row and the notice.
    QSqlQuery leerP(programa);
    // A single round trip returns the cell's value, the server's current time and the huella of
    // the highest trail ID, which is the link the next row chains to.
    Preparar(leerP, QStringLiteral("SELECT %1, %2, (SELECT huella FROM ta_auditoria WHERE ID = "
                                   "(SELECT MAX(ID) FROM ta_auditoria)) FROM %3 WHERE ID = ?")
                        .arg(d.Columna(humedad), d.Ahora(), kTablaAnalisis));
    QSqlQuery actualizarP(programa);
    Preparar(actualizarP, sentencias::ActualizarCeldaAtada(d, kTablaAnalisis, humedad));
    QSqlQuery anotarP(programa);
    Preparar(anotarP,
             QStringLiteral("INSERT INTO ta_auditoria (momento, estacion, operador, accion, tabla, "
                            "id_fila, campo, valor_anterior, valor_nuevo, huella, usuario) VALUES "
                            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The sequence's numbering goes on after the rows put there by their keys.
    Ejecutar(programa, QStringLiteral("SELECT setval(pg_get_serial_sequence('ta_auditoria', "
                                      "'id'), 100000)"));

    // A value other than the cell's, so that every UPDATE changes it.
    int valor = 0;
    // Cycles through 10.0 to 18.9 using a counter shared by both sides. For example, valor going 0
    // to 1 gives 1 % 90 = 1, then 0.1, then "10.1". The loop skips the cell's current text, so no
    // UPDATE is ever a no-op.
    const auto Otro = [&valor](const QString& antes) {
      QString nuevo;
      do nuevo = QString::number(10 + (++valor % 90) / 10.0);
      while (nuevo == antes);
      return nuevo;
    };
    // The UPDATE's second bound value, placed between the new value and the ID.
    const auto momento = [] { return QStringLiteral("2000-06-15 06:30:00"); };
    // celda times the whole transaction, from beginning to commit. escritura times only the
    // UPDATE, which includes whatever the trigger does inside it.
    const auto porServidor = [&](qint64 id, Tiempos& t) {
      QElapsedTimer reloj;
      reloj.start();
      for (const QString& s : comienzo) Ejecutar(servidor, s);
      leerS.addBindValue(id);
      Correr(leerS);
      leerS.next();
      const QString antes = auditoria::TextoDeValor(leerS.value(0));
      // Releases the result so the same prepared query can run again for the next cell.
      leerS.finish();
      const QString nuevo = Otro(antes);
      // Taken after Otro, so choosing the value is not counted as write time.
      const qint64 inicio = reloj.nsecsElapsed();
      actualizarS.addBindValue(nuevo.toDouble());
      actualizarS.addBindValue(momento());
      actualizarS.addBindValue(id);
      Correr(actualizarS);
      const qint64 escrito = reloj.nsecsElapsed();
      Ejecutar(servidor, d.Confirmar());
      t.celda.push_back(reloj.nsecsElapsed() / 1e3);
      t.escritura.push_back((escrito - inicio) / 1e3);
    };
    // Mirrors porServidor step by step. Its escritura window covers the UPDATE, the INSERT and the
    // notice, which together match the work the trigger does.
    const auto porPrograma = [&](qint64 id, Tiempos& t) {
      QElapsedTimer reloj;
      reloj.start();
      for (const QString& s : d.ComenzarEscritura()) Ejecutar(programa, s);
      leerP.addBindValue(id);
      Correr(leerP);
      leerP.next();
      const QString antes = auditoria::TextoDeValor(leerP.value(0));
      auditoria::Fila fila;
      // The moment recorded in the row is the server's time read by leerP, not a value from the
      // client clock.
      fila.momento = leerP.value(1).toString();
      const QString previa = leerP.value(2).toString();
      leerP.finish();
      const QString nuevo = Otro(antes);
      const qint64 inicio = reloj.nsecsElapsed();
      actualizarP.addBindValue(nuevo.toDouble());
      actualizarP.addBindValue(momento());
      actualizarP.addBindValue(id);
      Correr(actualizarP);
      fila.estacion = auditoria::Estacion();
      fila.operador = QStringLiteral("bench");
      fila.usuario = usuario;
      fila.asiento = {auditoria::kModificacion, kTablaAnalisis, id, humedad, antes, nuevo};
      const QString huella = auditoria::Huella(previa, fila);
      // The order of these values follows the INSERT's column list exactly.
      for (const QVariant& v :
           QVariantList{fila.momento, fila.estacion, fila.operador, fila.asiento.accion,
                        fila.asiento.tabla, id, humedad, antes, nuevo, huella, fila.usuario})
        anotarP.addBindValue(v);
      Correr(anotarP);
      Ejecutar(programa, d.AvisarCambio());
      const qint64 escrito = reloj.nsecsElapsed();
      Ejecutar(programa, d.Confirmar());
      t.celda.push_back(reloj.nsecsElapsed() / 1e3);
      t.escritura.push_back((escrito - inicio) / 1e3);
    };

    Tiempos servidorT;
    Tiempos programaT;
    // A round to warm both connections and plans, not counted.
    Tiempos descarte;
    // The warm-up round also makes the trigger write kCeldas trail rows, which the count at the
    // end includes.
    for (qint64 id = 1; id <= kCeldas; ++id) {
      porServidor(id, descarte);
      porPrograma(id, descarte);
    }
    for (int i = 0; i < vueltas; ++i) {
      for (qint64 id = 1; id <= kCeldas; ++id) {
        // The order flips with the parity of i + id. For example, i = 0 with id = 1 runs the
        // program first, and id = 2 runs the server first, so neither side always goes first.
        if ((i + id) % 2 == 0) {
          porServidor(id, servidorT);
          porPrograma(id, programaT);
        } else {
          porPrograma(id, programaT);
          porServidor(id, servidorT);
        }
      }
    }
    // Every cell of the server's database has its row, chained.
    QSqlQuery filas(servidor);
    // The trigger must have written one row per cell, warm-up included. For example, vueltas = 10
    // must give (10 + 1) × 40 = 440 rows above ID 100000.
    if (!filas.exec(QStringLiteral("SELECT COUNT(*) FROM ta_auditoria WHERE ID > 100000")) ||
        !filas.next() || filas.value(0).toInt() != (vueltas + 1) * kCeldas)
      Abortar(QStringLiteral("faltan filas del registro escritas por el servidor"));
    filas.finish();

    const double cs = Mediana(servidorT.celda);
    const double cp = Mediana(programaT.celda);
    const double es = Mediana(servidorT.escritura);
    const double ep = Mediana(programaT.escritura);
    std::printf("una celda guardada en PostgreSQL (mediana de %d, alternadas)\n",
                vueltas * kCeldas);
    std::printf("  la escribe el servidor (disparador)    %9.1f µs\n", cs);
    std::printf("  la escribe el programa (como antes)    %9.1f µs\n", cp);
    // A ratio above 1 means the trigger path took longer in the median.
    std::printf("  razón                                  %9.2fx\n", cs / cp);
    std::printf("  sus escrituras: UPDATE con disparador  %9.1f µs\n", es);
    std::printf("  UPDATE + INSERT + NOTIFY del programa  %9.1f µs\n", ep);
    std::printf("  razón                                  %9.2fx\n", es / ep);
    // Every query is finished before its connection closes.
    leerS.finish();
    actualizarS.finish();
    leerP.finish();
    actualizarP.finish();
    anotarP.finish();
    servidor.close();
    programa.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("celda_servidor"));
  QSqlDatabase::removeDatabase(QStringLiteral("celda_programa"));
  // FORCE ends any remaining sessions on the databases so that the drop can go ahead.
  for (const QString& base : {baseServidor, basePrograma})
    Ejecutar(admin, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(base));
}
