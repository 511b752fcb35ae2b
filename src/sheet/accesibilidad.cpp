/*
 * Gives the sheet window's controls the names and descriptions a screen reader announces.
 * NombrarControles names the window itself from its title. It then looks up each object name of
 * kControles among the window's descendants and names every control it finds, skipping any that
 * are absent. After that it ties each caption label to its field, names the command bar's buttons
 * from their caption and tool tip, names the tab pages from their tab text, and names the grid's
 * columns from the table of fields. It only has effect once those controls exist and carry their
 * object names.
 */
#include "sheet/accesibilidad.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "analisis/columnas.h"
#include "sheet/grilla.h"

namespace {

// One control to name: the object name to look up, then the spoken name and the description.
struct Nombre {
  const char* objeto;
  const char* nombre;
  const char* descripcion;
};

// Object names are converted with fromLatin1 and the other two texts with fromUtf8, so accented
// text belongs only in the name and the description.
constexpr Nombre kControles[] = {
    {"encabezado", "Encabezado", "La barra de comandos, la fecha y el responsable"},
    {"barraComandos", "Barra de comandos",
     "Nuevo F2, Consultar F3, Borrar F4, Reporte F6, Exportar F10, Cancelar F8, Cerrar F12"},
    {"campoFecha", "Fecha",
     "La fecha de la planilla, día/mes/año; Enter abre la planilla, F3 abre el calendario"},
    {"campoResponsable", "Responsable", "El operador que carga los análisis; no se puede cambiar"},
    {"campoDesde", "Fecha desde",
     "El primer día del reporte, día/mes/año; vacío: sin límite; F3 abre el calendario"},
    {"campoHasta", "Fecha hasta",
     "El último día del reporte, día/mes/año; vacío: sin límite; F3 abre el calendario"},
    {"pestanas", "Pestañas",
     "La planilla y el reporte; Control+Tab pasa a la pestaña siguiente, Control+Mayúsculas+Tab "
     "a la anterior"},
    {"grilla", "Planilla de análisis",
     "Un análisis por fila; escriba sobre una celda para cambiarla, Insert agrega un análisis, "
     "Suprimir borra los seleccionados, F3 consulta los valores ya cargados"},
    {"editorCelda", "Editor de celda",
     "Enter graba la celda y pasa a la siguiente; Escape descarta lo escrito"},
    {"panelReporte", "Reporte de análisis", "El rango de fechas del reporte; F6 lo imprime"},
    {"imagenReporte", "Imagen decorativa", "Un campo de trigo"},
    {"etiquetaFecha", "Fecha:", "El título del campo Fecha"},
    {"etiquetaResponsable", "Responsable:", "El título del campo Responsable"},
    {"etiquetaDesde", "Fecha Desde:", "El título del campo Fecha desde"},
    {"etiquetaHasta", "Fecha Hasta:", "El título del campo Fecha hasta"},
};

// Sets both properties at once: a later call on the same widget replaces the pair, and the buttons
// and tab pages named below keep their last one.
void Nombrar(QWidget* control, const QString& nombre, const QString& descripcion) {
  control->setAccessibleName(nombre);
  control->setAccessibleDescription(descripcion);
}

}  // namespace

void NombrarControles(QWidget* ventana) {
  Nombrar(ventana, ventana->windowTitle(),
          QStringLiteral("La planilla diaria de análisis de harina del laboratorio"));
  // findChild searches recursively and returns one match, so if two descendants share an object
  // name only that one is named.
  for (const Nombre& control : kControles)
    if (auto* widget = ventana->findChild<QWidget*>(QString::fromLatin1(control.objeto)))
      Nombrar(widget, QString::fromUtf8(control.nombre), QString::fromUtf8(control.descripcion));

  // The captions read as the names of the fields they stand before.
  const char* titulos[][2] = {{"etiquetaFecha", "campoFecha"},
                              {"etiquetaResponsable", "campoResponsable"},
                              {"etiquetaDesde", "campoDesde"},
                              {"etiquetaHasta", "campoHasta"}};
  // A pair is tied only when both widgets are found, so the label is then linked to its field.
  for (const auto& [titulo, campo] : titulos) {
    auto* etiqueta = ventana->findChild<QLabel*>(QString::fromLatin1(titulo));
    auto* destino = ventana->findChild<QWidget*>(QString::fromLatin1(campo));
    if (etiqueta && destino) etiqueta->setBuddy(destino);
  }

  // The command bar's buttons: their caption, and their tool tip (which names
  // the shortcut).
  if (auto* barra = ventana->findChild<QWidget*>(QStringLiteral("barraComandos")))
    for (QToolButton* boton : barra->findChildren<QToolButton*>())
      Nombrar(boton, boton->text(), boton->toolTip());

  // The tabs' pages.
  if (auto* pestanas = ventana->findChild<QTabWidget*>(QStringLiteral("pestanas")))
    for (int i = 0; i < pestanas->count(); ++i)
      Nombrar(pestanas->widget(i), pestanas->tabText(i),
              i == 0 ? QStringLiteral("La planilla de análisis del día")
                     : QStringLiteral("El reporte de análisis de un rango de fechas"));

  // Columns whose entry leaves nombreAccesible empty are not passed to SetColAccesible.
  if (auto* grilla = ventana->findChild<Grilla*>(QStringLiteral("grilla"))) {
    // Every column of the grid, the key's hidden one among them, as the table
    // of fields names it.
    for (const ColumnaAnalisis& columna : CamposAnalisis())
      if (!columna.nombreAccesible.isEmpty())
        grilla->SetColAccesible(columna.indice, columna.nombreAccesible,
                                columna.descripcionAccesible);
  }
}
