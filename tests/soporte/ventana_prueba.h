#pragma once
// VentanaIniciada: the sheet window started on a fresh database (the engine of
// the run), shown and active, with the scripted operator installed. Teclear
// and Tecla type as an operator does: each key goes to whichever control has
// the focus at that moment.

#include <QList>
#include <QString>
#include <QWidget>

#include "sheet/frm_harina.h"
#include "soporte/entorno_prueba.h"

class CajaTexto;
class EditorPlanilla;
class Grilla;
class QLabel;
class QLineEdit;
class QTabWidget;
class UtilKor;

struct VentanaIniciada {
  EntornoPrueba entorno;
  frmHarina ventana;
  bool cargada = false;
  bool activa = false;
  VentanaIniciada();
};

// The window's controls, found by the names they carry, as the operator's
// tools (a screen reader, an automation script) find them. A control that is
// not there ends the test at once, naming it.
template <typename T>
T* HallarControl(const QWidget& ventana, const QString& nombre) {
  T* control = ventana.findChild<T*>(nombre);
  if (!control) qFatal("La ventana no tiene el control «%s»", qPrintable(nombre));
  return control;
}
QWidget* Control(const QWidget& ventana, const QString& nombre);
EditorPlanilla* HojaDe(const QWidget& ventana);
Grilla* GrillaDe(const QWidget& ventana);
CajaTexto* EditorDe(const QWidget& ventana);
QTabWidget* PestanasDe(const QWidget& ventana);
UtilKor* BarraDe(const QWidget& ventana);
QLabel* EtiquetaDe(const QWidget& ventana, const QString& nombre);
// The header fields: 0 the date, 1 the responsible person, 2 and 3 the
// report's range (from, to).
QLineEdit* CampoDe(const QWidget& ventana, int indice);
QList<QLineEdit*> CamposDe(const QWidget& ventana);
// Whether a day is loaded in the sheet.
bool Cargada(const QWidget& ventana);

// The keys of the enabled buttons of the command bar, in the bar's order.
QStringList Habilitados(const frmHarina& ventana);

// Types each character of the text into the focused control.
void Teclear(const QString& texto);
// Presses one key, with modifiers, on the focused control.
void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

// Types the date in the date field and presses Enter: the day is loaded.
void CargarDia(frmHarina& ventana, const QString& fecha);
