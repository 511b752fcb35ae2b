/*
 * Implements the operator's prompts with Qt dialogs parented to the active window. Each modal
 * prompt except MostrarConsulta builds its dialog on the stack and holds an
 * accion_operador::EnDialogo for as long as exec() runs. It then maps the button clicked, or the
 * dialog's result, to the answer, and Esc gives the cancelling one. Informar is the one prompt
 * that does not wait: it writes to a status bar or to a timed tooltip.
 */
#include "controles/operador_qt.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "controles/dialogo_ingreso.h"
#include "services/accion_operador.h"

namespace {

// Informacion, and any value the switch does not name, fall through to Information.
QMessageBox::Icon Icono(Operador::Estilo estilo) {
  switch (estilo) {
    case Operador::Estilo::Critico:
      return QMessageBox::Critical;
    case Operador::Estilo::Pregunta:
      return QMessageBox::Question;
    case Operador::Estilo::Exclamacion:
      return QMessageBox::Warning;
    case Operador::Estilo::Informacion:
      break;
  }
  return QMessageBox::Information;
}

struct Boton {
  QString texto;
  QMessageBox::ButtonRole rol;
};

// A question with two answers: true when the first was pressed. Escape
// presses the second; Enter the first when primeroPorDefecto.
bool DosBotones(QMessageBox::Icon icono, const QString& titulo, const QString& texto,
                const Boton& primero, const Boton& segundo, bool primeroPorDefecto) {
  // NoButton, because the buttons are added below with roles of their own; the answer is read from
  // clickedButton(), not from exec()'s return.
  QMessageBox caja(icono, titulo, texto, QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* uno = caja.addButton(primero.texto, primero.rol);
  QPushButton* otro = caja.addButton(segundo.texto, segundo.rol);
  caja.setDefaultButton(primeroPorDefecto ? uno : otro);
  // Esc counts as the second button, so a dismissed question returns false whichever button is the
  // default.
  caja.setEscapeButton(otro);
  const accion_operador::EnDialogo respondiendo;
  caja.exec();
  return caja.clickedButton() == uno;
}

}  // namespace

int OperadorQt::ReportarError(const QString& titulo, const QString& texto) {
  QMessageBox caja(QMessageBox::Critical, titulo, texto, QMessageBox::NoButton,
                   QApplication::activeWindow());
  // The clicked button decides, not exec()'s result: anything other than Reintentar or Omitir, Esc
  // included, gives kAnular.
  QPushButton* anular = caja.addButton(QStringLiteral("&Anular"), QMessageBox::RejectRole);
  QPushButton* reintentar = caja.addButton(QStringLiteral("&Reintentar"), QMessageBox::AcceptRole);
  QPushButton* omitir = caja.addButton(QStringLiteral("&Omitir"), QMessageBox::ActionRole);
  // Enter retries by default, and Esc aborts.
  caja.setDefaultButton(reintentar);
  caja.setEscapeButton(anular);
  const accion_operador::EnDialogo respondiendo;
  caja.exec();
  if (caja.clickedButton() == reintentar) return kReintentar;
  if (caja.clickedButton() == omitir) return kOmitir;
  return kAnular;
}

bool OperadorQt::Confirmar(const QString& titulo, const QString& texto, PorDefecto porDefecto) {
  // Sí is the default only when porDefecto is Si; Esc always answers No.
  return DosBotones(QMessageBox::Question, titulo, texto,
                    {QStringLiteral("&Sí"), QMessageBox::YesRole},
                    {QStringLiteral("&No"), QMessageBox::NoRole}, porDefecto == PorDefecto::Si);
}

Operador::Resolucion OperadorQt::ResolverConflicto(const QString& titulo, const QString& texto) {
  // Keeping the operator's own value is the default, and Esc takes the other one.
  return DosBotones(QMessageBox::Warning, titulo, texto,
                    {QStringLiteral("&Guardar el mío"), QMessageBox::AcceptRole},
                    {QStringLiteral("&Tomar el otro"), QMessageBox::RejectRole}, true)
             ? Resolucion::Mantener
             : Resolucion::Tomar;
}

void OperadorQt::Avisar(Estilo estilo, const QString& titulo, const QString& texto) {
  QMessageBox caja(Icono(estilo), titulo, texto, QMessageBox::NoButton,
                   QApplication::activeWindow());
  // A single button: the box only informs and returns nothing, whatever closed it.
  caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
  const accion_operador::EnDialogo respondiendo;
  caja.exec();
}

std::optional<QString> OperadorQt::PedirTexto(const QString& titulo, const QString& pregunta,
                                              const QString& inicial) {
  QInputDialog dialogo(QApplication::activeWindow());
  dialogo.setWindowTitle(titulo);
  dialogo.setLabelText(pregunta);
  dialogo.setTextValue(inicial);
  dialogo.setOkButtonText(QStringLiteral("Aceptar"));
  dialogo.setCancelButtonText(QStringLiteral("Cancelar"));
  const accion_operador::EnDialogo respondiendo;
  // Cancel or Esc gives no value, which stays distinct from an accepted empty text.
  if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
  return dialogo.textValue();
}

// Runs the caller's window modally and discards its result.
void OperadorQt::MostrarConsulta(QDialog& ventana) { ventana.exec(); }

void OperadorQt::Informar(const QString& texto) {
  QWidget* ventana = QApplication::activeWindow();
  // With no active window, as when the program is in the background, the message is dropped.
  if (!ventana) return;
  // findChild searches all descendants and takes the first status bar it finds.
  if (auto* barra = ventana->findChild<QStatusBar*>()) {
    barra->showMessage(texto);
    return;
  }
  // A window without a status bar: a note over its lower edge that goes
  // away by itself.
  QToolTip::showText(ventana->mapToGlobal(QPoint(8, ventana->height() - 8)), texto, ventana, {},
                     15000);
}

std::optional<Operador::Credenciales> OperadorQt::PedirIngreso(const QString& titulo,
                                                               const QString& texto,
                                                               const QString& usuario) {
  // The dialog clears its password field when it closes, so only the copy returned here carries
  // the password.
  DialogoIngreso dialogo(titulo, texto, usuario, QApplication::activeWindow());
  const accion_operador::EnDialogo respondiendo;
  if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
  return dialogo.Credenciales();
}

std::optional<QDate> OperadorQt::ElegirFecha(const QString& titulo, const QDate& inicial) {
  QDialog dialogo(QApplication::activeWindow());
  dialogo.setWindowTitle(titulo);
  auto* calendario = new QCalendarWidget(&dialogo);
  calendario->setObjectName(QStringLiteral("Calendario"));
  // Month and day names in Spanish, the week as the station's country has it.
  calendario->setLocale(QLocale(QLocale::Spanish, QLocale().territory()));
  calendario->setGridVisible(true);
  // An invalid or null initial date opens the calendar on today.
  calendario->setSelectedDate(inicial.isValid() ? inicial : QDate::currentDate());
  auto* botones = new QDialogButtonBox(&dialogo);
  botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  auto* disposicion = new QVBoxLayout(&dialogo);
  disposicion->addWidget(calendario);
  disposicion->addWidget(botones);
  // activated fires on a double click or on Enter over a day and accepts at once; selectedDate()
  // then gives that day.
  QObject::connect(calendario, &QCalendarWidget::activated, &dialogo, &QDialog::accept);
  QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
  QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
  calendario->setFocus();
  const accion_operador::EnDialogo respondiendo;
  if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
  // The calendar is a child of the stack dialog, so it has to be read here, before the dialog is
  // destroyed with it.
  return calendario->selectedDate();
}
