// frmHarina: the command bar's actions. The grid's Insert and Delete run the
// same actions as NUEVO and BORRAR.

#include "sheet/editor_planilla.h"
#include "sheet/frm_harina.h"

void frmHarina::EjecutarComando(const QString& Boton) {
  const QString boton = Boton.trimmed().toUpper();
  // An entry still open is stored before the command runs, so that the
  // command sees what the screen shows; a refused one stops the command and
  // waits in the editor. CONSULTAR works on the open entry itself.
  if (boton != QLatin1String("CONSULTAR") && !hoja_->GuardarEntrada(0)) return;
  if (boton == QLatin1String("NUEVO")) {
    hoja_->Nuevo();
  } else if (boton == QLatin1String("BORRAR")) {
    hoja_->Borrar();
  } else if (boton == QLatin1String("GRABAR") || boton == QLatin1String("PLANILLA")) {
    // Every cell is stored when it is confirmed: there is nothing to save.
  } else if (boton == QLatin1String("CONSULTAR")) {
    CmdConsultar(false);
  } else if (boton == QLatin1String("REPORTE")) {
    ImprimeReporte();
  } else if (boton == QLatin1String("GRAFICO")) {
    Graficar();
  } else if (boton == QLatin1String("EXPORTAR")) {
    Exportar();
  } else if (boton == QLatin1String("ESPECIFICACIONES")) {
    AbrirEspecificaciones();
  } else if (boton == QLatin1String("HISTORIAL")) {
    MostrarHistorial();
  } else if (boton == QLatin1String("CERRAR")) {
    close();
  } else if (boton == QLatin1String("CANCELAR")) {
    // Entries still waiting for the database keep the day on screen.
    hoja_->GuardarEditorAbierto();
    hoja_->AlDia();
    InicializaPantalla();
  }
}
