/*
 * Turns the limits editor's four typed bounds per column into checked Limite rows, and turns a
 * save into plain SQL text and audit field names. A typed row is read through LeerEntrada, as the
 * sheet reads a cell, and then the bounds are checked against each other. FilasAGuardar stamps the
 * flour type and date on the rows and drops empty rows that would change nothing. PlanearLimites
 * matches those rows against the stored rows of that date by folded field, and the Sentencia
 * functions render each outcome. Bounds are compared and written through the same
 * 15-significant-digit text, so a row saved again unchanged lands in iguales, for which no
 * statement is built here.
 */
#include "analisis/especificacion.h"
#include "analisis/tipo_harina.h"

#include <algorithm>

#include "analisis/entrada.h"
#include "services/fechas.h"
#include "services/tabla_analisis.h"

namespace {

// Folding for field names in PlanearLimites: " humedad" and "HUMEDAD" match the same stored row.
QString Mismo(const QString& texto) { return texto.trimmed().toUpper(); }

bool TieneCotas(const Limite& limite) {
  return limite.minimo || limite.maximo || limite.avisoMinimo || limite.avisoMaximo;
}

// A bound as a statement writes it: fifteen significant digits give back
// every number the editor reads.
QString Numero(const std::optional<double>& cota) {
  return cota ? QString::number(*cota, 'g', 15) : QStringLiteral("NULL");
}

// Whether a row's bounds are those of another, as a statement writes them.
bool MismasCotas(const Limite& a, const Limite& b) {
  // Compared as statement text, not as doubles: values that differ only beyond the fifteenth
  // significant digit write the same UPDATE, so they count as equal and the row stays in iguales.
  return Numero(a.minimo) == Numero(b.minimo) && Numero(a.maximo) == Numero(b.maximo) &&
         Numero(a.avisoMinimo) == Numero(b.avisoMinimo) &&
         Numero(a.avisoMaximo) == Numero(b.avisoMaximo);
}

struct CotaLeida {
  std::optional<double> valor;
  QString celda;  // as the operator reads it, for a message
};

}  // namespace

// Keeps the order ColumnasAnalisis gives and skips every column that is not a number.
QList<const ColumnaAnalisis*> ColumnasConLimites() {
  QList<const ColumnaAnalisis*> columnas;
  for (const ColumnaAnalisis& columna : ColumnasAnalisis())
    if (columna.tipo == TipoCampo::Numero) columnas.append(&columna);
  return columnas;
}

FilaLeida LeerFilaDeLimites(const ColumnaAnalisis& columna, const CotasTecleadas& textos,
                            const QString& separador) {
  const QString nombre = NombreColumna(columna);
  FilaLeida fila;
  fila.limite.campo = columna.campo;
  // A refusal returns the row with valida still false and no bounds, since the bounds are copied
  // only after every check passes.
  const auto rechazo = [&](const QString& motivo) {
    fila.motivo = motivo + QStringLiteral("\nNo se guardó nada.");
    return fila;
  };
  // The same reading as a cell of the column: what the sheet would store,
  // the editor takes as a bound.
  const auto leer = [&](const QString& texto, const QString& cual,
                        CotaLeida& cota) -> std::optional<QString> {
    // Only the first line of LeerEntrada's reason is kept, prefixed by which bound and the column.
    // A text read as "NULL" (no bound) leaves valor and celda empty. Otherwise the bound is taken
    // back from the statement text, so it equals the stored value.
    const EntradaLeida leida = LeerEntrada(columna, texto, separador);
    if (!leida.valida)
      return QStringLiteral("%1 de %2: %3").arg(cual, nombre, leida.motivo.section('\n', 0, 0));
    if (leida.sql != QLatin1String("NULL")) {
      cota.valor = leida.sql.toDouble();
      cota.celda = leida.celda;
    }
    return std::nullopt;
  };
  CotaLeida minimo, maximo, avisoMinimo, avisoMaximo;
  // Bounds are read in the editor's order, and the first unreadable one stops the row: a bad
  // mínimo hides any fault in the later bounds.
  if (auto motivo = leer(textos.minimo, QStringLiteral("Mínimo"), minimo)) return rechazo(*motivo);
  if (auto motivo = leer(textos.maximo, QStringLiteral("Máximo"), maximo)) return rechazo(*motivo);
  if (auto motivo = leer(textos.avisoMinimo, QStringLiteral("Aviso mínimo"), avisoMinimo))
    return rechazo(*motivo);
  if (auto motivo = leer(textos.avisoMaximo, QStringLiteral("Aviso máximo"), avisoMaximo))
    return rechazo(*motivo);

  // "GLUTEN SECO: el aviso mínimo (7) está por debajo del mínimo (8)"
  const auto cruce = [&](const char* uno, const CotaLeida& a, const char* relacion,
                         const char* otro, const CotaLeida& b, bool deLaBanda) {
    QString motivo = QStringLiteral("%1: el %2 (%3) %4 %5 (%6)")
                         .arg(nombre, QString::fromUtf8(uno), a.celda, QString::fromUtf8(relacion),
                              QString::fromUtf8(otro), b.celda);
    if (deLaBanda)
      motivo += QStringLiteral(": la banda de aviso debe quedar dentro de los límites");
    return rechazo(motivo + QLatin1Char('.'));
  };
  // Only two present bounds can cross; a missing bound never refuses a row. The test is strict, so
  // mínimo 8 with máximo 8 passes.
  const auto mayor = [](const CotaLeida& a, const CotaLeida& b) {
    return a.valor && b.valor && *a.valor > *b.valor;
  };
  // The checks run in this order, and only the first that fails is reported. Example: mínimo 8,
  // aviso mínimo 7, no máximo passes this check and fails the next one, giving the message above.
  if (mayor(minimo, maximo))
    return cruce("mínimo", minimo, "es mayor que el", "máximo", maximo, false);
  if (mayor(minimo, avisoMinimo))
    return cruce("aviso mínimo", avisoMinimo, "está por debajo del", "mínimo", minimo, true);
  if (mayor(avisoMaximo, maximo))
    return cruce("aviso máximo", avisoMaximo, "está por encima del", "máximo", maximo, true);
  // Catches a band lying past a limit whether or not the other warning is typed: aviso mínimo 12
  // with máximo 10 stops here.
  if (mayor(avisoMinimo, maximo))
    return cruce("aviso mínimo", avisoMinimo, "está por encima del", "máximo", maximo, true);
  if (mayor(minimo, avisoMaximo))
    return cruce("aviso máximo", avisoMaximo, "está por debajo del", "mínimo", minimo, true);
  // Reached only when each warning sits inside the limits but the two are crossed: mínimo 5, aviso
  // mínimo 9, aviso máximo 7, máximo 10 passes every check before this one.
  if (mayor(avisoMinimo, avisoMaximo))
    return cruce("aviso mínimo", avisoMinimo, "es mayor que el", "aviso máximo", avisoMaximo,
                 false);

  fila.limite.minimo = minimo.valor;
  fila.limite.maximo = maximo.valor;
  fila.limite.avisoMinimo = avisoMinimo.valor;
  fila.limite.avisoMaximo = avisoMaximo.valor;
  fila.valida = true;
  return fila;
}

CotasTecleadas TextosDeLimite(const std::optional<Limite>& limite, const QString& separador) {
  if (!limite) return {};
  const auto texto = [&](const std::optional<double>& cota) {
    if (!cota) return QString();
    // The same fifteen digits as the statements, with '.' swapped for the operator's separator:
    // 12.5 with "," opens as "12,5". A missing bound opens empty, which reads back as no bound.
    QString numero = QString::number(*cota, 'g', 15);
    numero.replace(QLatin1Char('.'), separador);
    return numero;
  };
  return {texto(limite->minimo), texto(limite->maximo), texto(limite->avisoMinimo),
          texto(limite->avisoMaximo)};
}

std::optional<QDate> LeerVigenteDesde(const QString& texto, QString* motivo) {
  const std::optional<QDate> fecha = fechas::LeerFecha(texto);
  // motivo may be null when only the date is wanted; it is set only on failure and is left
  // untouched on success.
  if (!fecha && motivo)
    *motivo = QStringLiteral("Vigente desde: %1\nNo se guardó nada.").arg(fechas::NoEsFecha(texto));
  return fecha;
}

QList<Limite> FilasAGuardar(const QList<Limite>& existentes, const QString& tipo,
                            const QDate& vigente, const QList<Limite>& tecleadas) {
  // The rows of that same date are replaced: what holds until then is what
  // the earlier ones say.
  QList<Limite> anteriores;
  // Rows of other types or other dates stay. The same type's rows of this very date are left out
  // because the save replaces them, so LimiteVigente finds what held just before.
  for (const Limite& limite : existentes)
    if (!MismoTipo(limite.tipoHarina, tipo) || limite.vigenteDesde != vigente)
      anteriores.append(limite);
  QList<Limite> filas;
  for (Limite fila : tecleadas) {
    // Fills the tipoHarina and vigenteDesde that LeerFilaDeLimites leaves empty; the type is
    // trimmed as SentenciaAltaDeLimite writes it.
    fila.tipoHarina = tipo.trimmed();
    fila.vigenteDesde = vigente;
    // An empty row is kept only to override an earlier row with bounds. Example: HUMEDAD left
    // empty over an earlier máximo 14.5 is written, so HUMEDAD stops being judged. With no earlier
    // row, or an earlier empty one, it is dropped.
    if (!TieneCotas(fila)) {
      const std::optional<Limite> antes = LimiteVigente(anteriores, tipo, fila.campo, vigente);
      if (!antes || !TieneCotas(*antes)) continue;
    }
    filas.append(fila);
  }
  return filas;
}

QString CondicionDeFecha(const Dialecto& dialecto, const QDate& vigente) {
  // A day's rows between its midnight and the next: a date stored with a
  // time, as a hand-written row may be on SQLite, is that day all the same.
  return QStringLiteral("vigente_desde >= %1 AND vigente_desde < %2")
      .arg(dialecto.LiteralDia(vigente), dialecto.LiteralDia(vigente.addDays(1)));
}

QList<LimiteGuardado> DelTipo(const QList<LimiteGuardado>& filas, const QString& tipo) {
  QList<LimiteGuardado> delTipo;
  for (const LimiteGuardado& fila : filas)
    if (MismoTipo(fila.limite.tipoHarina, tipo)) delTipo.append(fila);
  return delTipo;
}

PlanDeLimites PlanearLimites(const QList<LimiteGuardado>& deLaFecha, const QList<Limite>& filas) {
  PlanDeLimites plan;
  // Marks stored rows already matched, so each stored row serves at most one typed row.
  QList<bool> tomadas(deLaFecha.size(), false);
  for (const Limite& fila : filas) {
    qsizetype cual = 0;
    // Takes the first unmatched stored row of the same folded field, in deLaFecha's order.
    while (cual < deLaFecha.size() &&
           (tomadas[cual] || Mismo(deLaFecha[cual].limite.campo) != Mismo(fila.campo)))
      ++cual;
    // No unmatched stored row is left for this field. A second typed row of a field that has one
    // stored row also becomes nueva here.
    if (cual == deLaFecha.size()) {
      plan.nuevas.append(fila);
      continue;
    }
    tomadas[cual] = true;
    // The row keeps its key and how its type, field and date are stored:
    // the trail's rows that name it go on naming the limit they recorded.
    LimiteGuardado cambiada = deLaFecha[cual];
    // With unchanged bounds the row keeps its key in iguales, so saving the same rows again gives
    // no cambiadas, nuevas or quitadas.
    if (MismasCotas(cambiada.limite, fila)) {
      plan.iguales.append(cambiada);
      continue;
    }
    // Only the four bounds are replaced; tipoHarina, campo and vigenteDesde stay as read from the
    // table.
    cambiada.limite.minimo = fila.minimo;
    cambiada.limite.maximo = fila.maximo;
    cambiada.limite.avisoMinimo = fila.avisoMinimo;
    cambiada.limite.avisoMaximo = fila.avisoMaximo;
    plan.cambiadas.append(cambiada);
  }
  // Stored rows never matched end here as read: either their field is not among filas, or they are
  // a second row of a matched field.
  for (qsizetype i = 0; i < deLaFecha.size(); ++i)
    if (!tomadas[i]) plan.quitadas.append(deLaFecha[i]);
  return plan;
}

QString SentenciaCambioDeLimite(const LimiteGuardado& fila) {
  const Limite& l = fila.limite;
  // A missing bound writes NULL, so clearing a bound in the editor clears the column. The key
  // alone picks the row.
  return QStringLiteral(
             "UPDATE ta_limites SET minimo = %1, maximo = %2, aviso_minimo = %3, aviso_maximo = "
             "%4 WHERE ID = %5")
      .arg(Numero(l.minimo), Numero(l.maximo), Numero(l.avisoMinimo), Numero(l.avisoMaximo),
           QString::number(fila.id));
}

QString SentenciaAltaDeLimite(const Dialecto& dialecto, const QString& tipo, const QDate& vigente,
                              const Limite& fila) {
  // No key column is given; the date is written through the dialect's day literal and the texts
  // through Dialecto::Texto.
  return QStringLiteral(
             "INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, aviso_minimo, "
             "aviso_maximo, vigente_desde) VALUES (%1, %2, %3, %4, %5, %6, %7)")
      .arg(Dialecto::Texto(tipo.trimmed()), Dialecto::Texto(fila.campo), Numero(fila.minimo),
           Numero(fila.maximo), Numero(fila.avisoMinimo), Numero(fila.avisoMaximo),
           dialecto.LiteralDia(vigente));
}

QString SentenciaBajaDeLimite(const Dialecto& dialecto, qint64 id) {
  // The delete statement's form comes from the dialect; only the key selects the row.
  return dialecto.Borrar(kTablaLimites, QStringLiteral("ID = %1").arg(QString::number(id)));
}

QString CampoDeRegistro(const QString& tipo, const QString& campo, const QString& cota,
                        const QDate& vigente) {
  // The type is trimmed, so " 0000" and "0000" name the same field. The ISO date does not depend
  // on the short date form shown to the operator.
  return QStringLiteral("%1 %2 %3 %4")
      .arg(tipo.trimmed(), campo, cota, vigente.toString(QStringLiteral("yyyy-MM-dd")));
}

QString CampoDeBaja(const QString& tipo, const QString& campo) {
  // The field carries no date: the caller gives the row's date as the old value and an empty text
  // as the new one.
  return QStringLiteral("%1 %2 vigente_desde").arg(tipo.trimmed(), campo);
}

QString SentenciaAnalisisDesde(const Dialecto& dialecto, const QString& tabla, const QDate& desde) {
  const QString tipo = dialecto.Columna(QStringLiteral("tipo_harina"));
  // One row per spelling as recorded, with its count. %1 is used in both the select list and GROUP
  // BY, so the two always match.
  return QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %3 >= %4 GROUP BY %1")
      .arg(tipo, tabla, dialecto.Columna(QStringLiteral("Fecha")), dialecto.LiteralDia(desde));
}

QString PreguntaDeFechaPasada(qint64 analisis, const QDate& desde) {
  return QStringLiteral(
             "Se juzgarán de nuevo %1 análisis desde el %2\n¿Guardar los límites con "
             "esa fecha?")
      .arg(QString::number(analisis), desde.toString(fechas::kFormaCorta));
}

QStringList TiposDeHarina(const QStringList& deLimites, const QStringList& deAnalisis) {
  QStringList tipos;
  QStringList vistos;
  // deLimites is read first, and the first spelling seen for a key wins, so a type found in both
  // lists is shown as the limits spell it.
  for (const QStringList* lista : {&deLimites, &deAnalisis}) {
    for (const QString& tipo : *lista) {
      const QString clave = ClaveDeTipo(tipo);
      if (clave.isEmpty() || vistos.contains(clave)) continue;
      vistos << clave;
      tipos << tipo.trimmed();
    }
  }
  // Case-insensitive order. std::sort is not stable, so names equal without case keep no set
  // order; the dedup above leaves such names only when ClaveDeTipo tells them apart.
  std::sort(tipos.begin(), tipos.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return tipos;
}
