#include "report/lib_reportes.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "analisis/lector_limites.h"
#include "report/analisis_reporte.h"
#include "report/filtro_reporte.h"
#include "report/formula_reporte.h"
#include "report/reporte_paralelo.h"
#include "report/reporte_zentalia.h"
#include "services/anclas_registro.h"
#include "services/falla.h"
#include "services/lib_datos.h"
#include "services/lib_ini.h"
#include "services/operador.h"

namespace {

const QString kZentalia = QStringLiteral("Rp_ZENTALIA");

}  // namespace

LibReportes& LibReportes::Instancia() {
  static LibReportes reportes;
  return reportes;
}

QString LibReportes::Salida(ClaveIni clave) const {
  QString salida = LibIni::Instancia().Leer(clave).trimmed();
  if (!salida.isEmpty() && QFileInfo(salida).isRelative())
    salida = QDir(RutaAplicacion).absoluteFilePath(salida);
  return salida;
}

bool LibReportes::EmitirReporte(const SolicitudReporte& solicitud) {
  ultima_ = solicitud;
  if (solicitud.reporte.trimmed().compare(kZentalia, Qt::CaseInsensitive) != 0)
    throw Falla(Falla::kArgumentoInvalido,
                QStringLiteral("El reporte «%1» no existe.").arg(solicitud.reporte.trimmed()));

  // Everything is read and checked before a row is: a formula that cannot be
  // read prints nothing.
  const FiltroReporte filtro = FiltroReporte::DeFormula(solicitud.formula);
  ContenidoReporte contenido;
  contenido.titulo = QStringLiteral("Análisis de Harina");
  for (const QString& texto : solicitud.asignaciones) {
    if (texto.trimmed().isEmpty()) continue;
    const std::optional<formula::Asignacion> asignacion = formula::LeerAsignacion(texto);
    if (!asignacion)
      throw Falla(Falla::kArgumentoInvalido,
                  QStringLiteral("La fórmula «%1» del reporte no es de la forma nombre = 'texto'.")
                      .arg(texto));
    if (asignacion->nombre.compare(QLatin1String("empresa"), Qt::CaseInsensitive) == 0)
      contenido.empresa = asignacion->valor.trimmed();
    else if (asignacion->nombre.compare(QLatin1String("NOMBREREP"), Qt::CaseInsensitive) == 0)
      contenido.titulo = asignacion->valor.trimmed();
  }
  contenido.seleccion = filtro.Descripcion();
  contenido.sinAnalisis = filtro.SinAnalisis();
  contenido.resumen = solicitud.opciones.resumen;
  contenido.diaPorPagina = solicitud.opciones.diaPorPagina;
  const QString salida = Salida(ClaveIni::Salida);

  ::Conexion& conexion = LibDatos::Instancia().Conexion();
  // The report may wait for another station's lock as long as a report
  // takes; the operator asked for a long task.
  ::Conexion::EsperaLarga larga(conexion);
  const QString sql = filtro.Condicion(conexion.dialecto());
  Recordset cuenta = conexion.Execute(SentenciaCuenta(sql));
  const qint64 total = cuenta.Valor(0).toLongLong();
  cuenta.Close();

  // Reading the rows is the first half of the work, painting them the second.
  std::unique_ptr<Progreso> progreso = ElOperador().MostrarProgreso(
      QStringLiteral("Reporte de análisis"), QStringLiteral("Preparando el reporte de análisis…"),
      2 * total + 1);
  std::optional<std::vector<AnalisisReporte>> analisis =
      LeerAnalisis(conexion, sql, [&](qint64 leidas) { return progreso->Avanzar(leidas); });
  if (!analisis) return false;
  contenido.analisis = std::move(*analisis);
  // Each analysis is judged by the limits of its own day: the report of a
  // past month shows what was out then.
  const QList<Limite> limites = LeerLimites(conexion);
  contenido.juzgado = !limites.isEmpty();
  JuzgarAnalisis(contenido.analisis, limites);
  contenido.impreso = QDateTime::currentDateTime();
  contenido.registro = anclas::TextoCabeza(anclas::CabezaDelRegistro(conexion));
  const auto pintando = [&](qint64 pintadas) { return progreso->Avanzar(total + pintadas); };

  if (!salida.isEmpty()) {
    if (!GuardarReportePdf(contenido, salida, PaginaReporte(), pintando)) return false;
    ElOperador().Informar(QStringLiteral("Reporte guardado en %1").arg(salida));
    return true;
  }
  if (solicitud.opciones.vistaPrevia) {
    progreso.reset();
    // The preview and its printing paint one layout; the PDF saved from it
    // is painted by several threads, as the unattended one.
    ReporteDispuesto dispuesto(contenido);
    ElOperador().VistaPrevia(
        contenido.titulo, PaginaReporte(),
        [&](QPagedPaintDevice& destino) { dispuesto.Pintar(destino, [](qint64) { return true; }); },
        [&](const QString& ruta, const QPageLayout& pagina) {
          return GuardarReportePdf(contenido, ruta, pagina, [](qint64) { return true; });
        });
    return true;
  }
  const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
  if (predeterminada.isNull())
    throw Falla(Falla::kArchivo,
                QStringLiteral("No hay una impresora predeterminada donde imprimir el reporte."));
  QPrinter impresora(predeterminada, QPrinter::HighResolution);
  impresora.setPageLayout(PaginaReporte());
  impresora.setDocName(contenido.titulo);
  return PintarReporte(contenido, impresora, pintando);
}
