// frmHarina: the export of the report's analyses to spreadsheet files.

#include <QDir>
#include <QStandardPaths>

#include "report/exportacion.h"
#include "services/operador.h"
#include "sheet/frm_harina.h"

namespace {

// "Analisis_2004-03-01" for a day, "Analisis_2004-03-01_2004-03-31" for a
// range: a name that sorts by date in a folder.
QString NombrePropuesto(const Seleccion& seleccion) {
  QString nombre = QStringLiteral("Analisis");
  const auto anadir = [&](const std::optional<QDate>& fecha) {
    if (fecha) nombre += QLatin1Char('_') + fecha->toString(Qt::ISODate);
  };
  if (seleccion.dia) {
    anadir(seleccion.dia);
  } else {
    anadir(seleccion.desde);
    anadir(seleccion.hasta);
  }
  return nombre + QStringLiteral(".xlsx");
}

}  // namespace

void frmHarina::Exportar() {
  const Seleccion seleccion = SeleccionDeCampos();
  std::vector<DestinoExportacion> destinos = DestinosDelIni();
  if (destinos.empty()) {
    // The documents folder where the desktop has one, else the home folder.
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(carpeta).exists()) carpeta = QDir::homePath();
    const std::optional<QString> ruta = ElOperador().ElegirArchivo(
        QStringLiteral("Exportar análisis"), QDir(carpeta).filePath(NombrePropuesto(seleccion)),
        {QStringLiteral("Libro de Excel (*.xlsx)"),
         QStringLiteral("CSV, valores separados (*.csv)")});
    if (!ruta || ruta->trimmed().isEmpty()) return;
    destinos.push_back({*ruta, FormatoDeRuta(*ruta)});
  }
  ExportarAnalisis(seleccion, destinos);
}
