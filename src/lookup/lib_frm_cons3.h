#pragma once
// Lib_FrmCons3: the lookup window "Consulta...", the program's search-and-pick
// dialog. The request (Lib_ClsCons3) fills the request members, runs
// Form_Load and shows it modally through the Operador; the window lists every
// row of Sql with one search box per column, and hides itself when the
// operator accepts or cancels, leaving the answer in ValorDevuelto and
// Valores:
//
//   accepted, one row selected:  ValorDevuelto = its CampoDevuelto column (or,
//                                with CampoDevuelto blank, its last
//                                CmpsDevueltos column); Valores = its
//                                CmpsDevueltos columns. A name that matches no
//                                column answers an empty text.
//   accepted, nothing selected:  ValorDevuelto unset, Valores empty.
//   accepted, check boxes:       Valores = the CampoDevuelto column (the first
//                                when blank) of every checked row, in order.
//   cancelled (button, Esc or the title bar's close box): ValorDevuelto empty,
//                                Valores and CmpsDevueltos none.
//
// Every load (the first, each F5, "&Nueva Busqueda") selects the first row
// shown and lays the window out again. Typing in a search box selects the
// first row, in the order shown, whose column starts with the text; F5
// filters the statement on the database by the box's column and reloads (any
// statement that runs runs filtered: filtro_consulta.h); "&Nueva Busqueda"
// goes back to the first statement. A statement the database refuses is
// reported ("FORM_LOAD") and leaves an empty list. Cantidades is always handed
// back empty: quantities stay in the list.
//
// The controls are the window's own; tests and tools find them by object
// name: "panelConsulta" (the search boxes over the list, slid sideways by the
// scroll bar "desplazamiento"), "cajaBusqueda0", "cajaBusqueda1"... (one per
// column), "lista" (ListaConsulta), and the strip "botonera" with
// "botonAceptar", "botonCancelar" and "botonNuevaBusqueda".
//
// The procedures are spread by concern: lib_frm_cons3.cpp (controls, load,
// columns, rows, sizes), lib_frm_cons3_busqueda.cpp (the search boxes, F5 and
// the new search) and lib_frm_cons3_eleccion.cpp (accepting, cancelling, the
// list's keys, quantities and sorting).

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "lookup/filtro_consulta.h"
#include "services/recordset.h"

class ListaConsulta;
class QComboBox;
class QFrame;
class QScrollBar;

class Lib_FrmCons3 : public QDialog {
  Q_OBJECT

 public:
  explicit Lib_FrmCons3(QWidget* padre = nullptr);
  ~Lib_FrmCons3() override;

  // Request and return members, as the request hands them over and reads
  // them back (lib_cls_cons3.h).
  QString Sql;
  QString CampoDevuelto;
  std::optional<QStringList> CmpsDevueltos;
  bool CheckBoxes = false;
  std::optional<QString> ValorDevuelto;
  QString FiltroInicial;
  bool OrdenarPorLwv = false;
  std::optional<QStringList> Valores;
  std::optional<QStringList> Cantidades;
  bool UsaCantidades = false;

  // Runs Sql and fills the window: the columns, one search box per column and
  // every row. Runs again on every reload (F5, "&Nueva Busqueda").
  void Form_Load();
  // Empties the list when the window is discarded.
  void Form_Unload();
  // The statement of the first load, which "&Nueva Busqueda" goes back to.
  const QString& SqlInicial() const { return sqlInicial_; }

 public slots:
  // Every way out without accepting (the cancel button, Esc, the close box).
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CrearControles();
  QComboBox* CrearCaja(int indice);
  void Encolumnar();
  // Reads every remaining row of the open statement.
  void Leer();
  void ColocarCajas();
  void Dimensionar();
  // The window's layout rules, on every change of its size and every load.
  void Redistribuir();

  // Search boxes (lib_frm_cons3_busqueda.cpp).
  // The position (1-based, in the order shown) of the first item whose value
  // in column `columna` (0 the item's text) starts with `texto`; 0 when none.
  int Busqueda(int columna, const QString& texto);
  // The position (1-based) of the column whose header, trimmed, equals
  // `encabezado` trimmed without regard to case; 0 when none does.
  int IndiceColumna(const QString& encabezado) const;
  void BuscarTecleado(int caja);
  bool TeclaEnCaja(int caja, int codigo);
  void FiltrarF5(int caja);
  void NuevaBusqueda();

  // The list and the answer (lib_frm_cons3_eleccion.cpp).
  void Aceptar();
  bool TeclaEnLista(int codigo, int shift, const QString& texto);
  void OrdenarPorColumna(int seccion);
  void Cantidad(int codigo, int shift);
  QString ValorDeColumna(int item, const QString& nombre) const;
  // The search box that last had the focus: characters typed in the list go
  // on to it.
  QComboBox* CajaActiva() const;

  // The design's names of the procedures, as the report of a failure names
  // them to the operator.
  static inline const QString kAceptar = QStringLiteral("CmdAceptar_Click");
  static inline const QString kNuevaBusqueda = QStringLiteral("CmdNueva_Click");
  static inline const QString kTeclaEnCaja = QStringLiteral("CmbSearch_KeyDown");
  static inline const QString kTeclaEnLista = QStringLiteral("ListView1_KeyDown");

  // The controls.
  QWidget* panel_ = nullptr;
  QList<QComboBox*> cajas_;
  ListaConsulta* lista_ = nullptr;
  QScrollBar* desplazamiento_ = nullptr;
  QFrame* botonera_ = nullptr;  // "&Aceptar", "&Cancelar", "&Nueva Busqueda"

  // What a load reads and keeps.
  QString sqlInicial_;
  QString mostrarStock_;      // "MostrarStockenConsultas", read at each load
  QStringList coloresStock_;  // "Stk_Nivel1" to "Stk_Nivel4"
  bool esArticulos_ = false;  // the statement names "articulos": stock colours
  int cajaActiva_ = 0;
  Recordset rsConsulta_;  // open only during a load
  // The declared size of each column (-1: the engine declares none) and the
  // filters F5 has added since the first statement.
  QList<int> tamanos_;
  QList<filtro_consulta::Filtro> filtros_;
};
