/*
 * Helpers that drive the sheet window the way an operator does. VentanaIniciada sets this run's
 * start-up parameters, loads the window, shows it and waits for it to become active, keeping each
 * outcome in a field. Teclear and Tecla send key events to whichever widget has the focus at that
 * moment. The finders look controls up by object name through HallarControl, which ends the test
 * at once when a name is missing. CargarDia combines these to load a day through the date field.
 */
#include "soporte/ventana_prueba.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "controles/caja_texto.h"
#include "controles/util_kor.h"

#include "session/linea_de_comandos.h"
#include "sheet/editor_planilla.h"
#include "sheet/grilla.h"

VentanaIniciada::VentanaIniciada() {
  // The parameters are fixed before Form_Load so the window loads with this run's environment.
  FijarParametros(entorno.Parametros(QStringLiteral("Marta Giménez")));
  // The outcomes of Form_Load and activation are stored, not checked here; each test reads cargada
  // and activa.
  cargada = ventana.Form_Load();
  ventana.show();
  ventana.activateWindow();
  activa = QTest::qWaitForWindowActive(&ventana);
}

void Teclear(const QString& texto) {
  // toUcs4 yields whole code points, so a character outside the BMP is sent as one event, not as
  // two surrogate halves.
  for (const uint caracter : texto.toUcs4()) {
    const char32_t c = caracter;
    const QString uno = QString::fromUcs4(&c, 1);
    // The focus is read again for each character, so the text follows the focus if a keystroke
    // moves it; typing stops when no widget has it.
    QWidget* foco = QApplication::focusWidget();
    if (!foco) return;
    // Letters and digits carry their key (so the command bar sees them as an
    // operator's keys would); anything else arrives as typed text.
    Qt::Key clave = Qt::Key_unknown;
    // Qt::Key codes for A–Z and 0–9 equal the uppercase ASCII codes: 'a' gives 0x41, Qt::Key_A.
    // "é" keeps Key_unknown and arrives only as text.
    if (caracter < 128 && QChar(caracter).isLetterOrNumber())
      clave = static_cast<Qt::Key>(QChar(caracter).toUpper().unicode());
    else if (caracter == ' ')
      clave = Qt::Key_Space;
    // Click sends a press followed by a release.
    QTest::sendKeyEvent(QTest::Click, foco, clave, uno, Qt::NoModifier);
  }
}

void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
  QWidget* foco = QApplication::focusWidget();
  if (foco) QTest::keyClick(foco, tecla, modificadores);
}

namespace {

// Indexed by CampoDe: 0 date, 1 responsible person, 2 from, 3 to.
const char* const kCampos[] = {"campoFecha", "campoResponsable", "campoDesde", "campoHasta"};

}  // namespace

QWidget* Control(const QWidget& ventana, const QString& nombre) {
  return HallarControl<QWidget>(ventana, nombre);
}
EditorPlanilla* HojaDe(const QWidget& ventana) {
  return HallarControl<EditorPlanilla>(ventana, QStringLiteral("editorPlanilla"));
}
Grilla* GrillaDe(const QWidget& ventana) {
  return HallarControl<Grilla>(ventana, QStringLiteral("grilla"));
}
CajaTexto* EditorDe(const QWidget& ventana) {
  return HallarControl<CajaTexto>(ventana, QStringLiteral("editorCelda"));
}
QTabWidget* PestanasDe(const QWidget& ventana) {
  return HallarControl<QTabWidget>(ventana, QStringLiteral("pestanas"));
}
UtilKor* BarraDe(const QWidget& ventana) {
  return HallarControl<UtilKor>(ventana, QStringLiteral("barraComandos"));
}
QLabel* EtiquetaDe(const QWidget& ventana, const QString& nombre) {
  return HallarControl<QLabel>(ventana, nombre);
}
QLineEdit* CampoDe(const QWidget& ventana, int indice) {
  return HallarControl<QLineEdit>(ventana, QString::fromLatin1(kCampos[indice]));
}
QList<QLineEdit*> CamposDe(const QWidget& ventana) {
  QList<QLineEdit*> campos;
  // All four header fields, in kCampos order.
  for (int i = 0; i < 4; ++i) campos << CampoDe(ventana, i);
  return campos;
}
bool Cargada(const QWidget& ventana) { return HojaDe(ventana)->Cargada(); }

QStringList Habilitados(const frmHarina& ventana) {
  QStringList claves;
  for (const char* clave :
       {"NUEVO", "GRABAR", "BORRAR", "CONSULTAR", "PLANILLA", "REPORTE", "CANCELAR", "CERRAR"}) {
    // Each button is found by its key as object name; the result follows this list's order.
    if (BarraDe(ventana)->findChild<QToolButton*>(clave)->isEnabled()) claves << clave;
  }
  return claves;
}

void CargarDia(frmHarina& w, const QString& fecha) {
  // The date field takes the focus first so Teclear types into it, and it is cleared so the new
  // date is not appended to an old one.
  CampoDe(w, 0)->setFocus();
  CampoDe(w, 0)->clear();
  Teclear(fecha);
  Tecla(Qt::Key_Return);
}
