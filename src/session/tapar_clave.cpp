#include "session/tapar_clave.h"

#include <QByteArray>
#include <vector>

namespace {

// Where a byte of the joined string lies: the argument and its offset there;
// the blanks that join arguments lie nowhere (argumento -1).
struct Lugar {
  int argumento;
  int desplazamiento;
};

}  // namespace

bool TaparClave(int argc, char** argv) {
  QByteArray unida;
  std::vector<Lugar> lugares;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      unida.append(' ');
      lugares.push_back({-1, 0});
    }
    for (int j = 0; argv[i][j] != '\0'; ++j) {
      unida.append(argv[i][j]);
      lugares.push_back({i, j});
    }
  }
  bool tapada = false;
  qsizetype inicio = 0;
  while (inicio <= unida.size()) {
    qsizetype fin = unida.indexOf(';', inicio);
    if (fin < 0) fin = unida.size();
    const qsizetype igual = unida.indexOf('=', inicio);
    if (igual >= 0 && igual < fin &&
        unida.mid(inicio, igual - inicio).trimmed().compare("@password", Qt::CaseInsensitive) ==
            0) {
      for (qsizetype k = igual + 1; k < fin; ++k) {
        const Lugar& lugar = lugares[static_cast<size_t>(k)];
        if (lugar.argumento < 0) continue;
        argv[lugar.argumento][lugar.desplazamiento] = '*';
        tapada = true;
      }
    }
    inicio = fin + 1;
  }
  return tapada;
}
