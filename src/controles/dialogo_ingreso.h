#pragma once
// DialogoIngreso: the sign-in to the database server. The user (offered, and
// editable) and the password (shown as dots), a line saying what went wrong
// with the last try, Aceptar and Cancelar. Enter accepts once both are
// filled in; Esc cancels. The password lives only in the field: Credenciales()
// hands it over and the dialog clears the field when it closes.

#include <QDialog>

#include "services/operador.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class DialogoIngreso : public QDialog {
  Q_OBJECT
 public:
  DialogoIngreso(const QString& titulo, const QString& texto, const QString& usuario,
                 QWidget* padre = nullptr);

  // What was typed, read when the dialog was accepted.
  Operador::Credenciales Credenciales() const { return credenciales_; }

  void done(int resultado) override;

 private:
  void Habilitar();

  QLineEdit* usuario_;
  QLineEdit* clave_;
  QLabel* aviso_;
  QDialogButtonBox* botones_;
  Operador::Credenciales credenciales_;
};
