#pragma once
// EditorPlanilla: the day sheet as the operator edits it. It owns the grid,
// the cell editor laid over it, the loaded day (Planilla), the watcher of
// other stations' changes and the reconnection to a database gone out of
// reach. Every entry the operator confirms is in the database before the
// cursor moves; one the database refuses (or that is not a number in a number
// column) is never shown in the grid: the editor stays open over its cell
// with the entry, to correct or retry. An entry confirmed while the database
// is out of reach waits on screen, marked, and is stored once it is back.
//
// The window above it keeps the header, the tabs and the commands: it loads
// a day, asks for the open entry to be confirmed before a command, and reads
// where the cursor stands. What the sheet has to say goes out as signals:
// the state (loaded or not, with or without analyses), a line for the status
// bar, the connection's state, and the commands its own keys ask for (Insert
// and Delete are the command bar's NUEVO and BORRAR).
//
// Its procedures are spread over files by concern: editor_planilla.cpp (the
// controls, loading, the keys' routing, closing), editor_planilla_celda.cpp
// (the cell editor and storing a cell), editor_planilla_filas.cpp (the
// grid's texts and verdicts), editor_planilla_portapapeles.cpp (copy, paste,
// undo), editor_planilla_vivo.cpp (other stations and the database out of
// reach).

#include <QDate>
#include <QString>
#include <QWidget>
#include <optional>

#include "services/reconexion.h"
#include "services/vigia.h"
#include "sheet/diario_pendientes.h"
#include "sheet/planilla.h"

class CajaTexto;
class Grilla;

class EditorPlanilla : public QWidget {
  Q_OBJECT

 public:
  explicit EditorPlanilla(QWidget* padre = nullptr);
  ~EditorPlanilla() override;

  // Starts following other stations' changes, once the session is open.
  void Vigilar();

  // The idle grid, belonging to no day: an open entry is stored first and
  // the blank analyses this station left in the day go with it.
  void Vaciar();
  // Loads a day (a day without analyses gets two blank ones) and puts the
  // cursor on its first analysis's flour type. tecleada is the date as the
  // operator typed it, responsable who loads it. Database failures pass to
  // the caller, with the grid as it was.
  void Cargar(const QDate& fecha, const QString& tecleada, const QString& responsable);
  // The loaded day read again, the cursor back on the first analysis.
  void Recargar();

  bool Cargada() const { return planilla_.Cargada(); }
  // Whether the loaded day shows any analysis row.
  bool HayAnalisis() const;
  const Planilla& planilla() const { return planilla_; }
  // The analysis (0 the first) and grid column under the cursor; -1 on a
  // header row or with no day loaded.
  int FilaActual() const;
  int ColumnaActual() const;
  // Whether the grid or the cell editor has the focus.
  bool TieneFoco() const;
  // Whether the cell editor is open over a cell.
  bool Editando() const;

  // Confirms the entry open in the editor, as Enter, Up or Down (tecla) does:
  // stored, the editor closes over its cell and the cursor moves (tecla 0
  // stays). False when it was refused: the editor stays open with it,
  // focused. True when no entry was open.
  bool GuardarEntrada(int tecla);
  // An open editor left without a confirming key (a click on another cell, any
  // other move of the current cell, closing the window) is stored as if it had
  // been confirmed; a refused entry is dropped and its cell keeps its text.
  void GuardarEditorAbierto();
  // The lookup of the current column's recorded values: the value picked is
  // stored as if typed, and with sinAvanzar false the cursor moves on as for
  // Enter; nothing picked changes nothing.
  void ConsultarCelda(bool sinAvanzar);
  // Whether the current column has a lookup.
  bool Consultable() const;

  // A new blank analysis at the end of the day, the cursor on its flour type.
  void Nuevo();
  // The selected analyses deleted after the operator's answer (No by
  // default), and the day read again.
  void Borrar();
  // Reads the quality limits again and judges the loaded day by them.
  void JuzgarDeNuevo();
  // Stores the entries still waiting for the database; throws when it is
  // still out of reach.
  void AlDia();
  // Closing: an open entry is stored, entries still waiting get one more try
  // and then the operator is asked (unless preguntar is false: the program is
  // made to end); false keeps the window open. Entries still waiting stay in
  // the station's journal for the next start. Otherwise the blank analyses
  // this station left go, and nothing more is watched.
  bool Cerrar(bool preguntar = true);
  // The entries a program that died left waiting (diario_pendientes::Recoger)
  // for the loaded day: shown, stored in order through the conflict check,
  // and the operator told how many were stored.
  void Recobrar(const QList<diario_pendientes::Anotada>& anotadas);

 signals:
  // Loaded or idle, an analysis more or fewer: the commands follow.
  void EstadoCambiado();
  // The cell editor became the control being edited.
  void CeldaActiva();
  // A key of the grid asks for a command of the command bar.
  void Comando(const QString& boton);
  // A line about what just happened, for the status bar.
  void Linea(const QString& linea);
  // Nothing more to say: the status bar shows the state's hint again.
  void Pista();
  // The connection's state ("Sin conexión: …"); empty once it is back.
  void Conexion(const QString& texto);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  bool FiltrarEvento(QObject* objeto, QEvent* evento);

  // The grid (editor_planilla.cpp and editor_planilla_filas.cpp).
  void InicializaGrid();
  void EncabezadosGrid();
  void MostrarPlanilla();
  void MostrarFilas();
  void MarcarFila(int fila);
  void MarcarCelda(int fila, int indice);
  void InformarEspecificacion(int fila, int indice);

  // The cell editor (editor_planilla_celda.cpp). TextPropiedades tunes it to
  // a grid column; MsflexGridEdt opens it over the current cell, with the
  // character typed (below 33: the cell's own value); EditKeyCode ends an
  // entry (already stored) and moves the cursor; MsflexKey runs the grid's
  // Insert and Delete. The key handlers answer whether they used the key up.
  void Seguir();
  void TextPropiedades(int columna);
  void MsflexGridEdt(int KeyAscii);
  void EditKeyCode(int KeyCode);
  bool MsflexKey(int KeyCode, int Shift);
  bool GrillaCaracter(int KeyAscii);
  void CeldaCambiada();
  void EditorDejado(Qt::FocusReason razon);
  bool EditorTecla(int KeyCode, int Shift);
  bool EditorCaracter(const QString& texto);
  void CerrarEditorEnCelda();
  // Stores the editor's entry in its cell's row. True when the database now
  // holds it (the editor's text then reads as the grid must show it); false
  // when it was refused or failed, and the operator has been told why.
  bool UpdateaCampo();

  // Ctrl+C, Ctrl+V and Ctrl+Z (editor_planilla_portapapeles.cpp).
  void CopiarCeldas();
  void PegarBloque();
  void DeshacerPegado();

  // Other stations and the database out of reach (editor_planilla_vivo.cpp).
  void VerCambiosDeOtros();
  void QuitarBorradas();
  void MarcarPendientes();
  void ConexionPerdida();
  void ConexionRecuperada();
  // Closing with entries still waiting: one more try, then the operator is
  // asked. Empty keeps the window open; otherwise whether the database is
  // still out of reach.
  std::optional<bool> CerrarConPendientes(bool preguntar);

  Grilla* grilla_ = nullptr;
  CajaTexto* editor_ = nullptr;
  // The cell the open editor covers (grid row and column).
  int filaEditor_ = -1;
  int columnaEditor_ = -1;
  // While the grid takes the focus from an editor whose entry has been dealt
  // with: the grid's focus-in must not store it again.
  bool editorCerrandose_ = false;
  // The column the editor was last tuned to by Seguir; -1 after the headers
  // change.
  int columnaSeguida_ = -1;
  // What the last load was given, for loading the same day again.
  QString tecleada_;
  QString responsable_;
  // The loaded day: its analyses and every statement about them.
  Planilla planilla_;
  // The last paste, while nothing else has been stored since: Ctrl+Z takes it
  // back.
  std::optional<Planilla::Pegado> ultimoPegado_;
  // Tells when another station may have changed the database.
  Vigia vigia_;
  // Brings a lost connection back.
  Reconexion reconexion_;
};
