/*
 * Builds the sign-in dialog and keeps Aceptar enabled only while the user, trimmed, and the
 * password are both non-empty. Each keystroke in either field calls Habilitar. done, which accept
 * and reject reach, refuses an acceptance while Aceptar is disabled, copies the credentials only
 * on acceptance and clears the password on every close. So Credenciales() holds what was typed
 * only after an accepted close.
 */
#include "controles/dialogo_ingreso.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogoIngreso::DialogoIngreso(const QString& titulo, const QString& texto, const QString& usuario,
                               QWidget* padre)
    : QDialog(padre),
      usuario_(new QLineEdit(usuario, this)),
      clave_(new QLineEdit(this)),
      aviso_(new QLabel(texto, this)),
      botones_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(titulo);
  setObjectName(QStringLiteral("dialogoIngreso"));
  usuario_->setObjectName(QStringLiteral("usuario"));
  clave_->setObjectName(QStringLiteral("clave"));
  aviso_->setObjectName(QStringLiteral("aviso"));
  clave_->setEchoMode(QLineEdit::Password);
  // Nothing of the password may reach the clipboard or an input method's memory.
  clave_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  aviso_->setWordWrap(true);
  // With no message the label is hidden, so a first attempt shows only the two fields.
  aviso_->setVisible(!texto.isEmpty());
  botones_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
  botones_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
  usuario_->setAccessibleName(QStringLiteral("Usuario"));
  clave_->setAccessibleName(QStringLiteral("Contraseña"));

  auto* formulario = new QFormLayout;
  formulario->addRow(QStringLiteral("&Usuario:"), usuario_);
  formulario->addRow(QStringLiteral("C&ontraseña:"), clave_);
  auto* disposicion = new QVBoxLayout(this);
  disposicion->addWidget(aviso_);
  disposicion->addLayout(formulario);
  disposicion->addWidget(botones_);
  disposicion->setSizeConstraint(QLayout::SetFixedSize);

  connect(botones_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botones_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(usuario_, &QLineEdit::textChanged, this, &DialogoIngreso::Habilitar);
  connect(clave_, &QLineEdit::textChanged, this, &DialogoIngreso::Habilitar);
  // Called once before any edit: the password starts empty, so Aceptar always starts disabled.
  Habilitar();
  // The user is usually offered: the password is what is left to type.
  (usuario.isEmpty() ? usuario_ : clave_)->setFocus();
}

void DialogoIngreso::Habilitar() {
  // The user is trimmed and the password is not: a user of spaces only leaves Aceptar disabled,
  // while a password of spaces counts.
  botones_->button(QDialogButtonBox::Ok)
      ->setEnabled(!usuario_->text().trimmed().isEmpty() && !clave_->text().isEmpty());
}

void DialogoIngreso::done(int resultado) {
  if (resultado == QDialog::Accepted) {
    // Enter reaches here even while Aceptar is disabled.
    if (!botones_->button(QDialogButtonBox::Ok)->isEnabled()) return;
    // The user is stored trimmed, as Habilitar judged it; the password is kept exactly as typed.
    credenciales_ = {usuario_->text().trimmed(), clave_->text()};
  }
  // Cleared on accept and reject alike, and only after it has been copied, so the widget holds no
  // password once the dialog closes.
  clave_->clear();
  QDialog::done(resultado);
}
