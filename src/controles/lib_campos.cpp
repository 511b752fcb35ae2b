/*
 * Helpers for entry fields that read their binding and their lookup from the properties DataField
 * and Tag. They find a field by name, move the focus along the tab order and filter typed
 * characters.
 */
#include "controles/lib_campos.h"

#include <QApplication>
#include <QLineEdit>
#include <QVariant>

#include "services/falla.h"
#include "services/teclas.h"

int LibCampos::PrepararCampo(const QString& nombre, const QList<QLineEdit*>& campos) {
  for (int i = 0; i < campos.size(); ++i) {
    const QString campo = campos[i]->property("DataField").toString();
    // The searched name is trimmed and the stored one is not. The first match wins, so a duplicate
    // name resolves to the lower index.
    if (campo.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return i;
  }
  throw Falla(Falla::kArgumentoInvalido,
              QStringLiteral("No hay un campo «%1» en la ventana.").arg(nombre));
}

bool LibCampos::EsTeclaAvance(int tecla) {
  return tecla == teclas::kEnter || tecla == teclas::kArriba || tecla == teclas::kAbajo;
}

void LibCampos::Avanzar(int tecla) {
  QWidget* actual = QApplication::focusWidget();
  if (!actual) return;
  const bool atras = tecla == teclas::kArriba;
  QWidget* siguiente = actual;
  // Walks the focus chain at most once around. A control takes the focus only if it is in the same
  // window, visible, enabled and accepts tab focus; if none does, the focus stays where it was.
  do {
    siguiente = atras ? siguiente->previousInFocusChain() : siguiente->nextInFocusChain();
    if (siguiente->window() == actual->window() && siguiente->isVisible() &&
        siguiente->isEnabled() && (siguiente->focusPolicy() & Qt::TabFocus)) {
      siguiente->setFocus(atras ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      return;
    }
  } while (siguiente != actual);
}

QChar LibCampos::FiltrarTecla(const QLineEdit* campo, QChar c) {
  if (c.unicode() < 32) return c;
  const bool esFecha = campo && campo->property("Tag").toString().compare(QLatin1String("Fecha"),
                                                                          Qt::CaseInsensitive) == 0;
  if (esFecha && !c.isDigit() && c != QLatin1Char('/')) return QChar();
  return c;
}
