// The start-up parameter reader on long strings of repeated items: its cost
// per kilobyte at 1.4 MB and at 14 MB (both past the processor's caches),
// whose ratio is about 1 for a reader linear in its input (a reader that
// searches the string again for every item makes it about 10). Goal: at most
// 1.5x. Also the time of a 140 KB string, which a quadratic reader took 13 s
// over.
//
//   build/bench/bench_parametros 15

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "medicion.h"
#include "session/parametros_inicio.h"

namespace {

// Repeated items of each shape a launcher or a mistake may give: a key the
// program reads, a key it passes over, a key without "=".
QString Repetida(const QString& item, qsizetype bytes) {
  return item.repeated(bytes / item.size()) + QStringLiteral("@DbName=lab;");
}

// Milliseconds to read the string once, the median of the runs.
double Leer(const QString& parametros, int rondas) {
  std::vector<double> tiempos;
  for (int r = 0; r < rondas; ++r) {
    QElapsedTimer reloj;
    reloj.start();
    const ParametrosInicio leidos(parametros);
    const double ms = reloj.nsecsElapsed() / 1e6;
    // The result is checked, so that the read is done and is right.
    if (!leidos.Problema().isEmpty() || leidos.Valor(QStringLiteral("@DbName")) != "lab")
      Abortar(QStringLiteral("la cadena de prueba no se leyó: ") + leidos.Problema());
    tiempos.push_back(ms);
  }
  return Mediana(tiempos);
}

}  // namespace

int main(int argc, char** argv) {
  const int rondas = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
  for (const char* item : {"@DbName=lab;", "@Menu=3;", "@Caja;"}) {
    const QString chica = Repetida(QString::fromLatin1(item), 140 * 1024);
    const QString corta = Repetida(QString::fromLatin1(item), 1400 * 1024);
    const QString larga = Repetida(QString::fromLatin1(item), 14000 * 1024);
    const double msChica = Leer(chica, rondas);
    const double msCorta = Leer(corta, rondas);
    const double msLarga = Leer(larga, rondas);
    const double razon = (msLarga / larga.size()) / (msCorta / corta.size());
    std::printf(
        "%-14s 140 KB: %7.3f ms   1.4 MB: %8.3f ms   14 MB: %9.3f ms   costo por KB "
        "14 MB/1.4 MB: %.2fx (meta: a lo sumo 1.5x)\n",
        item, msChica, msCorta, msLarga, razon);
  }
  return 0;
}
