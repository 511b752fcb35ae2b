#include "services/cotejo_registro.h"

#include <QHash>
#include <QSet>

#include "services/auditoria.h"
#include "services/conexion.h"
#include "services/dialecto.h"
#include "services/recordset.h"
#include "services/tabla_analisis.h"

namespace auditoria {

namespace {

// What the trail says of one row of a table: the last value of each cell it
// recorded (by column, without case), whether it created the row (so a cell
// it never recorded is empty) and whether its last word was the row's
// deletion.
struct Visto {
  QHash<QString, QString> celdas;
  bool creada = false;
  bool borrada = false;
};

// The bounds of a limit, as the trail's field "0000 HUMEDAD maximo
// 2026-12-02" names them; the deletion of a limit is "0000 HUMEDAD
// vigente_desde".
const QStringList kCotas = {QStringLiteral("minimo"), QStringLiteral("maximo"),
                            QStringLiteral("aviso_minimo"), QStringLiteral("aviso_maximo")};

// Columns the program sets beside every change without a row of the trail.
const QSet<QString> kContables = {QStringLiteral("id"), QStringLiteral("responsable"),
                                  QStringLiteral("fecha_alta"),
                                  QStringLiteral("fecha_modificacion")};

QHash<qint64, Visto> LeerRegistro(Conexion& conexion, const QString& tabla) {
  QHash<qint64, Visto> vistos;
  Recordset filas = conexion.Execute(
      QStringLiteral("SELECT id_fila, accion, campo, valor_nuevo FROM ta_auditoria WHERE tabla = "
                     "%1 ORDER BY ID")
          .arg(Dialecto::Texto(tabla)));
  for (; !filas.Eof(); filas.MoveNext()) {
    Visto& visto = vistos[filas.Valor(0).toLongLong()];
    const QString accion = filas.Valor(1).toString();
    const QString campo = filas.Valor(2).toString();
    const QString nuevo = filas.Valor(3).toString();
    if (tabla == kTablaLimites) {
      const QStringList partes = campo.split(u' ');
      if (partes.size() >= 3 && partes.last() == QLatin1String("vigente_desde")) {
        visto.borrada = true;
      } else if (partes.size() >= 4 && kCotas.contains(partes.at(partes.size() - 2))) {
        visto.borrada = false;
        visto.celdas.insert(partes.at(partes.size() - 2), nuevo);
      }
      continue;
    }
    if (accion == kBaja) {
      visto.borrada = true;
      visto.celdas.clear();
      continue;
    }
    visto.borrada = false;
    if (accion == kAlta || accion == kRestauracion) visto.creada = true;
    // A restoration's first row names the key it gave back, not a cell.
    if (accion == kRestauracion && campo == QLatin1String("ID")) continue;
    visto.celdas.insert(campo.toLower(), nuevo);
  }
  return vistos;
}

QString Mostrado(const QString& valor) {
  return valor.isEmpty() ? QStringLiteral("vacío") : QStringLiteral("«%1»").arg(valor);
}

}  // namespace

QStringList Cotejar(Conexion& conexion, int maximo) {
  QStringList distintas;
  int mas = 0;
  const auto anotar = [&](const QString& texto) {
    if (distintas.size() < maximo)
      distintas << texto;
    else
      ++mas;
  };
  for (const QString& tabla : {kTablaAnalisis, kTablaLimites}) {
    const bool limites = tabla == kTablaLimites;
    const QString fila = limites ? QStringLiteral("El límite") : QStringLiteral("El análisis");
    QHash<qint64, Visto> vistos = LeerRegistro(conexion, tabla);
    if (vistos.isEmpty()) continue;
    // Only the rows the trail saw: the others are not judged.
    Recordset filas = conexion.Execute(
        QStringLiteral("SELECT * FROM %1 WHERE ID IN (SELECT id_fila FROM ta_auditoria WHERE "
                       "tabla = %2) ORDER BY ID")
            .arg(tabla, Dialecto::Texto(tabla)));
    int clave = -1;
    QStringList columnas;
    for (int c = 0; c < filas.FieldCount(); ++c) {
      columnas << filas.Fields(c).Name.toLower();
      if (columnas.last() == QLatin1String("id")) clave = c;
    }
    QSet<qint64> presentes;
    for (; clave >= 0 && !filas.Eof(); filas.MoveNext()) {
      const qint64 id = filas.Valor(clave).toLongLong();
      presentes.insert(id);
      const auto visto = vistos.constFind(id);
      if (visto == vistos.cend()) continue;
      if (visto->borrada) {
        anotar(QStringLiteral("%1 %2 sigue en la tabla, pero el registro dice que se borró.")
                   .arg(fila)
                   .arg(id));
        continue;
      }
      for (int c = 0; c < columnas.size(); ++c) {
        const QString& columna = columnas.at(c);
        const auto registrado = visto->celdas.constFind(columna);
        const bool juzgada =
            registrado != visto->celdas.cend() || (visto->creada && !kContables.contains(columna));
        if (!juzgada) continue;
        const QString esperado = registrado != visto->celdas.cend() ? *registrado : QString();
        const QString actual = TextoDeValor(filas.Valor(c));
        if (actual == esperado) continue;
        anotar(QStringLiteral("%1 %2 tiene en %3 %4, pero el registro dice %5: se cambió fuera "
                              "del programa.")
                   .arg(fila, QString::number(id), filas.Fields(c).Name, Mostrado(actual),
                        Mostrado(esperado)));
      }
    }
    filas.Close();
    QList<qint64> ausentes;
    for (auto it = vistos.cbegin(); it != vistos.cend(); ++it)
      if (!it->borrada && !presentes.contains(it.key())) ausentes << it.key();
    std::sort(ausentes.begin(), ausentes.end());
    for (const qint64 id : ausentes)
      anotar(
          QStringLiteral("%1 %2 ya no está en la tabla, pero el registro no dice que se borrara.")
              .arg(fila)
              .arg(id));
  }
  if (mas > 0) distintas << QStringLiteral("Y %1 diferencias más.").arg(mas);
  return distintas;
}

}  // namespace auditoria
