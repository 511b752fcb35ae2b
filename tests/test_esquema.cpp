// The schema's version kept in the database: a new database gets the current
// schema, an older one is upgraded with every row kept, a newer one is
// refused untouched, and an upgrade that fails midway leaves nothing changed.
// The audit trail of version 4 comes through with its keys and its chain.

#include <QFile>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "services/auditoria.h"
#include "services/conexion.h"
#include "services/esquema.h"
#include "services/falla.h"
#include "services/lib_datos.h"
#include "soporte/entorno_prueba.h"

namespace {

// Every row a statement answers, each as its values joined.
QStringList Filas(QSqlDatabase base, const QString& sql) {
  QSqlQuery consulta(base);
  if (!consulta.exec(sql)) return {QStringLiteral("fallo: ") + sql};
  QStringList filas;
  while (consulta.next()) {
    QStringList valores;
    for (int i = 0; i < consulta.record().count(); ++i)
      valores << (consulta.isNull(i) ? QStringLiteral("<nulo>") : consulta.value(i).toString());
    filas << valores.join(QLatin1Char('|'));
  }
  return filas;
}

// What an upgrade must keep: the analyses and the configuration.
QStringList Datos(EntornoPrueba& e) {
  return Filas(e.Otra(), QStringLiteral("SELECT * FROM v_mv_zentalia ORDER BY ID")) +
         Filas(e.Otra(), QStringLiteral("SELECT * FROM ta_configuracion ORDER BY CLAVE"));
}

// The columns of a table, with their types.
QStringList Columnas(QSqlDatabase base, const QString& tabla) {
  QStringList columnas;
  const QSqlRecord registro = base.record(tabla);
  for (int i = 0; i < registro.count(); ++i)
    columnas << registro.fieldName(i).toLower() + QLatin1Char(':') +
                    QString::fromLatin1(registro.field(i).metaType().name());
  return columnas;
}

// Every column of every table of the lab, "table.column:type", sorted.
QStringList Esquema(EntornoPrueba& e) {
  QStringList columnas;
  for (const QString& tabla : esquema::Tablas(e.Otra(), e.motor(), QString())) {
    if (tabla.startsWith(QLatin1String("sqlite_"))) continue;
    for (const QString& columna : Columnas(e.Otra(), tabla))
      columnas << tabla.toLower() + QLatin1Char('.') + columna;
  }
  columnas.sort();
  return columnas;
}

// The names of the lab's indexes (the keys' own left out), sorted.
QStringList Indices(EntornoPrueba& e) {
  const QString sql =
      e.EsPostgresql() ? QStringLiteral(
                             "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() "
                             "AND indexname NOT LIKE '%pkey'")
                       : QStringLiteral(
                             "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT "
                             "LIKE 'sqlite_%'");
  QStringList indices = Filas(e.Otra(), sql);
  indices.sort();
  return indices;
}

int Version(EntornoPrueba& e) { return esquema::Version(e.Otra(), e.motor(), QString()); }

bool TieneTabla(EntornoPrueba& e, const QString& tabla) {
  return esquema::Tablas(e.Otra(), e.motor(), QString()).contains(tabla, Qt::CaseInsensitive);
}

QString Mensajes(EntornoPrueba& e) {
  QStringList textos;
  for (const Pregunta& p : e.operador().preguntas) textos << p.texto;
  return textos.join(QLatin1Char('\n'));
}

// What a table's definition says on SQLite (sqlite_master).
QString Definicion(EntornoPrueba& e, const QString& tabla) {
  return Filas(e.Otra(), QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                        "name = '%1'")
                             .arg(tabla))
      .join(QLatin1Char('\n'));
}

// The trail's row of sqlite_sequence: its last key, while its key has AUTOINCREMENT.
QStringList Secuencia(EntornoPrueba& e) {
  return Filas(e.Otra(),
               QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'ta_auditoria'"));
}

QStringList ClavesDelRegistro(EntornoPrueba& e) {
  return Filas(e.Otra(), QStringLiteral("SELECT ID FROM ta_auditoria ORDER BY ID"));
}

// The trail as version 4 made it on SQLite, its key with AUTOINCREMENT (on
// PostgreSQL version 4 made it as it is now).
void RegistroDeVersion4(EntornoPrueba& e) {
  if (e.EsPostgresql()) return;
  e.Ejecutar(QStringLiteral("DROP TABLE ta_auditoria"));
  e.Ejecutar(QStringLiteral(
      "CREATE TABLE ta_auditoria (ID INTEGER PRIMARY KEY AUTOINCREMENT, momento VARCHAR(23) NOT "
      "NULL, estacion VARCHAR(255) NOT NULL, operador VARCHAR(255) NOT NULL, accion VARCHAR(20) "
      "NOT NULL, tabla VARCHAR(64) NOT NULL, id_fila BIGINT NOT NULL, campo VARCHAR(64) NOT "
      "NULL, valor_anterior TEXT NOT NULL, valor_nuevo TEXT NOT NULL, huella VARCHAR(64) NOT "
      "NULL)"));
  e.Ejecutar(QStringLiteral("CREATE INDEX ix_ta_auditoria_fila ON ta_auditoria (tabla, id_fila)"));
}

// Three rows of a chain that verifies, keyed 1, 2 and 5 (a transaction undone
// after its insert leaves such a gap on PostgreSQL), with the engine's
// numbering after 5 as the program's own inserts would have left it.
void AnotarConHueco(EntornoPrueba& e) {
  QString previa;
  const qint64 claves[] = {1, 2, 5};
  for (int i = 0; i < 3; ++i) {
    auditoria::Fila fila;
    fila.momento = QStringLiteral("2026-03-0%1 07:15:00.250").arg(i + 1);
    fila.estacion = QStringLiteral("estación-1");
    fila.operador = QStringLiteral("Marta O'Neill");
    fila.asiento = {auditoria::kModificacion,  QStringLiteral("v_mv_zentalia"), 1,
                    QStringLiteral("HUMEDAD"), QString::number(14 + i),         "14.7"};
    const QString huella = auditoria::Huella(previa, fila);
    e.Ejecutar(QStringLiteral("INSERT INTO ta_auditoria (ID, momento, estacion, operador, "
                              "accion, tabla, id_fila, campo, valor_anterior, valor_nuevo, "
                              "huella) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
                   .arg(QString::number(claves[i]), Dialecto::Texto(fila.momento),
                        Dialecto::Texto(fila.estacion), Dialecto::Texto(fila.operador),
                        Dialecto::Texto(fila.asiento.accion), Dialecto::Texto(fila.asiento.tabla),
                        QString::number(fila.asiento.idFila), Dialecto::Texto(fila.asiento.campo),
                        Dialecto::Texto(fila.asiento.anterior))
                   .arg(Dialecto::Texto(fila.asiento.nuevo), Dialecto::Texto(huella)));
    previa = huella;
  }
  if (e.EsPostgresql())
    e.Ejecutar(QStringLiteral("SELECT setval(pg_get_serial_sequence('ta_auditoria', 'id'), 5)"));
}

// One stored cell through the program's own path, on its connection: its
// row written by the program (SQLite) or by the server from the change.
void AnotarUna() {
  Conexion& conexion = LibDatos::Instancia().Conexion();
  const Dialecto& d = conexion.dialecto();
  for (const QString& s : auditoria::Comienzo(d, QStringLiteral("ana"))) conexion.Execute(s);
  conexion.Execute(QStringLiteral("UPDATE v_mv_zentalia SET CENIZAS = 0.52 WHERE ID = 1"));
  auditoria::Anotar(conexion, QStringLiteral("ana"),
                    {{auditoria::kModificacion, QStringLiteral("v_mv_zentalia"), 1,
                      QStringLiteral("CENIZAS"), QStringLiteral("0.488"), QStringLiteral("0.52")}});
  conexion.Execute(d.Confirmar());
}

// What version 6 added taken away: the trail's identity column, and on
// PostgreSQL the triggers that write the trail and their functions.
void HastaVersion5(EntornoPrueba& e) {
  if (e.EsPostgresql()) {
    e.Ejecutar(QStringLiteral("DROP TRIGGER ta_auditoria_analisis ON v_mv_zentalia"));
    e.Ejecutar(QStringLiteral("DROP TRIGGER ta_auditoria_limites ON ta_limites"));
    for (const char* funcion : {"harina_registrar_analisis()", "harina_registrar_limites()",
                                "harina_cotas(TEXT, BIGINT, TEXT, TEXT, DATE, JSONB, JSONB)",
                                "harina_limite_vigente(TEXT, TEXT, DATE, BIGINT)",
                                "harina_anotar(TEXT, TEXT, BIGINT, TEXT, TEXT, TEXT)",
                                "harina_texto(TEXT, OID)", "harina_numero(DOUBLE PRECISION)"})
      e.Ejecutar(QStringLiteral("DROP FUNCTION %1").arg(QLatin1String(funcion)));
  }
  e.Ejecutar(QStringLiteral("ALTER TABLE ta_auditoria DROP COLUMN usuario"));
}

// A database at the current version made by the program itself.
void Nueva(EntornoPrueba& e) {
  if (!e.EsPostgresql()) {
    QVERIFY(e.Iniciar());
    LibDatos::Instancia().Desconectar();
  }
}

// The database as an older program left it: at version 1 (before the
// version table), 2 or 3 (before the audit trail, with a limit), or 4 (its
// empty trail keyed as then), with analyses whose values must come through an
// upgrade as they were.
void Anterior(EntornoPrueba& e, int desde) {
  Nueva(e);
  HastaVersion5(e);
  if (desde <= 3)
    e.Ejecutar(QStringLiteral("DROP TABLE ta_auditoria"));
  else if (desde == 4)
    RegistroDeVersion4(e);
  if (desde <= 2) {
    for (const char* indice :
         {"ix_v_mv_zentalia_tipo_harina", "ix_v_mv_zentalia_caract", "ix_v_mv_zentalia_color"})
      e.Ejecutar(QStringLiteral("DROP INDEX %1").arg(QLatin1String(indice)));
  }
  if (desde == 1) {
    e.Ejecutar(QStringLiteral("DROP TABLE ta_limites"));
    e.Ejecutar(QStringLiteral("DROP TABLE ta_version_esquema"));
  } else {
    e.Ejecutar(QStringLiteral("UPDATE ta_version_esquema SET version = %1").arg(desde));
    e.Ejecutar(
        QStringLiteral("INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, aviso_maximo, "
                       "vigente_desde) VALUES ('0000', 'HUMEDAD', 13.5, 15, 14.75, '2025-01-01')"));
  }
  e.Ejecutar(QStringLiteral(
      "INSERT INTO v_mv_zentalia (Fecha, responsable, tipo_harina, HORARIO, HUMEDO, SECO, "
      "FALLINGNUMBER, HUMEDAD, CENIZAS, OBSERVACIONES) VALUES ('2025-11-03 00:00:00', "
      "'Marta Giménez', '0000', '06:15:00', 27.5, 9.125, 312, 14.7, 0.488, 'Silo 3, "
      "d''Ambrosio')"));
  e.Ejecutar(
      QStringLiteral("INSERT INTO v_mv_zentalia (Fecha, responsable, tipo_harina, HUMEDAD) VALUES "
                     "('2025-11-04 00:00:00', 'Luis Acosta', ' integral ', 15.3)"));
  e.Ejecutar(
      QStringLiteral("UPDATE ta_configuracion SET VALOR = 'Molino La Espiga' WHERE CLAVE = "
                     "'NOMBRE'"));
}

void Version1ConFilas(EntornoPrueba& e) { Anterior(e, 1); }

}  // namespace

class PruebaEsquema : public QObject {
  Q_OBJECT

 private slots:
  void nuevaTieneLaVersionActual();
  void anteriorSeActualizaConSusFilas_data();
  void anteriorSeActualizaConSusFilas();
  void masNuevaSeRechazaSinTocarla();
  void pasoQueFallaDeshaceTodo();
  void tablaSobranteImpideActualizarYSeAvisa();
  void registroAnteriorSeConservaYSigue_data();
  void registroAnteriorSeConservaYSigue();
  void registroQueNoSePuedeRehacerQuedaComoEstaba_data();
  void registroQueNoSePuedeRehacerQuedaComoEstaba();
};

void PruebaEsquema::nuevaTieneLaVersionActual() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  if (e.EsPostgresql()) {
    // A database without tables, as the server's administrator makes it.
    for (const char* tabla :
         {"v_mv_zentalia", "ta_configuracion", "ta_limites", "ta_auditoria", "ta_version_esquema"})
      e.Ejecutar(QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabla)));
    QVERIFY(esquema::Tablas(e.Otra(), e.motor(), QString()).isEmpty());
  }
  QVERIFY2(e.Iniciar(), qPrintable(Mensajes(e)));
  QCOMPARE(e.operador().preguntas.size(), 0);
  QCOMPARE(Version(e), esquema::kVersion);
  QCOMPARE(Filas(e.Otra(), QStringLiteral("SELECT version FROM ta_version_esquema")),
           QStringList{QString::number(esquema::kVersion)});
  QCOMPARE(Filas(e.Otra(), QStringLiteral("SELECT VALOR FROM ta_configuracion")),
           QStringList{QStringLiteral("Laboratorio de Calidad")});
  QVERIFY(TieneTabla(e, QStringLiteral("ta_limites")));
  QVERIFY(TieneTabla(e, QStringLiteral("ta_auditoria")));
  if (!e.EsPostgresql()) {
    // The trail's key is the rowid; an analysis's key is still never reused.
    QVERIFY2(
        !Definicion(e, QStringLiteral("ta_auditoria")).contains(QLatin1String("AUTOINCREMENT")),
        qPrintable(Definicion(e, QStringLiteral("ta_auditoria"))));
    QVERIFY(
        Definicion(e, QStringLiteral("v_mv_zentalia")).contains(QLatin1String("AUTOINCREMENT")));
  }
}

void PruebaEsquema::anteriorSeActualizaConSusFilas_data() {
  QTest::addColumn<int>("desde");
  QTest::newRow("version 1") << 1;
  QTest::newRow("version 2") << 2;
  QTest::newRow("version 3") << 3;
  QTest::newRow("version 4") << 4;
  QTest::newRow("version 5") << 5;
}

void PruebaEsquema::anteriorSeActualizaConSusFilas() {
  QFETCH(int, desde);
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  Nueva(e);
  // Every table as a new database has it: the upgrade must make the same.
  const QStringList columnasNuevas = Esquema(e);
  QCOMPARE(columnasNuevas.filter(QStringLiteral("ta_limites.")).size(), 8);
  QCOMPARE(columnasNuevas.filter(QStringLiteral("ta_auditoria.")).size(), 12);
  const QStringList indicesNuevos = Indices(e);
  QVERIFY2(indicesNuevos.contains(QStringLiteral("ix_v_mv_zentalia_color")),
           qPrintable(indicesNuevos.join(' ')));
  Anterior(e, desde);
  QCOMPARE(Version(e), desde);
  const auto limites = [&e] {
    return Filas(e.Otra(), QStringLiteral("SELECT * FROM ta_limites ORDER BY ID"));
  };
  const QStringList antes = Datos(e);
  QCOMPARE(antes.size(), 3);
  const QStringList limitesAntes = desde == 1 ? QStringList() : limites();
  QCOMPARE(limitesAntes.size(), desde == 1 ? 0 : 1);

  QVERIFY2(e.Iniciar(), qPrintable(Mensajes(e)));
  QCOMPARE(e.operador().preguntas.size(), 0);
  QCOMPARE(Version(e), esquema::kVersion);
  QCOMPARE(Datos(e), antes);
  QCOMPARE(limites(), limitesAntes);
  QCOMPARE(Esquema(e), columnasNuevas);
  QCOMPARE(Indices(e), indicesNuevos);
  // The program writes into the new tables with keys of its own.
  LibDatos::Instancia().Ejecutar(
      QStringLiteral("INSERT INTO ta_limites (tipo_harina, campo, maximo, vigente_desde) VALUES "
                     "('0000', 'CENIZAS', 0.5, '2026-01-01')"));
  QCOMPARE(Filas(e.Otra(), QStringLiteral("SELECT ID, campo FROM ta_limites WHERE campo = "
                                          "'CENIZAS'")),
           QStringList{QStringLiteral("%1|CENIZAS").arg(limitesAntes.size() + 1)});
  // The trail's first key: on PostgreSQL the server's row of that limit; on
  // SQLite a row the program appends.
  if (!e.EsPostgresql())
    LibDatos::Instancia().Ejecutar(QStringLiteral(
        "INSERT INTO ta_auditoria (momento, estacion, operador, accion, tabla, id_fila, campo, "
        "valor_anterior, valor_nuevo, huella) VALUES ('2026-01-01 00:00:00.000', 'e', 'o', "
        "'alta', 'v_mv_zentalia', 1, 'Fecha', '', '', 'h')"));
  QCOMPARE(ClavesDelRegistro(e), QStringList{"1"});
  if (!e.EsPostgresql()) {
    QVERIFY2(
        !Definicion(e, QStringLiteral("ta_auditoria")).contains(QLatin1String("AUTOINCREMENT")),
        qPrintable(Definicion(e, QStringLiteral("ta_auditoria"))));
    QCOMPARE(Secuencia(e), QStringList());
  }

  // The next start finds it current and changes nothing.
  LibDatos::Instancia().Desconectar();
  QVERIFY(e.Iniciar());
  QCOMPARE(Filas(e.Otra(), QStringLiteral("SELECT version FROM ta_version_esquema")),
           QStringList{QString::number(esquema::kVersion)});
  QCOMPARE(Datos(e), antes);
}

void PruebaEsquema::masNuevaSeRechazaSinTocarla() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  Nueva(e);
  e.Ejecutar(
      QStringLiteral("INSERT INTO v_mv_zentalia (Fecha, HUMEDAD) VALUES "
                     "('2025-11-03 00:00:00', 14.1)"));
  e.Ejecutar(
      QStringLiteral("UPDATE ta_version_esquema SET version = %1").arg(esquema::kVersion + 1));
  const QString ruta = e.Carpeta() + QStringLiteral("/lab.sqlite");
  const auto bytes = [&ruta] {
    QFile archivo(ruta);
    archivo.open(QIODevice::ReadOnly);
    return archivo.readAll() + QFile(ruta + QStringLiteral("-wal")).size();
  };
  if (!e.EsPostgresql())
    QVERIFY(QSqlQuery(e.Otra()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
  const QByteArray antes = e.EsPostgresql() ? QByteArray() : bytes();
  const QStringList datos = Datos(e);

  QVERIFY(!e.Iniciar());
  QVERIFY(!LibDatos::Instancia().Conectado());
  const QString texto = Mensajes(e);
  QVERIFY2(texto.contains(QStringLiteral("versión más nueva")) &&
               texto.contains(QStringLiteral("No se modificó")) &&
               texto.contains(QStringLiteral("esquema %1").arg(esquema::kVersion + 1)),
           qPrintable(texto));
  if (!e.EsPostgresql()) QCOMPARE(bytes(), antes);
  QCOMPARE(Datos(e), datos);
  QCOMPARE(Version(e), esquema::kVersion + 1);
}

void PruebaEsquema::pasoQueFallaDeshaceTodo() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  Version1ConFilas(e);
  const QStringList antes = Datos(e);
  // The program's steps and one more whose second statement fails, after
  // every other change was made.
  std::vector<esquema::Paso> pasos = esquema::Pasos();
  pasos.push_back({esquema::kVersion + 1, [](const Dialecto&, const esquema::Leer&) {
                     return QStringList{
                         QStringLiteral("CREATE TABLE ta_paso_previo (x INTEGER)"),
                         QStringLiteral("INSERT INTO tabla_que_no_existe VALUES (1)")};
                   }});
  QString mensaje;
  try {
    esquema::Preparar(e.Otra(), e.motor(), QStringLiteral("«prueba»"), false, esquema::kVersion + 1,
                      pasos);
  } catch (const Falla& falla) {
    mensaje = falla.Mensaje();
  }
  QVERIFY2(mensaje.contains(QStringLiteral("No se pudo actualizar la base de datos «prueba» de la "
                                           "versión 1")) &&
               mensaje.contains(QStringLiteral("tabla_que_no_existe")) &&
               mensaje.contains(QStringLiteral("No se cambió nada")),
           qPrintable(mensaje));
  QCOMPARE(Version(e), 1);
  QVERIFY(!TieneTabla(e, QStringLiteral("ta_version_esquema")));
  QVERIFY(!TieneTabla(e, QStringLiteral("ta_limites")));
  QVERIFY(!TieneTabla(e, QStringLiteral("ta_auditoria")));
  QVERIFY(!TieneTabla(e, QStringLiteral("ta_paso_previo")));
  QCOMPARE(Datos(e), antes);

  // Nothing was left half done: the program's own upgrade then succeeds.
  QVERIFY2(e.Iniciar(), qPrintable(Mensajes(e)));
  QCOMPARE(Version(e), esquema::kVersion);
  QCOMPARE(Datos(e), antes);
}

void PruebaEsquema::tablaSobranteImpideActualizarYSeAvisa() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  Version1ConFilas(e);
  // A table of that name left by some earlier attempt by hand.
  e.Ejecutar(QStringLiteral("CREATE TABLE ta_limites (x INTEGER)"));
  const QStringList antes = Datos(e);

  QVERIFY(!e.Iniciar());
  QVERIFY(!LibDatos::Instancia().Conectado());
  const QString texto = Mensajes(e);
  QVERIFY2(texto.contains(QStringLiteral("No se pudo actualizar")) &&
               texto.contains(QStringLiteral("No se cambió nada")),
           qPrintable(texto));
  QCOMPARE(Version(e), 1);
  QVERIFY(!TieneTabla(e, QStringLiteral("ta_version_esquema")));
  QCOMPARE(Columnas(e.Otra(), QStringLiteral("ta_limites")).size(), 1);
  QCOMPARE(Datos(e), antes);
}

void PruebaEsquema::registroAnteriorSeConservaYSigue_data() {
  QTest::addColumn<int>("desde");
  // Version 4's trail is rebuilt on SQLite with its keys...
  QTest::newRow("version 4") << 4;
  // ...and version 5's gains the identity column in place.
  QTest::newRow("version 5") << 5;
}

// A trail with rows written before version 6: every row comes through with
// its key and huella, the old chain verifies, and the next row chains on,
// naming who the engine authenticated.
void PruebaEsquema::registroAnteriorSeConservaYSigue() {
  QFETCH(int, desde);
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  Anterior(e, desde);
  AnotarConHueco(e);
  // On PostgreSQL a lab's role that could append to the trail by itself.
  const QString rol = QStringLiteral("lab_") + e.Otra().databaseName();
  if (e.EsPostgresql()) {
    e.Ejecutar(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(rol));
    e.Ejecutar(QStringLiteral("GRANT SELECT, INSERT ON ta_auditoria TO %1").arg(rol));
  }
  const QString privilegio =
      QStringLiteral("SELECT has_table_privilege('%1', 'ta_auditoria', 'INSERT')").arg(rol);
  if (e.EsPostgresql()) QCOMPARE(Filas(e.Otra(), privilegio), QStringList{"true"});
  // A view of the lab's own over the trail; on SQLite an index and a trigger
  // of its own on it too, which go with the old table and must come back.
  e.Ejecutar(QStringLiteral("CREATE VIEW v_registro AS SELECT ID, accion FROM ta_auditoria"));
  if (!e.EsPostgresql()) {
    e.Ejecutar(QStringLiteral("CREATE INDEX ix_registro_momento ON ta_auditoria (momento)"));
    e.Ejecutar(
        QStringLiteral("CREATE TRIGGER tr_registro_sin_cambios BEFORE UPDATE ON "
                       "ta_auditoria BEGIN SELECT RAISE(ABORT, 'solo se agregan filas'); "
                       "END"));
  }
  const auto registro = [&e] {
    return Filas(e.Otra(), QStringLiteral("SELECT ID, momento, estacion, operador, accion, tabla, "
                                          "id_fila, campo, valor_anterior, valor_nuevo, huella "
                                          "FROM ta_auditoria ORDER BY ID"));
  };
  const QStringList antes = registro();
  QCOMPARE(ClavesDelRegistro(e), (QStringList{"1", "2", "5"}));
  QStringList columnas = Esquema(e);
  columnas << QStringLiteral("ta_auditoria.usuario:QString");
  columnas.sort();
  const QStringList indices = Indices(e);
  QVERIFY2(indices.contains(QStringLiteral("ix_ta_auditoria_fila")), qPrintable(indices.join(' ')));
  const QString tablaPg = QStringLiteral("SELECT 'ta_auditoria'::regclass::oid");
  const QStringList oidAntes = e.EsPostgresql() ? Filas(e.Otra(), tablaPg) : QStringList();
  if (!e.EsPostgresql() && desde == 4) {
    QVERIFY(Definicion(e, QStringLiteral("ta_auditoria")).contains(QLatin1String("AUTOINCREMENT")));
    QCOMPARE(Secuencia(e), QStringList{"5"});
  }

  QVERIFY2(e.Iniciar(), qPrintable(Mensajes(e)));
  QCOMPARE(e.operador().preguntas.size(), 0);
  QCOMPARE(Version(e), esquema::kVersion);
  QCOMPARE(registro(), antes);
  QCOMPARE(Esquema(e), columnas);
  QCOMPARE(Indices(e), indices);
  QCOMPARE(Filas(e.Otra(), QStringLiteral("SELECT ID, accion FROM v_registro ORDER BY ID")),
           (QStringList{"1|modificacion", "2|modificacion", "5|modificacion"}));
  if (e.EsPostgresql()) {
    // The same table, not a copy; and only its owner may write it.
    QCOMPARE(Filas(e.Otra(), tablaPg), oidAntes);
    QCOMPARE(Filas(e.Otra(), privilegio), QStringList{"false"});
  } else {
    const QString definicion = Definicion(e, QStringLiteral("ta_auditoria"));
    QVERIFY2(!definicion.contains(QLatin1String("AUTOINCREMENT")) &&
                 definicion.contains(QLatin1String("ID INTEGER PRIMARY KEY")),
             qPrintable(definicion));
    QCOMPARE(Secuencia(e), QStringList());
    QSqlQuery sentencia(e.Otra());
    QVERIFY(!sentencia.exec(QStringLiteral("UPDATE ta_auditoria SET operador = 'o' WHERE ID = 2")));
    QVERIFY2(sentencia.lastError().text().contains(QStringLiteral("solo se agregan filas")),
             qPrintable(sentencia.lastError().text()));
  }
  auditoria::Verificacion v = auditoria::Verificar(LibDatos::Instancia().Conexion());
  QVERIFY2(v.intacto, qPrintable(v.texto));
  QCOMPARE(v.filas, qint64(3));

  // The program's next row follows the highest key, and the chain goes on.
  AnotarUna();
  QCOMPARE(ClavesDelRegistro(e), (QStringList{"1", "2", "5", "6"}));
  v = auditoria::Verificar(LibDatos::Instancia().Conexion());
  QVERIFY2(v.intacto, qPrintable(v.texto));
  QCOMPARE(v.filas, qint64(4));
  QCOMPARE(Filas(e.Otra(), QStringLiteral("SELECT usuario, operador, campo, valor_nuevo FROM "
                                          "ta_auditoria ORDER BY ID")),
           (QStringList{
               "|Marta O'Neill|HUMEDAD|14.7", "|Marta O'Neill|HUMEDAD|14.7",
               "|Marta O'Neill|HUMEDAD|14.7",
               (e.EsPostgresql() ? QStringLiteral("postgres") : auditoria::UsuarioDelSistema()) +
                   "|ana|CENIZAS|0.52"}));
  if (!e.EsPostgresql()) QCOMPARE(Secuencia(e), QStringList());
}

void PruebaEsquema::registroQueNoSePuedeRehacerQuedaComoEstaba_data() {
  QTest::addColumn<int>("desde");
  // The trail's new table fails after every earlier step was made...
  QTest::newRow("version 3") << 3;
  // ...or before the trail with rows was touched.
  QTest::newRow("version 4") << 4;
}

void PruebaEsquema::registroQueNoSePuedeRehacerQuedaComoEstaba() {
  QFETCH(int, desde);
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  if (e.EsPostgresql()) QSKIP("Solo SQLite rehace la tabla del registro.");
  Anterior(e, desde);
  if (desde == 4) AnotarConHueco(e);
  // A table of the name the trail is rebuilt in, left by an earlier attempt by hand.
  e.Ejecutar(QStringLiteral("CREATE TABLE ta_auditoria_nueva (x INTEGER)"));
  e.Ejecutar(QStringLiteral("INSERT INTO ta_auditoria_nueva (x) VALUES (7)"));
  const QStringList antes = Datos(e);
  const QString definicion = Definicion(e, QStringLiteral("ta_auditoria"));
  const QStringList registro =
      Filas(e.Otra(), QStringLiteral("SELECT * FROM ta_auditoria ORDER BY ID"));

  QVERIFY(!e.Iniciar());
  QVERIFY(!LibDatos::Instancia().Conectado());
  const QString texto = Mensajes(e);
  QVERIFY2(texto.contains(QStringLiteral("No se pudo actualizar")) &&
               texto.contains(QStringLiteral("de la versión %1").arg(desde)) &&
               texto.contains(QStringLiteral("ta_auditoria_nueva")) &&
               texto.contains(QStringLiteral("No se cambió nada")),
           qPrintable(texto));
  QCOMPARE(Version(e), desde);
  QCOMPARE(Datos(e), antes);
  QCOMPARE(Filas(e.Otra(), QStringLiteral("SELECT x FROM ta_auditoria_nueva")), QStringList{"7"});
  QCOMPARE(TieneTabla(e, QStringLiteral("ta_auditoria")), desde == 4);
  if (desde == 4) {
    QCOMPARE(Filas(e.Otra(), QStringLiteral("SELECT * FROM ta_auditoria ORDER BY ID")), registro);
    QCOMPARE(Definicion(e, QStringLiteral("ta_auditoria")), definicion);
    QCOMPARE(Secuencia(e), QStringList{"5"});
    QVERIFY(Indices(e).contains(QStringLiteral("ix_ta_auditoria_fila")));
  }
}

QTEST_MAIN(PruebaEsquema)
#include "test_esquema.moc"
