// bench_exportar: the export of one year of analyses (7,300, from a table of
// three years) to CSV and to XLSX, each against the bare forward-only
// QSqlQuery of the export's own statement reading every field (goals: CSV at
// most 3x, XLSX at most 10x). Medians of rounds that alternate the order.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "report/analisis_reporte.h"
#include "report/exportacion.h"
#include "report/exportar_csv.h"
#include "report/exportar_xlsx.h"
#include "services/carpetas.h"
#include "services/lib_datos.h"

#include "medicion.h"

namespace {

// Twenty analyses a day over the 365 days of 2003: 365 × 20 = 7,300 rows, the count both the bare
// query and the row reading check for.
constexpr int kAnalisisDelAnio = 365 * 20;
// The middle one of the three years filled, so the export's condition has to leave out the rows of
// 2002 and 2004 on both sides.
const Seleccion kAnio = Seleccion::DelRango(QDate(2003, 1, 1), QDate(2003, 12, 31));

QSqlDatabase Base() { return LibDatos::Instancia().Conexion().Base(); }

// Three years of days, 2002 to 2004, twenty analyses each, and the limits of
// each flour type, so that the XLSX judges every value.
void Llenar() {
  QSqlDatabase base = Base();
  // All rows and limits go in one transaction, committed below; a failure to begin or to commit
  // ends the run.
  if (!base.transaction()) Abortar(base.lastError().text());
  LlenarTresAnios(base, QStringLiteral("Muestra repetida a pedido del jefe de turno: la primera "
                                       "medición; de gluten \"húmedo\" salió fuera de rango"));
  QSqlQuery limites(base);
  if (!limites.exec(QStringLiteral(
          "INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, aviso_minimo, "
          "aviso_maximo, vigente_desde) VALUES ('000', 'HUMEDAD', NULL, 14.3, NULL, 14.2, "
          "'2002-01-01'), ('0000', 'HUMEDAD', NULL, 14.2, NULL, NULL, '2003-06-01'), "
          "('000', 'FALLINGNUMBER', 305, 400, NULL, NULL, '2002-01-01'), "
          "('Integral', 'CENIZAS', NULL, 0.57, NULL, NULL, '2002-01-01')")))
    Abortar(limites.lastError().text());
  if (!base.commit()) Abortar(base.lastError().text());
  // Moves the write-ahead log back into the database file and empties it, so the rounds read a
  // database with no pending log; its result is not checked.
  QSqlQuery(base).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// Removing the old file first makes the size check below judge only what this export wrote; a
// false return from the export, a missing file or one under 100,000 bytes ends the run.
double Exportar(const QString& ruta, FormatoExportacion formato) {
  QFile::remove(ruta);
  QElapsedTimer reloj;
  reloj.start();
  if (!ExportarAnalisis(kAnio, {{ruta, formato}}))
    Abortar(QStringLiteral("la exportación se canceló"));
  const double ms = reloj.nsecsElapsed() / 1e6;
  if (!QFileInfo(ruta).isFile() || QFileInfo(ruta).size() < 100000)
    Abortar(QStringLiteral("la exportación no escribió %1").arg(ruta));
  return ms;
}

// Reads every field of every row, counting nulls so each value is really fetched; the run ends
// unless it sees 7,300 rows and 7,300 × 4 / 5 = 5,840 nulls, the counts the fill is expected to
// leave.
double ConsultaPura(const QString& sql) {
  QElapsedTimer reloj;
  reloj.start();
  QSqlQuery consulta(Base());
  consulta.setForwardOnly(true);
  if (!consulta.exec(sql)) Abortar(consulta.lastError().text());
  const int columnas = consulta.record().count();
  int filas = 0;
  qint64 nulos = 0;
  while (consulta.next()) {
    ++filas;
    for (int c = 0; c < columnas; ++c) nulos += consulta.value(c).isNull() ? 1 : 0;
  }
  const double ms = reloj.nsecsElapsed() / 1e6;
  if (filas != kAnalisisDelAnio || nulos != kAnalisisDelAnio * 4 / 5)
    Abortar(QStringLiteral("la consulta pura leyó %1 filas, %2 nulos").arg(filas).arg(nulos));
  return ms;
}

// The parts of an export: reading the rows, then writing each file from them.
struct Partes {
  double lectura, csv, xlsx;
};
// Times the export's steps one by one: the rows read once, then the CSV and the XLSX written from
// those same rows. The condition is the statement's text after " WHERE " (seven characters) up to
// " ORDER BY ", e.g. "… WHERE d ORDER BY f" gives "d". The callback that always returns true lets
// no step cancel.
Partes MedirPartes(const QString& sql, const QString& carpeta) {
  const QString condicion = sql.mid(sql.indexOf(QLatin1String(" WHERE ")) + 7)
                                .section(QStringLiteral(" ORDER BY "), 0, 0);
  const auto siempre = [](qint64) { return true; };
  QElapsedTimer reloj;
  reloj.start();
  const auto filas = LeerAnalisis(LibDatos::Instancia().Conexion(), condicion, siempre);
  const double lectura = reloj.nsecsElapsed() / 1e6;
  if (!filas || filas->size() != std::size_t(kAnalisisDelAnio))
    Abortar(QStringLiteral("la lectura no leyó el año"));
  reloj.restart();
  GuardarCsv(carpeta + QStringLiteral("/partes.csv"), *filas, FormatoCsvDelOperador(),
             QStringLiteral("Registro de cambios: vacío"), siempre);
  const double csv = reloj.nsecsElapsed() / 1e6;
  reloj.restart();
  // The XLSX here gets no limits, unlike the full export; the printout marks it "sin límites".
  GuardarXlsx(carpeta + QStringLiteral("/partes.xlsx"), *filas, {},
              QStringLiteral("Registro de cambios: vacío"), siempre);
  return {lectura, csv, reloj.nsecsElapsed() / 1e6};
}

// Both measures of a round, the order alternated from one round to the next.
std::pair<double, double> Ronda(int i, const std::function<double()>& programa,
                                const std::function<double()>& piso) {
  // Even rounds run the program first, odd rounds the floor first; either way the pair comes back
  // as (program, floor).
  if (i % 2 == 0) {
    const double a = programa();
    return {a, piso()};
  }
  const double b = piso();
  return {programa(), b};
}

// Prints the medians and their ratio, and "cumple" when the program's median is at most meta times
// the floor's.
void Imprimir(const char* que, const std::vector<double>& programa, const std::vector<double>& piso,
              double meta) {
  const double e = Mediana(programa);
  const double p = Mediana(piso);
  std::printf("  exportar a %-4s                        %9.1f ms\n", que, e);
  std::printf("  QSqlQuery pura, misma sentencia        %9.1f ms\n", p);
  std::printf("  razón                                  %9.1fx  (meta: <= %.0fx) %s\n", e / p, meta,
              e / p <= meta ? "cumple" : "NO CUMPLE");
}

}  // namespace

int main(int argc, char* argv[]) {
  QTemporaryDir carpeta;
  PrepararMedicion("bench_exportar", carpeta);
  QApplication aplicacion(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  // A bad or missing number gives 0 from toInt, raised to the minimum of three rounds.
  const int vueltas = argc > 1 ? std::max(3, QByteArray(argv[1]).toInt()) : 15;
  AbrirSesionSqlite(carpeta.filePath(QStringLiteral("anio.sqlite")));
  QElapsedTimer llenado;
  llenado.start();
  Llenar();
  std::printf("tabla de %d análisis llenada en %.1f s\n\n", 3 * kAnalisisDelAnio,
              llenado.nsecsElapsed() / 1e9);

  // The day condition over kAnio's days, in the open connection's dialect, wrapped into the
  // analyses statement that the floor reads and MedirPartes cuts apart.
  const QString sql =
      SentenciaAnalisis(CondicionDias(LibDatos::Instancia().Conexion().dialecto(), kAnio.Dias()));
  const QString csv = carpeta.filePath(QStringLiteral("anio.csv"));
  const QString xlsx = carpeta.filePath(QStringLiteral("anio.xlsx"));
  // One warm-up of each: the engine's cache, the library's first use.
  Exportar(csv, FormatoExportacion::Csv);
  Exportar(xlsx, FormatoExportacion::Xlsx);
  ConsultaPura(sql);
  std::vector<double> aCsv, aXlsx, pisoCsv, pisoXlsx, lectura, escrituraCsv, escrituraXlsx;
  // Each round measures the parts first, then both exports; the XLSX pair uses i + 1, so within a
  // round the CSV and XLSX go in opposite orders against their floors.
  for (int i = 0; i < vueltas; ++i) {
    const Partes partes = MedirPartes(sql, carpeta.path());
    lectura.push_back(partes.lectura);
    escrituraCsv.push_back(partes.csv);
    escrituraXlsx.push_back(partes.xlsx);
    const auto [c, pc] = Ronda(
        i, [&] { return Exportar(csv, FormatoExportacion::Csv); },
        [&] { return ConsultaPura(sql); });
    const auto [x, px] = Ronda(
        i + 1, [&] { return Exportar(xlsx, FormatoExportacion::Xlsx); },
        [&] { return ConsultaPura(sql); });
    aCsv.push_back(c);
    pisoCsv.push_back(pc);
    aXlsx.push_back(x);
    pisoXlsx.push_back(px);
  }
  std::printf("exportación de un año (%d análisis), mediana de %d vueltas\n", kAnalisisDelAnio,
              vueltas);
  Imprimir("CSV", aCsv, pisoCsv, 3);
  Imprimir("XLSX", aXlsx, pisoXlsx, 10);
  std::printf(
      "  de ello: la lectura de las filas %.1f ms, escribir el CSV %.1f ms, el XLSX %.1f "
      "ms (sin límites)\n",
      Mediana(lectura), Mediana(escrituraCsv), Mediana(escrituraXlsx));
  // Sizes of the files the last round's exports left.
  std::printf("  archivos: CSV %.1f MB, XLSX %.1f MB\n", QFileInfo(csv).size() / 1048576.0,
              QFileInfo(xlsx).size() / 1048576.0);
  return 0;
}
