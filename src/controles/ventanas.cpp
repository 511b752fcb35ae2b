/*
 * Gives a window the program's palette with its background filled, and sizes and centres a window
 * on its screen's available area, using the primary screen when the window has none.
 */
#include "controles/ventanas.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace ventanas {

void AplicarEstilo(QWidget* ventana) {
  QPalette paleta = ventana->palette();
  paleta.setColor(QPalette::Window, QColor(0xEE, 0xF1, 0xF4));
  paleta.setColor(QPalette::Base, Qt::white);
  paleta.setColor(QPalette::Highlight, QColor(0x2F, 0x6F, 0xB3));
  paleta.setColor(QPalette::HighlightedText, Qt::white);
  ventana->setPalette(paleta);
  ventana->setAutoFillBackground(true);
}

void Posicionar(QWidget* ventana) {
  QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  const QRect area = pantalla->availableGeometry();
  // Shrinks only: a window smaller than the area keeps its size, and each side is capped on its
  // own.
  QSize tamano = ventana->size().boundedTo(area.size());
  ventana->resize(tamano);
  ventana->move(area.center() - QPoint(tamano.width() / 2, tamano.height() / 2));
}

}  // namespace ventanas
