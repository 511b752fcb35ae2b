#include "sheet/disposicion.h"

namespace {

// A size: a negative one, which a window made very small asks for, leaves
// the part as it was, each part apart from the others.
void Asignar(int& propiedad, int valor) {
  if (valor >= 0) propiedad = valor;
}

}  // namespace

Disposicion DisposicionDeDiseno() {
  Disposicion d;
  d.banda = {7635, 1260};
  d.tabs = {7635, 2895};
  d.grilla = {7620, 2550};
  d.panel = {7605, 2610};
  d.imagen = {7455, 4260};
  return d;
}

Disposicion Redimensionar(Disposicion d, int W, int H) {
  Asignar(d.banda.ancho, W - 120);
  Asignar(d.tabs.alto, H - d.banda.alto - 400);
  Asignar(d.tabs.ancho, W - 120);
  Asignar(d.grilla.alto, H - d.banda.alto - 800);
  Asignar(d.grilla.ancho, W - 120);
  Asignar(d.panel.alto, d.tabs.alto - 500);
  Asignar(d.panel.ancho, d.tabs.ancho - 120);
  Asignar(d.imagen.alto, d.panel.alto - 200);
  Asignar(d.imagen.ancho, d.panel.ancho - 120);
  return d;
}
