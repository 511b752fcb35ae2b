#include "services/operador.h"

#include <QtGlobal>

namespace {

std::unique_ptr<Operador>& Instalado() {
  static std::unique_ptr<Operador> operador;
  return operador;
}

// Constant-initialised, so that a registration made while the program's
// static objects are built finds it ready.
FabricaOperador porDefecto = nullptr;

}  // namespace

Operador& ElOperador() {
  auto& operador = Instalado();
  if (!operador) {
    // A program that links the core without the widgets and asks the
    // operator anything is built wrong: nothing could answer.
    if (!porDefecto) qFatal("ElOperador: ningún operador registrado");
    operador = porDefecto();
  }
  return *operador;
}

void RegistrarOperadorPorDefecto(FabricaOperador fabrica) { porDefecto = fabrica; }

std::unique_ptr<Operador> InstalarOperador(std::unique_ptr<Operador> operador) {
  std::swap(Instalado(), operador);
  return operador;
}
