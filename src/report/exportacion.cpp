/*
 * Runs one export from start to end. It counts the selection's rows, reads them once under a long
 * lock wait with progress shown, reads the limits only when an XLSX file is among the
 * destinations, takes the audit trail's head, and writes each destination in turn. The progress is
 * one scale shared by all the work: the read fills one share of total units and each file one
 * more, so each writer's count is offset by what came before it. A false answer at any point ends
 * the export, and later destinations are not written.
 */
#include "report/exportacion.h"

#include <QDir>
#include <memory>

#include "analisis/lector_limites.h"
#include "report/analisis_reporte.h"
#include "report/exportar_csv.h"
#include "report/exportar_xlsx.h"
#include "report/filtro_reporte.h"
#include "report/lib_reportes.h"
#include "services/anclas_registro.h"
#include "services/lib_datos.h"
#include "services/operador.h"

std::vector<DestinoExportacion> DestinosDelIni() {
  std::vector<DestinoExportacion> destinos;
  const QString csv = LibReportes::Instancia().Salida(ClaveIni::SalidaCsv);
  if (!csv.isEmpty()) destinos.push_back({csv, FormatoExportacion::Csv});
  const QString xlsx = LibReportes::Instancia().Salida(ClaveIni::SalidaXlsx);
  if (!xlsx.isEmpty()) destinos.push_back({xlsx, FormatoExportacion::Xlsx});
  return destinos;
}

FormatoExportacion FormatoDeRuta(const QString& ruta) {
  return ruta.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? FormatoExportacion::Csv
                                                                   : FormatoExportacion::Xlsx;
}

bool ExportarAnalisis(const Seleccion& seleccion, const std::vector<DestinoExportacion>& destinos) {
  ::Conexion& conexion = LibDatos::Instancia().Conexion();
  // An export waits for another station's lock as long as a report does.
  ::Conexion::EsperaLarga larga(conexion);
  // The condition is built once and used for both the count and the read, so the progress scale
  // measures exactly the rows that are read.
  const QString sql = FiltroReporte::DeSeleccion(seleccion).Condicion(conexion.dialecto());
  Recordset cuenta = conexion.Execute(SentenciaCuenta(sql));
  const qint64 total = cuenta.Valor(0).toLongLong();
  cuenta.Close();

  // Reading the rows is one share of the work, writing each file another.
  const auto partes = static_cast<qint64>(destinos.size()) + 1;
  std::unique_ptr<Progreso> progreso =
      ElOperador().MostrarProgreso(QStringLiteral("Exportar análisis"),
                                   QStringLiteral("Exportando los análisis…"), partes * total + 1);
  std::optional<std::vector<AnalisisReporte>> analisis =
      LeerAnalisis(conexion, sql, [&](qint64 leidas) { return progreso->Avanzar(leidas); });
  // An absent result ends the export before any file is touched.
  if (!analisis) return false;
  bool xlsx = false;
  for (const DestinoExportacion& destino : destinos)
    xlsx = xlsx || destino.formato == FormatoExportacion::Xlsx;
  // Only the XLSX writer judges values against limits, so a CSV-only export does not read them.
  const QList<Limite> limites = xlsx ? LeerLimites(conexion) : QList<Limite>();
  const QString registro = anclas::TextoCabeza(anclas::CabezaDelRegistro(conexion));

  qint64 hecho = total;
  for (const DestinoExportacion& destino : destinos) {
    // The offset is captured by value when each file starts. With 500 rows, the first file reports
    // 500 + n and the second 1000 + n.
    const auto avanzar = [&, desde = hecho](qint64 escritas) {
      return progreso->Avanzar(desde + escritas);
    };
    const bool escrito =
        destino.formato == FormatoExportacion::Csv
            ? GuardarCsv(destino.ruta, *analisis, FormatoCsvDelOperador(), registro, avanzar)
            : GuardarXlsx(destino.ruta, *analisis, limites, registro, avanzar);
    // Files already written stay in place. The destinations after this one are not attempted.
    if (!escrito) return false;
    hecho += total;
    ElOperador().Informar(QStringLiteral("%1 análisis exportados a %2")
                              .arg(analisis->size())
                              .arg(QDir::toNativeSeparators(destino.ruta)));
  }
  return true;
}
