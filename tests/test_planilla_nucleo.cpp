// The loaded day without a window: what Planilla does on its own, on a real
// database of either engine. A load, a store and its trail, a cell another
// station changed meanwhile, and an entry that waits for the database (kept
// in the station's journal, stored when it is back). The operator's keys over
// the same behaviour are the sheet tests'.

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "services/auditoria.h"
#include "session/iniciar_sesion.h"
#include "sheet/diario_pendientes.h"
#include "sheet/planilla.h"
#include "soporte/base_que_se_va.h"
#include "soporte/columnas_prueba.h"
#include "soporte/entorno_prueba.h"
#include "soporte/planilla_prueba.h"

namespace {

const QString kComa = QStringLiteral(",");

void CargarDia(Planilla& planilla) {
  planilla.Cargar(kTablaAnalisis, QDate(2004, 3, 15), kDia, QStringLiteral("ana"));
}

// The trail's rows of one analysis's moisture.
int Asientos(EntornoPrueba& e, qint64 id) {
  QSqlQuery consulta(e.Otra());
  consulta.exec(QStringLiteral("SELECT COUNT(*) FROM ta_auditoria WHERE id_fila = %1 AND "
                               "campo = 'HUMEDAD'")
                    .arg(id));
  return consulta.next() ? consulta.value(0).toInt() : -1;
}

}  // namespace

class PruebaPlanillaNucleo : public QObject {
  Q_OBJECT

 private slots:
  void cargarYGuardar();
  void diaVacioTraeDosEnBlanco();
  void celdaCambiadaPorOtra_data();
  void celdaCambiadaPorOtra();
  void entradaQueEspera();
};

void PruebaPlanillaNucleo::cargarYGuardar() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  const qint64 id = Sembrar(e, QStringLiteral("06:00:00"), QStringLiteral("HUMEDAD=15"));
  Sembrar(e, QStringLiteral("09:00:00"), {}, QStringLiteral("2004-03-16"));
  Planilla planilla;
  CargarDia(planilla);
  QVERIFY(planilla.Cargada());
  QCOMPARE(planilla.Filas(), 1);
  QCOMPARE(planilla.FilaEn(0).id, id);

  QCOMPARE(planilla.Guardar(0, kHumedad, QStringLiteral("14,5"), kComa).estado,
           Planilla::Estado::Guardado);
  QCOMPARE(Normalizado(Leer(e, id, QStringLiteral("HUMEDAD"))), QStringLiteral("14.5"));
  QCOMPARE(Asientos(e, id), 1);
  // The same value again writes nothing, not even a trail row.
  planilla.Guardar(0, kHumedad, QStringLiteral("14,50"), kComa);
  QCOMPARE(Asientos(e, id), 1);
  planilla.Guardar(0, kHumedad, QStringLiteral("14,5"), kComa);
  QCOMPARE(Asientos(e, id), 1);
  // Not a number: refused, the database untouched.
  QCOMPARE(planilla.Guardar(0, kHumedad, QStringLiteral("catorce"), kComa).estado,
           Planilla::Estado::Rechazado);
  QCOMPARE(Normalizado(Leer(e, id, QStringLiteral("HUMEDAD"))), QStringLiteral("14.5"));
}

void PruebaPlanillaNucleo::diaVacioTraeDosEnBlanco() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  Planilla planilla;
  CargarDia(planilla);
  QCOMPARE(planilla.Filas(), 2);
  QCOMPARE(Claves(e).size(), 2);
  // Loaded again, the day keeps its two: none more.
  Planilla otra;
  CargarDia(otra);
  QCOMPARE(otra.Filas(), 2);
  QCOMPARE(Claves(e).size(), 2);
}

void PruebaPlanillaNucleo::celdaCambiadaPorOtra_data() {
  QTest::addColumn<bool>("mantener");
  QTest::addColumn<QString>("queda");
  QTest::newRow("mantener el propio") << true << QStringLiteral("14.1");
  QTest::newRow("tomar el de la otra") << false << QStringLiteral("16");
}

void PruebaPlanillaNucleo::celdaCambiadaPorOtra() {
  QFETCH(bool, mantener);
  QFETCH(QString, queda);
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  const qint64 id = Sembrar(e, QStringLiteral("06:00:00"), QStringLiteral("HUMEDAD=15"));
  Planilla planilla;
  CargarDia(planilla);
  e.Ejecutar(QStringLiteral("UPDATE v_mv_zentalia SET HUMEDAD = 16 WHERE ID = %1").arg(id));
  e.operador().resoluciones.enqueue(mantener ? Operador::Resolucion::Mantener
                                             : Operador::Resolucion::Tomar);
  planilla.Guardar(0, kHumedad, QStringLiteral("14,1"), kComa);
  QCOMPARE(Avisos(e.operador(), QStringLiteral("conflicto")).size(), 1);
  QCOMPARE(Normalizado(Leer(e, id, QStringLiteral("HUMEDAD"))), queda);
}

void PruebaPlanillaNucleo::entradaQueEspera() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  BaseQueSeVa base(e);
  if (!base.Listo()) QSKIP(qPrintable(base.Motivo()));
  QVERIFY(IniciarSesion());
  const qint64 id = base.Sembrar(QStringLiteral("06:00:00"));
  Planilla planilla;
  CargarDia(planilla);
  QVERIFY(base.Cortar());
  const Planilla::Resultado resultado =
      planilla.Guardar(0, kHumedad, QStringLiteral("14,1"), kComa);
  QCOMPARE(resultado.estado, Planilla::Estado::Retenido);
  QCOMPARE(planilla.Pendientes().size(), 1);
  // On the station's disk before anyone hears that it waits.
  QCOMPARE(EntradasEnDiario(), 1);
  QVERIFY(planilla.FilaEn(0).valores.value(kHumedad - 1).isValid());

  // Still away: it keeps waiting, still in the journal.
  QVERIFY(!planilla.Reenviar().completo);
  QCOMPARE(EntradasEnDiario(), 1);
  QVERIFY(base.Reponer());
  const Planilla::Reenvio reenvio = planilla.Reenviar();
  QVERIFY(reenvio.completo);
  QCOMPARE(reenvio.guardadas, 1);
  QVERIFY(planilla.Pendientes().isEmpty());
  QCOMPARE(EntradasEnDiario(), 0);
  QCOMPARE(base.Humedad(id), QStringLiteral("14.1"));
  QCOMPARE(base.Registro(), QStringList({"ana|15|14.1"}));
}

QTEST_MAIN(PruebaPlanillaNucleo)
#include "test_planilla_nucleo.moc"
