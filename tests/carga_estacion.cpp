// A station of the load test: its session, the day's sheet, its stores
// through Planilla, as an operator's would be.

#include "carga_estacion.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTime>
#include <algorithm>

#include "analisis/columnas.h"
#include "services/falla.h"
#include "session/iniciar_sesion.h"
#include "session/linea_de_comandos.h"
#include "sheet/planilla.h"
#include "soporte/estacion_prueba.h"
#include "soporte/planilla_prueba.h"

namespace carga {

namespace {

// The number columns of the analysis (grid columns), in the grid's order.
QList<int> Numeros() {
  // indice is the grid column, so the list holds grid positions, not positions in
  // ColumnasAnalisis.
  QList<int> numeros;
  for (const ColumnaAnalisis& columna : ColumnasAnalisis())
    if (columna.tipo == TipoCampo::Numero) numeros.append(columna.indice);
  return numeros;
}

// The meeting point of the stations: this one is there, and it waits until
// every station is; false when one never comes.
bool Reunirse(const QString& carpeta, const QString& que, int estacion) {
  // The empty file created here is this station's mark; the other stations look only at whether it
  // exists.
  QFile(Marca(carpeta, que, estacion)).open(QIODevice::WriteOnly);
  QElapsedTimer reloj;
  reloj.start();
  for (;;) {
    int llegadas = 0;
    // Each pass counts every station's mark, this one's included. The loop ends only when all
    // kEstaciones files exist or kEsperaMaxima milliseconds have passed, checking every 5 ms.
    for (int s = 0; s < kEstaciones; ++s) llegadas += QFile::exists(Marca(carpeta, que, s));
    if (llegadas == kEstaciones) return true;
    if (reloj.elapsed() > kEsperaMaxima) return false;
    QThread::msleep(5);
  }
}

}  // namespace

QString Firma(int estacion) { return QStringLiteral("est%1").arg(estacion); }

QString EntradaCompartida(int estacion, int r) {
  // Station 2's value for shared analysis 7 is 2007,5: the thousands keep the stations apart and r
  // keeps the analyses apart, with a decimal comma as an operator types it.
  return QStringLiteral("%1,5").arg(estacion * 1000 + r);
}
QList<std::pair<int, QString>> EntradasPropias(int estacion, int j) {
  QList<std::pair<int, QString>> entradas;
  // The time is estacion hours plus j minutes after midnight, so station 3's analysis 4 gives
  // 03:04. With j under 60, no two stations' own rows share a time.
  entradas.append({kHorario, QTime(0, 0).addSecs((estacion * 60 + j) * 60).toString("HH:mm")});
  const QList<int> numeros = Numeros();
  for (int k = 0; k < numeros.size(); ++k)
    entradas.append({numeros[k], QStringLiteral("%1,%2").arg(estacion * 100 + j).arg(k + 1)});
  entradas.append({kObservaciones, QStringLiteral("%1, análisis %2").arg(Firma(estacion)).arg(j)});
  return entradas;
}

QString Marca(const QString& carpeta, const QString& que, int estacion) {
  return QStringLiteral("%1/%2_%3").arg(carpeta, que).arg(estacion);
}

QString Linea(qint64 id, const QList<QVariant>& valores) {
  // The key and then each normalized value, joined by '|', so the sheets of different stations
  // compare as plain text.
  QStringList campos{QString::number(id)};
  for (const QVariant& valor : valores) campos << Normalizado(valor);
  return campos.join(QLatin1Char('|'));
}

int Estacion() {
  const int estacion = NumeroDeEstacion();
  const QString carpeta = qEnvironmentVariable("PRUEBA_CARPETA");
  OperadorGuionado* propio = nullptr;
  // bien starts from the session's start, and every later failure only clears it; the exit code is
  // read from it at the end.
  bool bien = IniciarEstacion(&propio);
  OperadorGuionado& operador = *propio;
  QStringList salida;
  Planilla planilla;
  if (!bien) salida << QStringLiteral("falla no se pudo iniciar la sesión");
  const QString separador = QStringLiteral(",");
  // Any state other than Guardado is written out and clears bien, which also ends the loop over
  // own analyses after the current one.
  const auto guardar = [&](int fila, int indice, const QString& entrada) {
    const Planilla::Resultado r = planilla.Guardar(fila, indice, entrada, separador);
    if (r.estado == Planilla::Estado::Guardado) return;
    salida << QStringLiteral("falla %1 en la fila %2, columna %3: estado %4, %5")
                  .arg(entrada)
                  .arg(fila)
                  .arg(indice)
                  .arg(static_cast<int>(r.estado))
                  .arg(r.mensaje);
    bien = false;
  };
  // A station that could not start still comes, so that the others do not
  // wait for it in vain.
  if (!Reunirse(carpeta, QStringLiteral("lista"), estacion)) {
    salida << QStringLiteral("falla otra estación no llegó al comienzo");
    bien = false;
  }
  try {
    if (bien) {
      // kNuevo is opened first, so each station opens the same unbegun day at the same moment. The
      // sheet then loads kFecha, whose rows the stores below work on.
      planilla.Cargar(kTabla, kNuevo, QStringLiteral("16/03/2004"), QStringLiteral("b"));
      planilla.Cargar(kTabla, kFecha, kDia, QStringLiteral("b"));
      // The shared analyses, by key: every station numbers them alike.
      QList<std::pair<qint64, int>> porClave;
      // Sorting the key and row pairs gives each station the same order whatever order its sheet
      // shows, so r names the same analysis everywhere.
      for (int f = 0; f < planilla.Filas(); ++f) porClave.append({planilla.FilaEn(f).id, f});
      std::sort(porClave.begin(), porClave.end());
      for (int j = 0; j < kPropios && bien; ++j) {
        const int fila = planilla.Agregar();
        salida << QStringLiteral("clave %1").arg(planilla.FilaEn(fila).id);
        for (const auto& [indice, entrada] : EntradasPropias(estacion, j))
          guardar(fila, indice, entrada);
        // Own analysis j comes with shared analyses 2j and 2j+1, each in this station's own
        // column. So 50 own analyses cover shared ones 0 to 99, and no two stations write the same
        // cell.
        for (int r = 2 * j; r < 2 * j + 2 && r < porClave.size(); ++r)
          guardar(porClave[r].second, ColumnaDe(estacion), EntradaCompartida(estacion, r));
      }
    }
  } catch (const Falla& falla) {
    salida << QStringLiteral("falla %1").arg(falla.Mensaje().simplified());
    bien = false;
  }
  // Every station has ended its stores before any takes in the others'.
  if (!Reunirse(carpeta, QStringLiteral("fin"), estacion)) {
    salida << QStringLiteral("falla otra estación no terminó");
    bien = false;
  }
  if (bien) {
    try {
      // After the second meeting, Refrescar(false) reads back what the other stations stored, and
      // each row goes out as a fila line.
      planilla.Refrescar(false);
      for (int f = 0; f < planilla.Filas(); ++f)
        salida << QStringLiteral("fila ") +
                      Linea(planilla.FilaEn(f).id, planilla.FilaEn(f).valores);
    } catch (const Falla& falla) {
      salida << QStringLiteral("falla al refrescar: %1").arg(falla.Mensaje().simplified());
      bien = false;
    }
  }
  // The operator's questions are reported whether or not the run went well.
  for (const Pregunta& p : operador.preguntas)
    salida << QStringLiteral("pregunta %1: %2").arg(p.titulo, p.texto.simplified());
  QFile archivo(Marca(carpeta, QStringLiteral("resultado"), estacion));
  // Exit 5 means no result file could be written, 3 that something failed, 0 that every step went
  // well.
  if (!archivo.open(QIODevice::WriteOnly)) return 5;
  archivo.write(salida.join(QLatin1Char('\n')).toUtf8());
  return bien ? 0 : 3;
}

}  // namespace carga
