// Registers the Qt dialogs as the operator of every program linked with the
// widgets. Built as an object library whose object goes into each program
// itself: an archive member that nothing names would be left out by the
// linker, and its registration with it.

#include "controles/operador_qt.h"

namespace {

[[maybe_unused]] const bool registrado = [] {
  RegistrarOperadorPorDefecto(
      []() -> std::unique_ptr<Operador> { return std::make_unique<OperadorQt>(); });
  return true;
}();

}  // namespace
