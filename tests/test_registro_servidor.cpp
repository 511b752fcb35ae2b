// Who changed what, whoever changed it. On PostgreSQL the server writes the
// trail: a lab's role that changes an analysis or a limit directly (as psql
// or an ODBC client would) leaves rows naming that role, that chain and
// verify, and may not write the trail itself; the server's texts are the
// program's. On SQLite a change made to the file outside the program is
// found by "Verificar registro", naming the row and the column. Runs on both
// engines.

#include <QApplication>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "analisis/escritura_limites.h"
#include "analisis/limites.h"
#include "services/auditoria.h"
#include "services/lib_datos.h"
#include "services/tabla_analisis.h"
#include "sheet/modelo_historial.h"
#include "sheet/planilla.h"
#include "soporte/entorno_prueba.h"
#include "soporte/planilla_prueba.h"
#include "soporte/rol_laboratorio.h"

namespace {

const QString kDesde = QStringLiteral("2026-01-01");

// The trail's rows from the first after desde, "accion|campo|antes|despues",
// with the moments the program stamps by itself made "<momento>".
QStringList Registro(QSqlDatabase base, int desde,
                     const QString& columnas = QStringLiteral("accion, campo, "
                                                              "valor_anterior, "
                                                              "valor_nuevo")) {
  QSqlQuery consulta(base);
  consulta.exec(QStringLiteral("SELECT %1 FROM ta_auditoria ORDER BY ID").arg(columnas));
  QStringList filas;
  while (consulta.next()) {
    QStringList valores;
    for (int i = 0; i < consulta.record().count(); ++i) valores << consulta.value(i).toString();
    if (valores.size() == 4 && valores.at(1).startsWith(QLatin1String("fecha_"))) {
      valores[2] = valores.at(2).isEmpty() ? QString() : QStringLiteral("<momento>");
      valores[3] = valores.at(3).isEmpty() ? QString() : QStringLiteral("<momento>");
    }
    filas << valores.join(QLatin1Char('|'));
  }
  return filas.mid(desde);
}

int Cuenta(QSqlDatabase base, const QString& sql) {
  QSqlQuery consulta(base);
  return consulta.exec(sql) && consulta.next() ? consulta.value(0).toInt() : -1;
}

// The login name as the system's own tool tells it.
QString Login() {
  QProcess id;
  id.start(QStringLiteral("id"), {QStringLiteral("-un")});
  id.waitForFinished();
  return QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
}

// An analysis of 15/03/2004 with its moisture stored, and a limit of flour
// 0000, both through the program's own paths; the trail's rows so far.
struct Sembrado {
  qint64 analisis = 0;
  qint64 limite = 0;
  int filas = 0;
};

Sembrado SembrarPorElPrograma(EntornoPrueba& e) {
  Sembrado s;
  Planilla planilla;
  planilla.Cargar(kTablaAnalisis, QDate(2004, 3, 15), kDia, QStringLiteral("a"));
  if (planilla.Guardar(0, 7, QStringLiteral("14,3"), QStringLiteral(",")).estado !=
      Planilla::Estado::Guardado)
    return s;
  s.analisis = Claves(e).constFirst();
  Limite limite;
  limite.tipoHarina = QStringLiteral("0000");
  limite.campo = QStringLiteral("HUMEDAD");
  limite.minimo = 13;
  limite.maximo = 15;
  limite.vigenteDesde = QDate::fromString(kDesde, Qt::ISODate);
  GuardarLimites(LibDatos::Instancia().Conexion(), QStringLiteral("ana"), QStringLiteral("0000"),
                 limite.vigenteDesde, {limite});
  s.limite = Cuenta(e.Otra(), QStringLiteral("SELECT MAX(ID) FROM ta_limites"));
  s.filas = Cuenta(e.Otra(), QStringLiteral("SELECT COUNT(*) FROM ta_auditoria"));
  return s;
}

}  // namespace

class PruebaRegistroServidor : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
  void programaFirmaConQuienEntro();
  void cambioDeFueraQuedaALaVista_data();
  void cambioDeFueraQuedaALaVista();
  void rolDelLaboratorioSoloLeeElRegistro_data();
  void rolDelLaboratorioSoloLeeElRegistro();
  void textosDelServidorComoLosDelPrograma();
};

// The program's own rows: the analysis's creation, its stored cell and the
// limit's bounds, signed with the shown name and with the identity the
// engine knows (the server's session user; the system's login name).
void PruebaRegistroServidor::programaFirmaConQuienEntro() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  const Sembrado s = SembrarPorElPrograma(e);
  QVERIFY(s.analisis > 0);
  const QString usuario = e.EsPostgresql() ? qEnvironmentVariable("PRUEBA_PG_USUARIO") : Login();
  QVERIFY(!usuario.isEmpty());
  const QString dia = QStringLiteral("2004-03-15 00:00:00");
  const QString firma = QStringLiteral("ana|") + usuario + QLatin1Char('|');
  QCOMPARE(Registro(e.Otra(), 0,
                    QStringLiteral("operador || '|' || usuario || '|' || accion || '|' || campo "
                                   "|| '|' || valor_anterior || '|' || valor_nuevo")),
           (QStringList{firma + "alta|Fecha||" + dia, firma + "alta|Fecha||" + dia,
                        firma + "modificacion|HUMEDAD||14.3",
                        firma + "especificacion|0000 HUMEDAD minimo " + kDesde + "||13",
                        firma + "especificacion|0000 HUMEDAD maximo " + kDesde + "||15"}));
  const auditoria::Verificacion v = auditoria::Verificar(LibDatos::Instancia().Conexion());
  QVERIFY2(v.intacto, qPrintable(v.texto));
  QCOMPARE(v.filas, qint64(5));
}

void PruebaRegistroServidor::cambioDeFueraQuedaALaVista_data() {
  QTest::addColumn<QString>("sentencia");     // %1 the analysis, %2 the limit
  QTest::addColumn<QStringList>("filas");     // what the server records
  QTest::addColumn<QString>("verificacion");  // what Verificar says on SQLite
  const QString dia = QStringLiteral("2004-03-15 00:00:00");
  const QString cota = QStringLiteral("0000 HUMEDAD %1 ") + kDesde;
  QTest::newRow("celda guardada")
      << "UPDATE v_mv_zentalia SET HUMEDAD = 16.5 WHERE ID = %1"
      << QStringList{"modificacion|HUMEDAD|14.3|16.5"}
      << "El análisis %1 tiene en HUMEDAD «16.5», pero el registro dice «14.3»";
  QTest::newRow("celda nunca guardada")
      << "UPDATE v_mv_zentalia SET CENIZAS = 0.9, COLOR = 'Gris' WHERE ID = %1"
      << QStringList{"modificacion|CENIZAS||0.9", "modificacion|COLOR||Gris"}
      << "El análisis %1 tiene en CENIZAS «0.9», pero el registro dice vacío";
  QTest::newRow("análisis borrado")
      << "DELETE FROM v_mv_zentalia WHERE ID = %1"
      << QStringList{"baja|Fecha|" + dia + "|", "baja|responsable|a|", "baja|fecha_alta|<momento>|",
                     "baja|fecha_modificacion|<momento>|", "baja|HUMEDAD|14.3|"}
      << "El análisis %1 ya no está en la tabla";
  QTest::newRow("límite cambiado")
      << "UPDATE ta_limites SET maximo = 16 WHERE ID = %2"
      << QStringList{"modificacion|" + cota.arg("maximo") + "|15|16"}
      << "El límite %2 tiene en maximo «16», pero el registro dice «15»";
  QTest::newRow("límite quitado") << "DELETE FROM ta_limites WHERE ID = %2"
                                  << QStringList{"baja|" + cota.arg("minimo") + "|13|",
                                                 "baja|" + cota.arg("maximo") + "|15|",
                                                 "baja|0000 HUMEDAD vigente_desde|" + kDesde + "|"}
                                  << "El límite %2 ya no está en la tabla";
}

// A change made without the program: on PostgreSQL, by a lab's role over its
// own connection, recorded by the server under that role's name, the chain
// intact; on SQLite, by another client of the file, found by Verificar.
void PruebaRegistroServidor::cambioDeFueraQuedaALaVista() {
  QFETCH(QString, sentencia);
  QFETCH(QStringList, filas);
  QFETCH(QString, verificacion);
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  const Sembrado s = SembrarPorElPrograma(e);
  QVERIFY(s.analisis > 0 && s.limite > 0);
  sentencia = sentencia.arg(s.analisis).arg(s.limite);
  verificacion = verificacion.arg(s.analisis).arg(s.limite);
  {
    const auditoria::Verificacion antes = auditoria::Verificar(LibDatos::Instancia().Conexion());
    QVERIFY2(antes.intacto, qPrintable(antes.texto));
  }
  if (e.EsPostgresql()) {
    const RolDelLaboratorio laboratorio(e);
    const QString& rol = laboratorio.Nombre();
    QSqlDatabase otra = laboratorio.Conectar();
    QVERIFY(otra.isOpen());
    QSqlQuery cambio(otra);
    QVERIFY2(cambio.exec(sentencia), qPrintable(cambio.lastError().text()));
    QCOMPARE(Registro(e.Otra(), s.filas), filas);
    // Each of them names the role, with no name shown and the client's address.
    QCOMPARE(Registro(e.Otra(), s.filas, QStringLiteral("usuario, operador, estacion")),
             QStringList(filas.size(), rol + "||127.0.0.1"));
    const auditoria::Verificacion v = auditoria::Verificar(LibDatos::Instancia().Conexion());
    QVERIFY2(v.intacto, qPrintable(v.texto));
    QCOMPARE(v.filas, s.filas + filas.size());
    // The history window names the role, as no operator of the program.
    const bool analisis = sentencia.contains(kTablaAnalisis);
    ModeloHistorial modelo;
    modelo.Poner(auditoria::DeFila(LibDatos::Instancia().Conexion(),
                                   analisis ? kTablaAnalisis : kTablaLimites,
                                   analisis ? s.analisis : s.limite));
    QCOMPARE(modelo.data(modelo.index(0, ModeloHistorial::kOperador), Qt::DisplayRole).toString(),
             rol + " (fuera del programa)");
  } else {
    e.Ejecutar(sentencia);
    QCOMPARE(Cuenta(e.Otra(), QStringLiteral("SELECT COUNT(*) FROM ta_auditoria")), s.filas);
    const auditoria::Verificacion v = auditoria::Verificar(LibDatos::Instancia().Conexion());
    QVERIFY(!v.intacto);
    QVERIFY2(v.texto.contains(verificacion), qPrintable(v.texto));
    QVERIFY2(v.texto.contains(QStringLiteral("están íntegras")), qPrintable(v.texto));
  }
}

void PruebaRegistroServidor::rolDelLaboratorioSoloLeeElRegistro_data() {
  QTest::addColumn<QString>("sentencia");
  QTest::newRow("agregar")
      << "INSERT INTO ta_auditoria (momento, estacion, operador, accion, tabla, id_fila, campo, "
         "valor_anterior, valor_nuevo, huella) VALUES ('2026-01-01 00:00:00.000', 'e', 'ana', "
         "'modificacion', 'v_mv_zentalia', 1, 'HUMEDAD', '', '1', 'h')";
  QTest::newRow("cambiar") << "UPDATE ta_auditoria SET operador = 'otro'";
  QTest::newRow("borrar") << "DELETE FROM ta_auditoria";
  QTest::newRow("vaciar") << "TRUNCATE ta_auditoria";
  // The server's function on a table of the role's own, named as the
  // analyses' table, would write rows of its choosing.
  QTest::newRow("disparador propio")
      << "CREATE TEMP TABLE v_mv_zentalia (id BIGINT, fecha TIMESTAMP); CREATE TRIGGER propio "
         "AFTER INSERT ON pg_temp.v_mv_zentalia FOR EACH ROW EXECUTE FUNCTION "
         "harina_registrar_analisis(); INSERT INTO pg_temp.v_mv_zentalia VALUES (1, now())";
}

// The trail is read by the lab's roles and written by no one but the server.
void PruebaRegistroServidor::rolDelLaboratorioSoloLeeElRegistro() {
  QFETCH(QString, sentencia);
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  if (!e.EsPostgresql()) QSKIP("Los permisos son del servidor.");
  QVERIFY(e.Iniciar());
  const Sembrado s = SembrarPorElPrograma(e);
  const RolDelLaboratorio laboratorio(e);
  QSqlDatabase otra = laboratorio.Conectar();
  QVERIFY(otra.isOpen());
  const QStringList antes = Registro(e.Otra(), 0, QStringLiteral("*"));
  // Statement by statement, until the one refused.
  QSqlQuery intento(otra);
  bool negada = false;
  for (const QString& parte : sentencia.split(QStringLiteral("; "))) {
    if (intento.exec(parte)) continue;
    QVERIFY2(intento.lastError().text().contains(QStringLiteral("permission denied")),
             qPrintable(intento.lastError().text()));
    negada = true;
    break;
  }
  QVERIFY(negada);
  QCOMPARE(Registro(e.Otra(), 0, QStringLiteral("*")), antes);
  QCOMPARE(Cuenta(otra, QStringLiteral("SELECT COUNT(*) FROM ta_auditoria")), s.filas);
}

// The server writes each value as the program reads and writes it: numbers
// in their shortest exact form (decimal or exponent, whichever is shorter),
// moments to the second, times, texts.
void PruebaRegistroServidor::textosDelServidorComoLosDelPrograma() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  if (!e.EsPostgresql()) QSKIP("En SQLite el programa escribe sus textos.");
  QVERIFY(e.Iniciar());
  const QStringList numeros = {"14.3",
                               "15.30",
                               "100",
                               "1000000",
                               "1234567",
                               "0.0001",
                               "0.00001",
                               "0.000123",
                               "-0.5",
                               "0",
                               "1e21",
                               "123456789012345678",
                               "0.1234567890123456789",
                               "12345678901234567890123",
                               "2.5e-12",
                               "987654.321"};
  const QStringList momentos = {"2004-03-15 00:00:00", "1999-12-31 23:59:59.999",
                                "0900-01-02 03:04:05"};
  const QStringList horas = {"06:00:00", "23:59:59.5", "00:00:00"};
  const QStringList textos = {"Crema", "", "d'Ambrosio  ", "Año 3, silo «B»"};
  struct Caso {
    QString tipo;
    QStringList valores;
    int oid;
  };
  // Also for a client that asked the server for fewer digits of its floats.
  const QList<Caso> casos = {Caso{"NUMERIC", numeros, 1700}, Caso{"TIMESTAMP", momentos, 1114},
                             Caso{"TIME", horas, 1083}, Caso{"TEXT", textos, 25},
                             Caso{"NUMERIC", numeros, -1}};
  for (const Caso& caso : casos) {
    if (caso.oid < 0) e.Ejecutar(QStringLiteral("SET extra_float_digits = -3"));
    for (const QString& valor : caso.valores) {
      QSqlQuery consulta(e.Otra());
      QVERIFY(consulta.prepare(QStringLiteral("SELECT CAST(? AS %1), harina_texto(to_jsonb(CAST(? "
                                              "AS %1)) #>> '{}', %2)")
                                   .arg(caso.tipo)
                                   .arg(caso.oid < 0 ? 1700 : caso.oid)));
      consulta.addBindValue(valor);
      consulta.addBindValue(valor);
      QVERIFY2(consulta.exec() && consulta.next(), qPrintable(consulta.lastError().text()));
      QCOMPARE(consulta.value(1).toString(), auditoria::TextoDeValor(consulta.value(0)));
    }
  }
  QSqlQuery nulo(e.Otra());
  QVERIFY(nulo.exec(QStringLiteral("SELECT harina_texto(NULL, 1700)")) && nulo.next());
  QCOMPARE(nulo.value(0).toString(), auditoria::TextoDeValor(QVariant()));
}

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  PruebaRegistroServidor prueba;
  return QTest::qExec(&prueba, argc, argv);
}

#include "test_registro_servidor.moc"
