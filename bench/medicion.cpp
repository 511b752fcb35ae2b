/*
 * Provides the support shared by the benchmark programs. PrepararMedicion records the program's
 * name and temporary folder in globals, which Abortar and Salir later use to report a problem and
 * remove the folder before exiting. It also points the data, configuration and display settings
 * into that folder and installs OperadorQueAborta, which turns any question the program asks into
 * exit status 3. The remaining functions fill three years of analyses, open an embedded session,
 * take the median of a series and read the process's memory figures from /proc.
 */
#include "medicion.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "services/carpetas.h"
#include "services/lib_datos.h"
#include "session/iniciar_sesion.h"
#include "session/linea_de_comandos.h"

namespace {

// These defaults hold until PrepararMedicion runs; before then Salir removes no folder.
const char* gPrograma = "bench";
QTemporaryDir* gCarpeta = nullptr;

// Status 3 separates a question the program asked from an ordinary failure, which exits with
// status 1.
[[noreturn]] void Terminar(const QString& titulo, const QString& texto) {
  std::fprintf(stderr, "%s: el programa preguntó al operador «%s»: %s\n", gPrograma,
               qPrintable(titulo), qPrintable(texto));
  Salir(3);
}

class AvanceSinFin : public Progreso {
 public:
  // Always reports that it may go on, so a progress display never cancels the work.
  bool Avanzar(qint64) override { return true; }
};

}  // namespace

QString PrepararMedicion(const char* programa, QTemporaryDir& carpeta) {
  gPrograma = programa;
  gCarpeta = &carpeta;
  if (!carpeta.isValid()) Abortar(QStringLiteral("no hay carpeta temporal"));
  // The XDG variables are set before Qt reads them, which keeps the program's data and settings
  // inside the temporary folder.
  qputenv("XDG_DATA_HOME", carpeta.filePath(QStringLiteral("datos")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", carpeta.filePath(QStringLiteral("config")).toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString carpetaPrograma = carpeta.filePath(QStringLiteral("programa"));
  QDir().mkpath(carpetaPrograma);
  carpetas::FijarCarpetaDelPrograma(carpetaPrograma);
  InstalarOperador(std::make_unique<OperadorQueAborta>());
  return carpetaPrograma;
}

// Each execution inserts twenty rows for one day, with n giving i from 0 to 19. Bound value 0
// fills OBSERVACIONES only when i % 5 == 0, that is, for i = 0, 5, 10 and 15. The HORARIO column
// steps 37 minutes at a time: i = 19 gives 703 minutes, so 6 + 11 hours and 43 minutes, which is
// 17:43:00.
void LlenarTresAnios(QSqlDatabase base, const QString& observacion) {
  QSqlQuery insertar(base);
  if (!insertar.prepare(QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19) "
          "INSERT INTO v_mv_zentalia (Fecha, responsable, fecha_alta, tipo_harina, HORARIO, "
          "HUMEDO, SECO, CARACT, FALLINGNUMBER, HUMEDAD, CENIZAS, COLOR, CONTROLPESAJE, "
          "OBSERVACIONES) "
          "SELECT dia || ' 00:00:00', 'bench', dia || ' 08:00:00', "
          "CASE i % 3 WHEN 0 THEN '000' WHEN 1 THEN '0000' ELSE 'Integral' END, "
          "printf('%02d:%02d:00', 6 + i * 37 / 60, i * 37 % 60), "
          "28.0 + (i % 10) * 0.1, 9.5 + (i % 7) * 0.1, 'Normal', 300 + i, 14.0 + (i % 5) * 0.1, "
          "0.55 + (i % 4) * 0.01, 'Blanco', 25.0 + (i % 3) * 0.05, "
          "CASE WHEN i % 5 = 0 THEN ? END "
          "FROM n, (SELECT ? AS dia)")))
    Abortar(insertar.lastError().text());
  for (QDate dia(2002, 1, 1); dia <= QDate(2004, 12, 31); dia = dia.addDays(1)) {
    // Skipping 29 February leaves 1095 days, which is 21900 rows.
    if (dia.month() == 2 && dia.day() == 29) continue;  // 365 days a year
    insertar.bindValue(0, observacion);
    insertar.bindValue(1, dia.toString(QStringLiteral("yyyy-MM-dd")));
    if (!insertar.exec()) Abortar(insertar.lastError().text());
  }
  insertar.finish();
}

void Salir(int estado) {
  // std::exit does not destroy the caller's QTemporaryDir, so the folder has to be removed here.
  if (gCarpeta) gCarpeta->remove();
  std::exit(estado);
}

void Abortar(const QString& motivo) {
  std::fprintf(stderr, "%s: %s\n", gPrograma, qPrintable(motivo));
  Salir(1);
}

int OperadorQueAborta::ReportarError(const QString& titulo, const QString& texto) {
  // Terminar never returns, so no value is needed.
  Terminar(titulo, texto);
}
bool OperadorQueAborta::Confirmar(const QString& titulo, const QString& texto, PorDefecto) {
  Terminar(titulo, texto);
}
Operador::Resolucion OperadorQueAborta::ResolverConflicto(const QString& titulo,
                                                          const QString& texto) {
  Terminar(titulo, texto);
}
void OperadorQueAborta::Avisar(Estilo, const QString& titulo, const QString& texto) {
  Terminar(titulo, texto);
}
std::optional<QString> OperadorQueAborta::PedirTexto(const QString& titulo, const QString& pregunta,
                                                     const QString&) {
  Terminar(titulo, pregunta);
}
std::unique_ptr<Progreso> OperadorQueAborta::MostrarProgreso(const QString&, const QString&,
                                                             qint64) {
  return std::make_unique<AvanceSinFin>();
}
void OperadorQueAborta::VistaPrevia(const QString& titulo, const QPageLayout&,
                                    const std::function<void(QPagedPaintDevice&)>&,
                                    const GuardarVista&) {
  Terminar(titulo, QStringLiteral("vista previa en lugar del PDF"));
}
void OperadorQueAborta::MostrarConsulta(QDialog& ventana) {
  Terminar(ventana.windowTitle(), QStringLiteral("ventana de consulta"));
}
std::optional<QDate> OperadorQueAborta::ElegirFecha(const QString& titulo, const QDate&) {
  Terminar(titulo, QStringLiteral("calendario"));
}

// Taken by value, so the sort leaves the caller's series unchanged. An empty series gives 0. For
// example, {4, 1, 3, 2} sorts to {1, 2, 3, 4}, and index 4 / 2 = 2 gives 3.
double Mediana(std::vector<double> valores) {
  if (valores.empty()) return 0;
  std::sort(valores.begin(), valores.end());
  return valores[valores.size() / 2];
}

// Reads the whole file. A line "VmRSS:   12345 kB" starts with the key, and the first token after
// it gives 12345. A missing file or key gives -1.
double MemoriaKb(const char* clave) {
  QFile estado(QStringLiteral("/proc/self/status"));
  if (!estado.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linea : estado.readAll().split('\n'))
    if (linea.startsWith(clave))
      return linea.mid(qstrlen(clave)).trimmed().split(' ')[0].toDouble();
  return -1;
}

bool ReiniciarPico() {
  QFile limpiar(QStringLiteral("/proc/self/clear_refs"));
  // Succeeds only when the file opens and exactly one byte is written.
  return limpiar.open(QIODevice::WriteOnly) && limpiar.write("5") == 1;
}

void AbrirSesionSqlite(const QString& archivo) {
  FijarParametros(QStringLiteral("@DbName=%1;@UsuarioLogeado=bench;").arg(archivo));
  // Both checks must hold: the session has to start and the data library has to report a
  // connection.
  if (!IniciarSesion() || !LibDatos::Instancia().Conectado())
    Abortar(QStringLiteral("no se pudo abrir la sesión sobre ") + archivo);
}
