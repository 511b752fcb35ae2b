#pragma once
// What every window of the program shares: its look and its place on the
// screen.

class QWidget;

namespace ventanas {

// The shared look: a calm light palette, and the header band and panels
// drawn as raised frames.
void AplicarEstilo(QWidget* ventana);

// Centres the window on its screen's available area, made no larger than
// that area.
void Posicionar(QWidget* ventana);

}  // namespace ventanas
