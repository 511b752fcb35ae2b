// bench_anclas: on SQLite, "Verificar registro" over a trail of 200,000 rows
// with an anchor file of three years (a daily anchor and four certificates a
// day, 5,475 anchors of this database among as many of another), against the
// chain's walk alone, which the verification did before anchors (goal: at
// most 1.5x); and the day's anchor at start once the day is anchored (the
// file's end read, nothing written) against the one query that reads the
// trail's head (goal: at most 3x). Medians of rounds that alternate the
// order.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "services/anclas_registro.h"
#include "services/archivo_anclas.h"
#include "services/auditoria.h"
#include "services/carpetas.h"
#include "services/lib_datos.h"
#include "services/tabla_analisis.h"

#include "medicion.h"

namespace {

constexpr int kFilas = 200000;
constexpr int kDias = 3 * 365;
constexpr int kPorDia = 5;

// The trail, written through the program's own path in one transaction.
void LlenarRegistro() {
  Conexion& conexion = LibDatos::Instancia().Conexion();
  const Dialecto& d = conexion.dialecto();
  QList<auditoria::Asiento> asientos;
  asientos.reserve(kFilas);
  for (int i = 0; i < kFilas; ++i)
    asientos.append({auditoria::kModificacion, kTablaAnalisis, 1 + i % 7300,
                     QStringLiteral("HUMEDAD"), QString::number(14 + i % 10 / 10.0),
                     QString::number(14 + (i + 1) % 10 / 10.0)});
  for (const QString& s : d.ComenzarEscritura()) conexion.Execute(s);
  // The analyses the trail speaks of, each holding the moisture the trail
  // recorded last for it (its row i, the last with i % 7300 == k - 1), so
  // that the tables agree with the trail as the verification checks.
  conexion.Execute(
      QStringLiteral(
          "INSERT INTO %2 (ID, Fecha, responsable, HUMEDAD) "
          "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 7300) "
          "SELECT k, '2001-01-01 00:00:00', 'bench', "
          "14 + (((%1 - (k - 1)) / 7300 * 7300 + (k - 1) + 1) % 10) / 10.0 FROM n")
          .arg(kFilas - 1)
          .arg(kTablaAnalisis));
  auditoria::Anotar(conexion, QStringLiteral("bench"), asientos);
  conexion.Execute(d.Confirmar());
}

// Three years of anchors, each at a row the trail then had, with another
// database's lines among them; the last one of today.
void LlenarAnclas() {
  QSqlQuery huellas(LibDatos::Instancia().Conexion().Base());
  huellas.setForwardOnly(true);
  if (!huellas.exec(QStringLiteral("SELECT ID, huella FROM ta_auditoria ORDER BY ID")))
    Abortar(huellas.lastError().text());
  std::vector<QString> todas;
  todas.reserve(kFilas);
  while (huellas.next()) todas.push_back(huellas.value(1).toString());
  carpetas::CrearDeDatos();
  QFile archivo(anclas::RutaArchivo());
  if (!archivo.open(QIODevice::WriteOnly)) Abortar(QStringLiteral("no se pudo escribir"));
  const QString base = LibDatos::Instancia().CadenaConexion();
  const QDateTime hoy = QDateTime::currentDateTime();
  for (int n = 0; n < kDias * kPorDia; ++n) {
    anclas::Ancla ancla;
    ancla.momento = hoy.addSecs(qint64(n - kDias * kPorDia) * 86400 / kPorDia);
    const qint64 fila = 1 + qint64(n) * (kFilas - 1) / (kDias * kPorDia - 1);
    ancla.punto = anclas::PuntoDe(fila, todas[fila - 1]);
    ancla.motivo = n % kPorDia == 0 ? QStringLiteral("apertura del día")
                                    : QStringLiteral("certificado 0000 15/03/2004 06:00:00");
    ancla.base = base;
    archivo.write((anclas::LineaDeAncla(ancla) + '\n').toUtf8());
    ancla.base = QStringLiteral("Motor=sqlite;Archivo=/otra/base.sqlite");
    archivo.write((anclas::LineaDeAncla(ancla) + '\n').toUtf8());
  }
}

double Medir(const std::function<void()>& hacer) {
  QElapsedTimer reloj;
  reloj.start();
  hacer();
  return reloj.nsecsElapsed() / 1e6;
}

std::pair<double, double> Ronda(int i, const std::function<double()>& programa,
                                const std::function<double()>& piso) {
  if (i % 2 == 0) {
    const double a = programa();
    return {a, piso()};
  }
  const double b = piso();
  return {programa(), b};
}

void Imprimir(const char* que, const char* contra, const std::vector<double>& programa,
              const std::vector<double>& piso, double meta) {
  const double e = Mediana(programa);
  const double p = Mediana(piso);
  std::printf("  %-44s %9.3f ms\n", que, e);
  std::printf("  %-44s %9.3f ms\n", contra, p);
  std::printf("  razón                                        %9.2fx  (meta: <= %.1fx) %s\n", e / p,
              meta, e / p <= meta ? "cumple" : "NO CUMPLE");
}

}  // namespace

int main(int argc, char* argv[]) {
  QTemporaryDir carpeta;
  PrepararMedicion("bench_anclas", carpeta);
  QApplication aplicacion(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  const int vueltas = argc > 1 ? std::max(3, QByteArray(argv[1]).toInt()) : 15;
  AbrirSesionSqlite(carpeta.filePath(QStringLiteral("registro.sqlite")));
  QElapsedTimer llenado;
  llenado.start();
  LlenarRegistro();
  LlenarAnclas();
  std::printf("registro de %d filas y %d anclas llenados en %.1f s\n\n", kFilas,
              2 * kDias * kPorDia, llenado.nsecsElapsed() / 1e9);

  Conexion& conexion = LibDatos::Instancia().Conexion();
  const auto conAnclas = [&] {
    return Medir([&] {
      const auditoria::Verificacion v = anclas::Verificar(conexion, std::nullopt);
      if (!v.intacto) Abortar(v.texto);
    });
  };
  const auto soloCadena = [&] {
    return Medir([&] {
      if (!auditoria::Verificar(conexion).intacto) Abortar(QStringLiteral("cadena rota"));
    });
  };
  const auto delDia = [&] {
    return Medir([&] {
      if (!anclas::AnclarDelDia(conexion, QDate::currentDate()).isEmpty())
        Abortar(QStringLiteral("no se pudo anclar"));
    });
  };
  const auto cabeza = [&] { return Medir([&] { anclas::CabezaDelRegistro(conexion); }); };
  // One warm-up of each: the engine's cache, the file's pages.
  conAnclas();
  soloCadena();
  delDia();
  const qint64 tamano = QFile(anclas::RutaArchivo()).size();
  std::vector<double> verificar, cadena, dia, punta;
  for (int i = 0; i < vueltas; ++i) {
    const auto [a, b] = Ronda(i, conAnclas, soloCadena);
    verificar.push_back(a);
    cadena.push_back(b);
    const auto [c, d] = Ronda(i, delDia, cabeza);
    dia.push_back(c);
    punta.push_back(d);
  }
  if (QFile(anclas::RutaArchivo()).size() != tamano)
    Abortar(QStringLiteral("el día anclado se volvió a anotar"));
  std::printf("mediana de %d vueltas\n", vueltas);
  Imprimir("Verificar registro con las anclas del archivo", "la cadena sola", verificar, cadena,
           1.5);
  Imprimir("el ancla del día, ya anotada", "leer la cabeza del registro", dia, punta, 3);
  std::printf("  archivo de anclas: %.1f MB\n", tamano / 1048576.0);
  return 0;
}
