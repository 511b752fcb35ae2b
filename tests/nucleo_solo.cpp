// The core linked alone, every object of it: the link resolves without the
// widgets (a call from the core into a window or a dialog fails it), and the
// program runs with no library of the widgets loaded (a link of the core to
// Qt Widgets, or to Print Support or Charts built on them, fails it here).

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication aplicacion(argc, argv);
  QFile mapa(QStringLiteral("/proc/self/maps"));
  if (!mapa.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "no se puede leer /proc/self/maps\n");
    return 2;
  }
  const QString cargadas = QTextStream(&mapa).readAll();
  if (!cargadas.contains(QLatin1String("libQt6Core"))) {
    std::fprintf(stderr, "el mapa de memoria no nombra ni a Qt Core: la prueba no ve nada\n");
    return 2;
  }
  int fallas = 0;
  for (const char* prohibida : {"libQt6Widgets", "libQt6PrintSupport", "libQt6Charts"}) {
    if (cargadas.contains(QLatin1String(prohibida))) {
      std::fprintf(stderr, "el núcleo carga %s\n", prohibida);
      ++fallas;
    }
  }
  return fallas == 0 ? 0 : 1;
}
