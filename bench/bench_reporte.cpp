// The analysis report of three years, then of one, to PDF, on the embedded
// SQLite database, against the bare engine reading the same rows, measured
// alternately in the same run on the session's own connection. Prints the
// median time of each, their ratio, the peak memory each one adds to the
// process (honest for the first report of the process, the three years',
// whose memory is the larger), and the PDF's pages, size and the threads that
// painted it.
//
//   bench_reporte [vueltas] [copia.pdf]
//
// The database holds three years of twenty analyses a day (21,900 rows; one
// in five with a remark long enough to wrap) and the demo's quality limits,
// under which the ash of every 0000 analysis is out of its limits
// (BENCH_LIMITES=0 leaves the limits out: the report as it was before them); the report selects the
// middle year, 7,300 analyses, with the formula the report tab writes for 01/01/2003 to 31/12/2003,
// and writes its PDF through the INI key "Salida". The bare work is the forward-only QSqlQuery of
// the report's own statement, every field of every row read; the report's own reading of its rows
// (LeerAnalisis, the first half of its work) is measured too. Any question the program asks the
// operator ends the run with status 3. The last PDF is copied where the second
// argument says, to set two builds' output side by side.
//
// The anchor: LibreOffice's headless Calc ("soffice --headless --convert-to
// pdf", Debian's libreoffice-calc-nogui) turning the same rows, written as
// CSV, into a PDF, after one warm-up run, alternating with the report. When
// soffice is not installed the run says so and measures the rest.

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "report/analisis_reporte.h"
#include "report/formula_reporte.h"
#include "report/lib_reportes.h"
#include "report/reporte_paralelo.h"
#include "services/asignador.h"
#include "services/carpetas.h"
#include "services/lib_datos.h"
#include "services/operador.h"

#include "medicion.h"

namespace {

constexpr int kAnalisisPorDia = 20;
constexpr int kAnalisisDelAnio = 365 * kAnalisisPorDia;

// What one report selects: the formula the report tab writes and the rows it
// must give.
struct Alcance {
  const char* nombre;
  QString formula;
  int analisis;
};

const Alcance kAnio = {
    "un año",
    QStringLiteral("{V_MV_ZENTALIA.FECHA} >= Date(2003,01,01) AND  {V_MV_ZENTALIA.FECHA} <= "
                   "Date(2003,12,31)"),
    kAnalisisDelAnio};
const Alcance kTresAnios = {
    "tres años",
    QStringLiteral("{V_MV_ZENTALIA.FECHA} >= Date(2002,01,01) AND  {V_MV_ZENTALIA.FECHA} <= "
                   "Date(2004,12,31)"),
    3 * kAnalisisDelAnio};

QSqlDatabase Base() { return LibDatos::Instancia().Conexion().Base(); }

// Three years of days, 2002 to 2004, twenty analyses each, in one transaction.
void Llenar() {
  QSqlDatabase base = Base();
  if (!base.transaction()) Abortar(base.lastError().text());
  LlenarTresAnios(
      base, QStringLiteral("Muestra repetida a pedido del jefe de turno: la primera medición de "
                           "gluten húmedo salió fuera de rango y se volvió a lavar la masa"));
  // The demo's limits: the report judges every value, and the ash of every
  // 0000 analysis is out of its limits and marked.
  if (qEnvironmentVariable("BENCH_LIMITES") != QLatin1String("0") &&
      !QSqlQuery(base).exec(QStringLiteral(
          "INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, aviso_minimo, "
          "aviso_maximo, vigente_desde) VALUES "
          "('0000', 'HUMEDAD', NULL, 15.0, NULL, 14.5, '2000-01-01'), "
          "('0000', 'CENIZAS', NULL, 0.492, NULL, NULL, '2000-01-01'), "
          "('000', 'CENIZAS', NULL, 0.650, NULL, NULL, '2000-01-01'), "
          "('0000', 'HUMEDO', 24, 34, NULL, NULL, '2000-01-01'), "
          "('0000', 'FALLINGNUMBER', 250, 400, 280, NULL, '2000-01-01'), "
          "('000', 'HUMEDAD', NULL, 15.0, NULL, 14.5, '2003-06-01')")))
    Abortar(base.lastError().text());
  if (!base.commit()) Abortar(base.lastError().text());
  QSqlQuery(base).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The resident memory after each report, once it has returned what it freed.
std::vector<double>& TrasCadaReporte() {
  static std::vector<double> tras;
  return tras;
}

struct Medida {
  double ms;
  double kb;  // peak resident memory above the memory before
};

Medida Reporte(const QString& pdf, const Alcance& alcance) {
  QFile::remove(pdf);
  ReiniciarPico();
  const double antes = MemoriaKb("VmRSS:");
  SolicitudReporte solicitud;
  solicitud.reporte = QStringLiteral("Rp_ZENTALIA");
  solicitud.formula = alcance.formula;
  solicitud.asignaciones = {QStringLiteral("empresa = 'Molino Harinero La Espiga S.A.'"),
                            QStringLiteral("NOMBREREP= 'Análisis de Harina'"),
                            QStringLiteral("Parametros = ''")};
  QElapsedTimer reloj;
  reloj.start();
  if (!LibReportes::Instancia().EmitirReporte(solicitud))
    Abortar(QStringLiteral("el reporte se canceló"));
  const double ms = reloj.nsecsElapsed() / 1e6;
  const double pico = MemoriaKb("VmHWM:");
  TrasCadaReporte().push_back(MemoriaKb("VmRSS:"));
  if (!QFileInfo(pdf).isFile() || QFileInfo(pdf).size() < 100000)
    Abortar(QStringLiteral("el reporte no escribió su PDF"));
  return {ms, pico - antes};
}

// Only the report's reading of its rows (the first half of its work).
double Lectura(const QString& condicion, const Alcance& alcance) {
  QElapsedTimer reloj;
  reloj.start();
  const auto filas =
      LeerAnalisis(LibDatos::Instancia().Conexion(), condicion, [](qint64) { return true; });
  const double ms = reloj.nsecsElapsed() / 1e6;
  if (!filas || filas->size() != std::size_t(alcance.analisis))
    Abortar(QStringLiteral("la lectura del reporte no leyó sus filas"));
  return ms;
}

// The report's rows as CSV, every field as the engine gives it.
void EscribirCsv(const QString& sql, const QString& ruta) {
  QSqlQuery consulta(Base());
  consulta.setForwardOnly(true);
  if (!consulta.exec(sql)) Abortar(consulta.lastError().text());
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly)) Abortar(QStringLiteral("no se pudo escribir el CSV"));
  const QSqlRecord campos = consulta.record();
  const auto campo = [](QString texto) {
    return '"' + texto.replace('"', QStringLiteral("\"\"")) + '"';
  };
  QStringList linea;
  for (int c = 0; c < campos.count(); ++c) linea << campo(campos.fieldName(c));
  archivo.write(linea.join(',').toUtf8() + '\n');
  while (consulta.next()) {
    linea.clear();
    for (int c = 0; c < campos.count(); ++c) linea << campo(consulta.value(c).toString());
    archivo.write(linea.join(',').toUtf8() + '\n');
  }
}

// One conversion of the CSV to PDF by LibreOffice, with its own profile in the
// run's folder. Milliseconds.
double LibreOffice(const QString& soffice, const QString& csv, const QString& carpeta) {
  const QString salida = carpeta + QStringLiteral("/libreoffice");
  QDir().mkpath(salida);
  QFile::remove(salida + QStringLiteral("/filas.pdf"));
  QElapsedTimer reloj;
  reloj.start();
  QProcess proceso;
  proceso.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + carpeta +
                              QStringLiteral("/perfil"),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                          QStringLiteral("pdf"), QStringLiteral("--outdir"), salida, csv});
  if (!proceso.waitForFinished(600000) || proceso.exitCode() != 0 ||
      !QFileInfo(salida + QStringLiteral("/filas.pdf")).isFile())
    Abortar(QStringLiteral("LibreOffice no convirtió el CSV: %1")
                .arg(QString::fromUtf8(proceso.readAllStandardError())));
  return reloj.nsecsElapsed() / 1e6;
}

Medida ConsultaPura(const QString& sql, const Alcance& alcance) {
  ReiniciarPico();
  const double antes = MemoriaKb("VmRSS:");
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
  const double pico = MemoriaKb("VmHWM:");
  if (filas != alcance.analisis || nulos != alcance.analisis * 4 / 5)
    Abortar(QStringLiteral("la consulta pura leyó %1 filas, %2 nulos").arg(filas).arg(nulos));
  return {ms, pico - antes};
}

// The rounds of one report against its floor and LibreOffice, and the figures.
void Medir(const Alcance& alcance, int vueltas, const QString& pdf, const QString& soffice,
           const QString& carpeta, bool primerReporte) {
  const QString condicion = formula::CondicionSql(*formula::LeerFormula(alcance.formula),
                                                  LibDatos::Instancia().Conexion().dialecto());
  const QString sql = SentenciaAnalisis(condicion);
  // The first report of the process also loads the fonts; its peak is the
  // honest one, since later runs reuse the memory the allocator kept.
  const Medida primera = Reporte(pdf, alcance);
  ConsultaPura(sql, alcance);
  const QString csv = carpeta + QStringLiteral("/filas.csv");
  if (!soffice.isEmpty()) {
    EscribirCsv(sql, csv);
    LibreOffice(soffice, csv, carpeta);  // the warm-up: its profile, its libraries
  }
  std::vector<double> reporte, pura, lectura, libreoffice;
  std::vector<qint64> memReporte, memPura;
  for (int i = 0; i < vueltas; ++i) {
    const bool antes = i % 2 == 0;
    // LibreOffice before the report in one round, after it in the next.
    if (!soffice.isEmpty() && antes) libreoffice.push_back(LibreOffice(soffice, csv, carpeta));
    const Medida a = antes ? Reporte(pdf, alcance) : ConsultaPura(sql, alcance);
    const Medida b = antes ? ConsultaPura(sql, alcance) : Reporte(pdf, alcance);
    const Medida& r = antes ? a : b;
    const Medida& p = antes ? b : a;
    reporte.push_back(r.ms);
    pura.push_back(p.ms);
    memReporte.push_back(r.kb);
    memPura.push_back(p.kb);
    lectura.push_back(Lectura(condicion, alcance));
    if (!soffice.isEmpty() && !antes) libreoffice.push_back(LibreOffice(soffice, csv, carpeta));
  }
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  info.waitForFinished();
  QString paginas = QStringLiteral("?");
  for (const QString& linea : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
    if (linea.startsWith(QLatin1String("Pages:"))) paginas = linea.mid(6).trimmed();

  const double r = Mediana(reporte);
  const double p = Mediana(pura);
  std::printf("reporte de %s (%d análisis) a PDF, mediana de %d vueltas\n", alcance.nombre,
              alcance.analisis, vueltas);
  std::printf("  LibReportes::EmitirReporte -> PDF      %9.1f ms  (%.3f ms por análisis)\n", r,
              r / alcance.analisis);
  std::printf("  QSqlQuery pura, misma sentencia        %9.1f ms\n", p);
  std::printf("  razón                                  %9.1fx\n", r / p);
  std::printf("  de ello, la lectura de las filas       %9.1f ms  (%.1fx la consulta pura)\n",
              Mediana(lectura), Mediana(lectura) / p);
  std::printf("  memoria pico añadida, %s  %9.1f MB  (%.1f s; meta: <= 30 MB)\n",
              primerReporte ? "primer reporte " : "su 1.er reporte", primera.kb / 1024.0,
              primera.ms / 1000);
  std::printf("  memoria pico añadida, reporte          %9.1f MB\n",
              *std::max_element(memReporte.begin(), memReporte.end()) / 1024.0);
  std::printf("  memoria pico añadida, consulta pura    %9.1f MB\n",
              *std::max_element(memPura.begin(), memPura.end()) / 1024.0);
  std::printf("  PDF: %s páginas, %.1f MB, pintadas por %d hilos (de %d núcleos)\n",
              qPrintable(paginas), QFileInfo(pdf).size() / (1024.0 * 1024.0),
              HilosDelReporte(paginas.toInt()), QThread::idealThreadCount());
  if (!libreoffice.empty()) {
    const double l = Mediana(libreoffice);
    std::printf("  LibreOffice Calc, el CSV a PDF         %9.1f ms\n", l);
    std::printf("  razón reporte / LibreOffice            %9.2fx  (meta: <= 0.25x)\n", r / l);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char* argv[]) {
  // As the program sets its allocator up.
  PrepararAsignador();
  QTemporaryDir carpeta;
  const QString programa = PrepararMedicion("bench_reporte", carpeta);
  QApplication aplicacion(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  const int vueltas = argc > 1 ? std::max(3, QByteArray(argv[1]).toInt()) : 5;
  const QString pdf = carpeta.filePath(QStringLiteral("reporte.pdf"));
  QFile ini(programa + QStringLiteral("/RO000za.INI"));
  if (!ini.open(QIODevice::WriteOnly) ||
      ini.write(("[Reportes]\nSalida=" + pdf + "\n").toUtf8()) < 0)
    Abortar(QStringLiteral("no se pudo escribir el INI"));
  ini.close();

  AbrirSesionSqlite(carpeta.filePath(QStringLiteral("anio.sqlite")));
  QElapsedTimer llenado;
  llenado.start();
  Llenar();
  std::printf("tabla de %d análisis llenada en %.1f s\n\n", 3 * kAnalisisDelAnio,
              llenado.nsecsElapsed() / 1e9);

  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) std::printf("LibreOffice (soffice) no está instalado: se mide sin él\n\n");
  // At rest: the session open, the table read once, no report yet.
  const double reposo = MemoriaKb("VmRSS:");
  bool primero = true;
  for (const Alcance* alcance : {&kTresAnios, &kAnio}) {
    Medir(*alcance, vueltas, pdf, soffice, carpeta.path(), primero);
    primero = false;
  }
  // The first report loads what every later one shares (fonts, their
  // glyphs, the engine's caches): a station's resting size is after it.
  const std::vector<double>& tras = TrasCadaReporte();
  std::printf(
      "memoria residente: %.1f MB en reposo, %.1f MB tras el primer reporte, %.1f MB tras el "
      "%zu.º (%+.1f MB desde el primero; meta: cerca de 0)\n",
      reposo / 1024, tras.front() / 1024, tras.back() / 1024, tras.size(),
      (tras.back() - tras.front()) / 1024);
  if (argc > 2) {
    QFile::remove(QString::fromLocal8Bit(argv[2]));
    if (!QFile::copy(pdf, QString::fromLocal8Bit(argv[2])))
      Abortar(QStringLiteral("no se pudo copiar el PDF"));
  }
  return 0;
}
