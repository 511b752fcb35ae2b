#pragma once
// frmHarina: the sheet window "ANÁLISIS DE HARINA", the program's only
// top-level window. Form_Load runs the session start and leaves the window in
// its idle state: today's date in the date field (focused), the logged-in
// operator as the responsible person, only CERRAR and CONSULTAR enabled, tab 0
// shown. Every key that reaches the window goes to the command bar's
// ProcesaTecla and still to the focused control. Closing the window ends the
// program; there is nothing to save, unless entries confirmed while the
// database was out of reach still wait: then the operator is asked first.
//
// The window keeps the header fields, the tabs, the command bar and the
// dispatch of commands; the day sheet itself, its grid, cell editor and
// stores, is the EditorPlanilla on the first tab (sheet/editor_planilla.h).
// Its procedures are spread over files by concern: frm_harina.cpp (controls,
// start, key routing, closing), frm_harina_estados.cpp (the idle and loaded
// states), frm_harina_encabezado.cpp (the header fields and loading their
// day), frm_harina_comandos.cpp (the command bar), frm_harina_reporte.cpp (the
// report tab and the report), frm_harina_grafico.cpp (the control chart),
// frm_harina_exportar.cpp (the export), frm_harina_consulta.cpp (the
// lookups), frm_harina_certificado.cpp (the certificate of analysis),
// frm_harina_especificaciones.cpp (the limits editor),
// frm_harina_historial.cpp (the audit trail), frm_harina_disposicion.cpp
// (design layout and resizing).

#include <QList>
#include <QString>
#include <QWidget>

#include "analisis/seleccion.h"
#include "sheet/disposicion.h"

class EditorPlanilla;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class UtilKor;

class frmHarina : public QWidget {
  Q_OBJECT

 public:
  explicit frmHarina(QWidget* padre = nullptr);
  ~frmHarina() override;

  // The start-up sequence. False when the program must end at once (no
  // database connection); the operator has been told why.
  bool Form_Load();

  // The idle state: no day loaded, today's date in the date field, focused.
  void InicializaPantalla();

  // Loads the date typed in the date field (a day without analyses gets two
  // blank ones); a text that is not a date is refused with a message and the
  // window stays idle. Database failures pass to the caller.
  void CmdCargar_Click();

  // The command bar's actions, by key in any case (BotonPulsado and the grid's
  // Insert and Delete). Failures pass to the caller.
  void EjecutarComando(const QString& Boton);
  // The lookup of the field or column being edited (frm_harina_consulta.cpp):
  // the value picked is stored as if typed, and with LSinKeyDown false the
  // cursor moves on as for Enter; nothing picked changes nothing.
  void CmdConsultar(bool LSinKeyDown);
  // The report of the loaded date, or else of the range typed on the report
  // tab (either bound may be left empty), through LibReportes. A range date
  // that is not a date (pasted: typing refuses it) throws Falla
  // (kTipoIncompatible) before anything is read, also with a day loaded; every
  // other failure of the report passes to the caller.
  void ImprimeReporte();
  // The control chart of the current cell's column (the first number column
  // when it holds no number) and its row's flour type, over the range typed
  // on the report tab or else the last analyses up to the loaded day
  // (frm_harina_grafico.cpp). A range date that is not a date throws Falla
  // (kTipoIncompatible); database failures pass to the caller.
  void Graficar();
  // The analyses the report would show, written to the CSV and XLSX files the
  // INI names ([Reportes] SalidaCsv, SalidaXlsx), or else to the file the
  // operator chooses in the save dialog (frm_harina_exportar.cpp). Failures
  // pass to the caller, with nothing left of the file.
  void Exportar();
  // The limits editor (frm_harina_especificaciones.cpp); after a save the
  // loaded day is judged again by the new limits at once.
  void AbrirEspecificaciones();
  // Shift+F6: the certificate of analysis of the analysis in the grid's
  // current row (report/hoja_certificado.h), after storing an open entry. On
  // a header row, a blank analysis, one without flour type, or with no sheet
  // loaded, the status bar says why there is nothing to certify. Failures
  // pass to the caller.
  void ImprimeCertificado();
  // The program is made to end (a shutdown, a logout, a SIGTERM): the open
  // entry is stored, entries still waiting for the database stay in the
  // station's journal for the next start, and nothing is asked.
  void Terminar();
  // HISTORIAL (frm_harina_historial.cpp): the audit trail of the analysis
  // under the cursor when the grid or its editor has the focus, else of the
  // loaded day or of the date typed; a date that is not one throws Falla
  // (kTipoIncompatible). A restoration reloads the day when it is the one
  // loaded.
  void MostrarHistorial();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CrearControles();
  void CrearCamposEncabezado();
  void CrearPestanas();
  void ConectarHoja();
  void AplicarDisposicion();
  void Form_Resize();
  void Form_KeyDown(int KeyCode, int Shift);
  // Ctrl+Tab and Ctrl+Page Down show the next tab, Ctrl+Shift+Tab and Ctrl+Page
  // Up the previous one, from anywhere in the window. True when the key was
  // one of these.
  bool CambiarPestana(int KeyCode, int Shift);
  // The commands and fields each state enables: idle, a day loaded, with or
  // without analyses (frm_harina_estados.cpp).
  void EstadoPlanilla();
  void PestanaElegida();
  QLineEdit* Campo(const QString& nombre) const;
  // What the header fields select, read once for the report, the export and
  // the chart (analisis/seleccion.h): the loaded date and the range typed on
  // the report tab. A field that holds a text that is not a date throws Falla
  // (kTipoIncompatible).
  Seleccion SeleccionDeCampos() const;
  // At start: the entries a program that died left waiting for this
  // database, their day loaded and the entries stored.
  void RecobrarPendientes();
  // At start: the trail's head written down in the anchor file, the first
  // time each day (services/anclas_registro.h); a failure is told.
  void AnclarDelDia();

  // The header fields while the operator is in them (frm_harina_encabezado.cpp).
  // FiltrarCampo answers whether a key was used up.
  bool FiltrarCampo(int indice, QEvent* evento);
  void CampoEnfocado(int indice);
  bool CampoTecla(int indice, int KeyCode);
  // Confirms a header field as Enter or Up or Down does there: validated, the
  // focus moves on, and the date field's Enter loads its day.
  void ConfirmarCampo(int indice, int tecla);
  // The validation hook of every field: true when its text may be kept.
  bool CampoValida(QWidget* Texto) const;

  QFrame* encabezado_ = nullptr;
  UtilKor* barra_ = nullptr;
  QLabel* etiquetaFecha_ = nullptr;
  QLabel* etiquetaResponsable_ = nullptr;
  // The date, the responsible person, and the report's range: from, to.
  QList<QLineEdit*> campos_;
  QTabWidget* pestanas_ = nullptr;
  EditorPlanilla* hoja_ = nullptr;
  QFrame* panelReporte_ = nullptr;
  QLabel* etiquetaDesde_ = nullptr;
  QLabel* etiquetaHasta_ = nullptr;
  QLabel* imagenReporte_ = nullptr;
  // The field or the sheet being edited: the lookup's subject.
  QWidget* controlActivo_ = nullptr;
  Disposicion disposicion_;
  // Terminar is closing the window: nothing is asked.
  bool terminando_ = false;
};
