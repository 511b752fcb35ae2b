// frmHarina: the header fields (the sheet's date, the responsible person, the
// report's range) while the operator is in them, the validation hook, and
// loading the day the date field names.

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <optional>

#include "controles/lib_campos.h"
#include "controles/util_kor.h"
#include "services/fechas.h"
#include "services/operador.h"
#include "services/teclas.h"
#include "sheet/editor_planilla.h"
#include "sheet/frm_harina.h"

namespace {

void Pintar(QLineEdit* campo, const QColor& color) {
  QPalette paleta = campo->palette();
  paleta.setColor(QPalette::Base, color);
  campo->setPalette(paleta);
}

bool ConConsulta(const QLineEdit* campo) {
  return !campo->property("Tag").toString().trimmed().isEmpty();
}

}  // namespace

bool frmHarina::FiltrarCampo(int indice, QEvent* evento) {
  QLineEdit* campo = campos_[indice];
  switch (evento->type()) {
    case QEvent::FocusIn:
      CampoEnfocado(indice);
      return false;
    case QEvent::FocusOut:
      Pintar(campo, Qt::white);
      return false;
    case QEvent::KeyPress: {
      const auto* tecla = static_cast<QKeyEvent*>(evento);
      const int codigo = teclas::CodigoVirtual(tecla->key());
      const int shift = teclas::Modificadores(tecla->modifiers());
      if (CampoTecla(indice, codigo)) return true;
      // The character a key types; none for a key typed with Ctrl or Alt,
      // and for the keys the focus uses.
      if ((shift & (teclas::kCtrl | teclas::kAlt)) || codigo == teclas::kTab ||
          codigo == teclas::kSuprimir || tecla->text().isEmpty())
        return false;
      return LibCampos::FiltrarTecla(campo, tecla->text().at(0)).isNull();
    }
    default:
      return false;
  }
}

void frmHarina::CampoEnfocado(int indice) {
  QLineEdit* campo = campos_[indice];
  controlActivo_ = campo;
  barra_->consultaenabled(ConConsulta(campo));
  Pintar(campo, QColor(0, 255, 255));
  // After the field's own focus handling, which selects as it likes.
  const int largo = static_cast<int>(campo->text().trimmed().size());
  QMetaObject::invokeMethod(
      campo, [campo, largo] { campo->setSelection(0, largo); }, Qt::QueuedConnection);
}

bool frmHarina::CampoTecla(int indice, int KeyCode) {
  QLineEdit* campo = campos_[indice];
  controlActivo_ = campo;
  const bool usada = LibCampos::EsTeclaAvance(KeyCode);
  if (usada) ConfirmarCampo(indice, KeyCode);
  barra_->consultaenabled(ConConsulta(campo));
  return usada;
}

void frmHarina::ConfirmarCampo(int indice, int tecla) {
  if (CampoValida(campos_[indice])) LibCampos::Avanzar(tecla);
  if (indice == LibCampos::PrepararCampo(QStringLiteral("fecha"), campos_) &&
      tecla == teclas::kEnter)
    CmdCargar_Click();
}

bool frmHarina::CampoValida(QWidget* /*Texto*/) const {
  // No field of this window has a rule of its own: a date is checked where it
  // is used (the load), a number where it is written (the sheet's store).
  return true;
}

void frmHarina::CmdCargar_Click() {
  QLineEdit* campoFecha = Campo(QStringLiteral("fecha"));
  const QString tecleada = campoFecha->text();
  const std::optional<QDate> fecha = fechas::LeerFecha(tecleada);
  if (!fecha) {
    ElOperador().Avisar(Operador::Estilo::Exclamacion, QStringLiteral("Aviso al operador"),
                        fechas::NoEsFecha(tecleada));
    campoFecha->setFocus();
    campoFecha->selectAll();
    return;
  }
  hoja_->Cargar(*fecha, tecleada, Campo(QStringLiteral("responsable"))->text());
}
