// The typed selection: read from the header fields' texts (a day, a range
// with open bounds, dates that are not dates), written as the report's
// formula and read back at the report's edge to the same days, and honoured
// alike by the report's rows, the export's rows and the chart's points. Runs
// on SQLite and on PostgreSQL.

#include <QFile>
#include <QTest>

#include "analisis/lector_control.h"
#include "analisis/seleccion.h"
#include "report/analisis_reporte.h"
#include "report/exportacion.h"
#include "report/filtro_reporte.h"
#include "services/dialecto.h"
#include "services/falla.h"
#include "services/lib_datos.h"
#include "soporte/entorno_prueba.h"

namespace {

// Formats a bound as dd/MM/yyyy, or "-" when the bound is open.
QString Dia(const std::optional<QDate>& fecha) {
  return fecha ? fecha->toString("dd/MM/yyyy") : QStringLiteral("-");
}

// Each analysis's remark names it; its falling number is its place in time,
// so that a chart's point says which analysis it is.
void Sembrar(EntornoPrueba& e) {
  // Each analysis's falling number is its place in time, 1 to 6. The exception is 'otro', of type
  // 0000, which gets 9; it is never on the type-000 chart, so 9 would show if the type filter
  // failed.
  const QString insertar = QStringLiteral(
      "INSERT INTO v_mv_zentalia (Fecha, responsable, tipo_harina, HORARIO, FALLINGNUMBER, "
      "OBSERVACIONES) VALUES ");
  e.Ejecutar(insertar + "('2004-02-29 00:00:00', 'lab', '000', '08:00:00', 1, 'feb29')");
  e.Ejecutar(insertar + "('2004-03-01 00:00:00', 'lab', '000', '08:00:00', 2, 'mar01')");
  e.Ejecutar(insertar + "('2004-03-15 00:00:00', 'lab', '000', '07:00:00', 3, 'mar15a')");
  // A moment with its time of day, late in the day: still of its day.
  e.Ejecutar(insertar + "('2004-03-15 23:30:00', 'lab', '000', '23:30:00', 4, 'mar15b')");
  // On 15/03 the report orders by time: mar15a (07:00), otro (09:00), mar15b (23:30).
  e.Ejecutar(insertar + "('2004-03-15 00:00:00', 'lab', '0000', '09:00:00', 9, 'otro')");
  e.Ejecutar(insertar + "('2004-03-31 00:00:00', 'lab', '000', '08:00:00', 5, 'mar31')");
  e.Ejecutar(insertar + "('2004-04-01 00:00:00', 'lab', '000', '08:00:00', 6, 'abr01')");
}

// The remarks of the CSV's rows, in its order (the last field of each line).
QStringList RenglonesCsv(const QString& ruta) {
  QFile archivo(ruta);
  // An unreadable file yields one marker entry, so the comparison fails and shows why.
  if (!archivo.open(QIODevice::ReadOnly)) return {QStringLiteral("<no se pudo leer>")};
  // The records are the lines between the heading and the first empty one;
  // the trail's head follows it.
  QStringList lineas =
      QString::fromUtf8(archivo.readAll()).section(QStringLiteral("\r\n\r\n"), 0, 0).split("\r\n");
  lineas.removeFirst();  // the heading
  QStringList observaciones;
  // The remark is the last ';'-separated field of each record.
  for (const QString& linea : lineas) observaciones << linea.section(';', -1);
  return observaciones;
}

int ColumnaObservaciones() {
  // Finds the report column whose field is OBSERVACIONES, ignoring case, or returns -1 if there is
  // none.
  for (int i = 0; i < kColumnasReporte; ++i)
    if (ColumnasReporte()[i].campo.compare("OBSERVACIONES", Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace

class PruebaSeleccion : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
  void deLosCampos_data();
  void deLosCampos();
  void fechaQueNoEsFecha_data();
  void fechaQueNoEsFecha();
  void cadaConsumidor_data();
  void cadaConsumidor();
};

// A loaded day makes the range fields irrelevant, and its formula keeps the day's text as typed,
// leading space included. A range is written normalised, with Date(yyyy,MM,dd). A reversed range
// is kept as given; no row swaps its bounds.
void PruebaSeleccion::deLosCampos_data() {
  QTest::addColumn<QString>("dia");  // the loaded day's field; empty: idle
  QTest::addColumn<QString>("desde");
  QTest::addColumn<QString>("hasta");
  QTest::addColumn<QString>("dias");  // Dias(): "desde..hasta", "-" for an open bound
  QTest::addColumn<QString>("formula");
  QTest::addColumn<QString>("descripcion");
  QTest::newRow("día cargado, el rango no cuenta") << "15/03/2004"
                                                   << "01/01/2004"
                                                   << "31/12/2004"
                                                   << "15/03/2004..15/03/2004"
                                                   << "{v_mv_ZENTALIA.fecha} = cdate('15/03/2004')"
                                                   << "Fecha: 15/03/2004";
  QTest::newRow("día cargado como se escribió") << " 5/3/04"
                                                << ""
                                                << ""
                                                << "05/03/2004..05/03/2004"
                                                << "{v_mv_ZENTALIA.fecha} = cdate(' 5/3/04')"
                                                << "Fecha: 05/03/2004";
  QTest::newRow("rango") << ""
                         << "1/3/2004"
                         << "31/03/2004"
                         << "01/03/2004..31/03/2004"
                         << "{V_MV_ZENTALIA.FECHA} >= Date(2004,03,01) AND  "
                            "{V_MV_ZENTALIA.FECHA} <= Date(2004,03,31)"
                         << "Del 01/03/2004 al 31/03/2004";
  QTest::newRow("sin hasta") << ""
                             << "01/03/2004"
                             << "  "
                             << "01/03/2004..-"
                             << "{V_MV_ZENTALIA.FECHA} >= Date(2004,03,01)"
                             << "Desde el 01/03/2004";
  QTest::newRow("sin desde") << ""
                             << ""
                             << "31/3/04"
                             << "-..31/03/2004"
                             << " {V_MV_ZENTALIA.FECHA} <= Date(2004,03,31)"
                             << "Hasta el 31/03/2004";
  QTest::newRow("todo abierto") << ""
                                << " "
                                << ""
                                << "-..-"
                                << ""
                                << "Todos los análisis";
  QTest::newRow("al revés") << ""
                            << "31/03/2004"
                            << "01/03/2004"
                            << "31/03/2004..01/03/2004"
                            << "{V_MV_ZENTALIA.FECHA} >= Date(2004,03,31) AND  "
                               "{V_MV_ZENTALIA.FECHA} <= Date(2004,03,01)"
                            << "Del 31/03/2004 al 01/03/2004";
}

// Checks one selection end to end. It reads the selection from the three field texts, derives its
// days and its formula, then builds a report filter both from the selection and from the formula.
// Both filters must agree on the description, the empty-selection message, and the SQL condition
// for SQLite, PostgreSQL and SQL Server.
void PruebaSeleccion::deLosCampos() {
  QFETCH(QString, dia);
  QFETCH(QString, desde);
  QFETCH(QString, hasta);
  QFETCH(QString, dias);
  QFETCH(QString, formula);
  QFETCH(QString, descripcion);
  const Seleccion seleccion = LeerSeleccion(dia, desde, hasta);
  const DiasSeleccion leidos = seleccion.Dias();
  QCOMPARE(Dia(leidos.desde) + ".." + Dia(leidos.hasta), dias);
  QCOMPARE(FormulaDeSeleccion(seleccion), formula);
  // The report reads its formula back to the same days, on every engine.
  const FiltroReporte tipado = FiltroReporte::DeSeleccion(seleccion);
  const FiltroReporte leido = FiltroReporte::DeFormula(formula);
  QCOMPARE(tipado.Descripcion(), descripcion);
  QCOMPARE(leido.Descripcion(), descripcion);
  QCOMPARE(tipado.SinAnalisis(), leido.SinAnalisis());
  // In these rows, the message mentions "posterior" exactly when the days are empty, which happens
  // only for the reversed range.
  QCOMPARE(tipado.SinAnalisis().contains("posterior"), leidos.Vacio());
  for (Motor motor : {Motor::Sqlite, Motor::Postgresql, Motor::SqlServer})
    QCOMPARE(tipado.Condicion(Dialecto(motor)), leido.Condicion(Dialecto(motor)));
}

// 2024 is a leap year, yet 31 February does not exist. A bad "hasta" is refused even while a
// loaded day would override the range. Month 13 is refused in the day field itself.
void PruebaSeleccion::fechaQueNoEsFecha_data() {
  QTest::addColumn<QString>("dia");
  QTest::addColumn<QString>("desde");
  QTest::addColumn<QString>("hasta");
  QTest::addColumn<QString>("texto");  // the one the message quotes
  QTest::newRow("desde, 31 de febrero") << ""
                                        << "31/02/2024"
                                        << "01/03/2024"
                                        << "31/02/2024";
  QTest::newRow("hasta, palabra") << ""
                                  << ""
                                  << "hoy"
                                  << "hoy";
  QTest::newRow("hasta sin año, con un día cargado") << "15/03/2004"
                                                     << ""
                                                     << "15/03"
                                                     << "15/03";
  QTest::newRow("el día") << "15/13/2004"
                          << ""
                          << ""
                          << "15/13/2004";
}

// LeerSeleccion must throw a Falla with code kTipoIncompatible, quoting the offending text between
// « and ».
void PruebaSeleccion::fechaQueNoEsFecha() {
  QFETCH(QString, dia);
  QFETCH(QString, desde);
  QFETCH(QString, hasta);
  QFETCH(QString, texto);
  try {
    LeerSeleccion(dia, desde, hasta);
    QFAIL("se leyó una fecha que no lo es");
  } catch (const Falla& falla) {
    QCOMPARE(falla.Codigo(), int(Falla::kTipoIncompatible));
    QVERIFY2(falla.Mensaje().contains("«" + texto + "» no es una fecha válida"),
             qPrintable(falla.Mensaje()));
  }
}

// The report and the export both take the loaded day alone. The chart without a range takes every
// 000 analysis up to the day (1 2 3 4). When a range is given, the chart uses the range instead (2
// 3 4 5). Open bounds are inclusive: "sin desde 01/03" keeps feb29 and mar01.
void PruebaSeleccion::cadaConsumidor_data() {
  QTest::addColumn<QString>("dia");
  QTest::addColumn<QString>("desde");
  QTest::addColumn<QString>("hasta");
  QTest::addColumn<QString>("filas");   // the report's and the export's, in order
  QTest::addColumn<QString>("puntos");  // the chart's of the type 000, by falling number
  QTest::newRow("un día: el día; el gráfico, hasta él") << "15/03/2004"
                                                        << ""
                                                        << ""
                                                        << "mar15a otro mar15b"
                                                        << "1 2 3 4";
  QTest::newRow("día cargado y rango: el gráfico toma el rango") << "15/03/2004"
                                                                 << "01/03/2004"
                                                                 << "31/03/2004"
                                                                 << "mar15a otro mar15b"
                                                                 << "2 3 4 5";
  QTest::newRow("rango") << ""
                         << "01/03/2004"
                         << "31/03/2004"
                         << "mar01 mar15a otro mar15b mar31"
                         << "2 3 4 5";
  QTest::newRow("sin desde") << ""
                             << ""
                             << "01/03/2004"
                             << "feb29 mar01"
                             << "1 2";
  QTest::newRow("sin hasta") << ""
                             << "31/03/2004"
                             << ""
                             << "mar31 abr01"
                             << "5 6";
  QTest::newRow("al revés: nada") << ""
                                  << "31/03/2004"
                                  << "01/03/2004"
                                  << ""
                                  << "";
}

// One selection feeds three consumers, which must agree on their rows. The report goes through the
// written formula and back. The export uses the selection directly. The chart uses a copy
// restricted to type 000.
void PruebaSeleccion::cadaConsumidor() {
  QFETCH(QString, dia);
  QFETCH(QString, desde);
  QFETCH(QString, hasta);
  QFETCH(QString, filas);
  QFETCH(QString, puntos);
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  Sembrar(e);
  Conexion& conexion = LibDatos::Instancia().Conexion();
  const Seleccion seleccion = LeerSeleccion(dia, desde, hasta);
  const QStringList esperadas = filas.split(' ', Qt::SkipEmptyParts);

  // The report: through its formula, as the window asks for it.
  const QString condicion =
      FiltroReporte::DeFormula(FormulaDeSeleccion(seleccion)).Condicion(conexion.dialecto());
  const std::optional<std::vector<AnalisisReporte>> analisis =
      LeerAnalisis(conexion, condicion, [](qint64) { return true; });
  QVERIFY(analisis);
  QStringList delReporte;
  for (const AnalisisReporte& a : *analisis) delReporte << a.celdas[ColumnaObservaciones()];
  QCOMPARE(delReporte, esperadas);

  // The export: the selection itself.
  const QString csv = e.Carpeta() + "/seleccion.csv";
  // The export is written to a CSV in the test's folder, and its records must match the report's
  // rows in the same order.
  QVERIFY(ExportarAnalisis(seleccion, {{csv, FormatoExportacion::Csv}}));
  QCOMPARE(RenglonesCsv(csv), esperadas);

  // The chart: the flour type 000 of the same selection.
  PedidoControl pedido;
  pedido.campo = QStringLiteral("FALLINGNUMBER");
  pedido.seleccion = seleccion;
  // Only the chart's copy of the selection gets the type; the report and export above saw every
  // type, 'otro' included.
  pedido.seleccion.tipo = QStringLiteral("000");
  QStringList delGrafico;
  for (const PuntoControl& punto : LeerControl(conexion, pedido))
    delGrafico << QString::number(punto.valor.value_or(-1));
  QCOMPARE(delGrafico.join(' '), puntos);
}

QTEST_MAIN(PruebaSeleccion)
#include "test_seleccion.moc"
