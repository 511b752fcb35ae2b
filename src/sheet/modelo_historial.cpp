/*
 * Turns audit-trail rows into the history window's read-only table and rewrites the trail's stored
 * spellings as the sheet shows them. Poner swaps in the rows and a map from analysis key to that
 * analysis's day, time and flour type. Each call to data reads one row and sends the chosen column
 * through a vista_historial helper. LeerMomento splits a stored moment into a date and a
 * wall-clock time, and both the value and moment formatters use it. SenasDeBorrados builds a key
 * map of the kind Poner takes, from the trail's deletion rows.
 */
#include "sheet/modelo_historial.h"

#include <QFont>
#include <QTime>

#include "analisis/columnas.h"
#include "analisis/valores.h"
#include "services/fechas.h"
#include "services/regional.h"

void ModeloHistorial::Poner(QList<auditoria::Fila> filas, QHash<qint64, SenasAnalisis> senas) {
  // The reset brackets both assignments, so attached views drop their cached rows and read the new
  // lists only once both are in place.
  beginResetModel();
  filas_ = std::move(filas);
  senas_ = std::move(senas);
  endResetModel();
}

int ModeloHistorial::rowCount(const QModelIndex& padre) const {
  // A flat table: any valid parent has no children, so it gets zero rows and, below, zero columns.
  return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloHistorial::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : 8; }

QVariant ModeloHistorial::data(const QModelIndex& indice, int rol) const {
  // A row index past filas_ gets an empty variant rather than reaching at(), which needs an index
  // in range.
  if (!indice.isValid() || indice.row() >= filas_.size()) return {};
  const auditoria::Fila& f = filas_.at(indice.row());
  if (rol == Qt::FontRole && f.asiento.accion == auditoria::kBaja) {
    // A deletion stands out: it is what Restaurar brings back.
    QFont negrita;
    negrita.setBold(true);
    return negrita;
  }
  // The tooltip gets the same text as the cell, so a cut-off value can be read in full by
  // hovering.
  if (rol != Qt::DisplayRole && rol != Qt::ToolTipRole) return {};
  switch (indice.column()) {
    case kMomento:
      return vista_historial::Momento(f.momento);
    case kEstacion:
      return f.estacion;
    case kOperador:
      // A change made outside the program names no operator: the identity
      // the server authenticated says who made it.
      if (f.operador.isEmpty() && !f.usuario.isEmpty())
        return QStringLiteral("%1 (fuera del programa)").arg(f.usuario);
      return f.operador;
    case kAccion:
      return vista_historial::Accion(f.asiento.accion);
    case kAnalisis: {
      // The key comes from the trail row's idFila; a key with no entry in senas_ shows an empty
      // cell.
      const auto senas = senas_.constFind(f.asiento.idFila);
      if (senas == senas_.cend()) return QString();
      return vista_historial::HoraYTipo(senas->horario, senas->tipoHarina);
    }
    case kCampo:
      return vista_historial::Campo(f.asiento.campo);
    case kAntes:
      return vista_historial::Valor(f.asiento.campo, f.asiento.anterior,
                                    regional::SeparadorDecimal());
    case kDespues:
      return vista_historial::Valor(f.asiento.campo, f.asiento.nuevo, regional::SeparadorDecimal());
    default:
      return {};
  }
}

QVariant ModeloHistorial::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
  if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) return {};
  static const char* const kTitulos[] = {"Momento",  "Estación", "Operador", "Acción",
                                         "Análisis", "Columna",  "Antes",    "Después"};
  // The check keeps seccion within the eight titles, matching the eight columns columnCount
  // reports.
  if (seccion < 0 || seccion >= 8) return {};
  return QString::fromUtf8(kTitulos[seccion]);
}

namespace {

// yyyy-MM-dd, then (after a space or a "T") HH:mm:ss, at the text's start:
// read as a date and a time of the wall clock, apart, so that no time zone
// moves them. The date invalid for anything else; the time invalid for a
// date alone.
struct Leido {
  QDate dia;
  QTime hora;
};
Leido LeerMomento(const QString& texto) {
  Leido leido{QDate::fromString(texto.left(10), Qt::ISODate), {}};
  // A text of exactly ten characters is a date alone: the time stays invalid and the date is kept.
  if (!leido.dia.isValid() || texto.size() == 10) return leido;
  const QChar entre = texto.size() > 10 ? texto.at(10) : QChar();
  leido.hora = QTime::fromString(texto.mid(11, 8), QStringLiteral("HH:mm:ss"));
  // The eleventh character must be a space or a "T" and the next eight must parse as a time;
  // otherwise the date is cleared too, so a malformed moment reads as no date at all.
  if ((entre != QLatin1Char(' ') && entre != QLatin1Char('T')) || !leido.hora.isValid())
    leido.dia = {};
  return leido;
}

}  // namespace

namespace vista_historial {

QString Accion(const QString& accion) {
  static const QList<std::pair<QString, QString>> kPalabras{
      {auditoria::kModificacion, QStringLiteral("Modificación")},
      {auditoria::kAlta, QStringLiteral("Alta")},
      {auditoria::kBaja, QStringLiteral("Baja")},
      {auditoria::kRestauracion, QStringLiteral("Restauración")},
      {auditoria::kEspecificacion, QStringLiteral("Especificación")},
  };
  for (const auto& [guardada, palabra] : kPalabras)
    if (accion == guardada) return palabra;
  // An action that matches none of the five stored spellings is returned as written.
  return accion;
}

QString Campo(const QString& campo) {
  const ColumnaAnalisis* columna = CampoPorNombre(campo);
  const QString nombre = columna ? NombreColumna(*columna) : QString();
  // Falls back to the stored field name when the column is unknown or its caption is empty.
  return nombre.isEmpty() ? campo : nombre;
}

QString Valor(const QString& campo, const QString& valor, const QString& separador) {
  switch (TipoDeCampo(campo)) {
    case TipoCampo::Numero:
      return TextoDeCelda(TipoCampo::Numero, valor, separador);
    case TipoCampo::Momento: {
      // Written by TextoDeValor, or as an engine hands a text column back.
      const Leido leido = LeerMomento(valor);
      if (!leido.dia.isValid()) return valor;
      const QString dia = leido.dia.toString(fechas::kFormaCorta);
      // A stored midnight counts as no time: "…T00:00:00" shows only the day, while "… 13:05:00"
      // shows the day followed by "13:05:00".
      if (!leido.hora.isValid() || leido.hora == QTime(0, 0)) return dia;
      return dia + QLatin1Char(' ') + leido.hora.toString(QStringLiteral("HH:mm:ss"));
    }
    default:
      return valor;
  }
}

QString Momento(const QString& momento) {
  const Leido leido = LeerMomento(momento);
  // Unlike Valor, this needs both parts: a moment with a date but no time is returned unchanged.
  if (!leido.dia.isValid() || !leido.hora.isValid()) return momento;
  return leido.dia.toString(fechas::kFormaCorta) + QLatin1Char(' ') +
         leido.hora.toString(QStringLiteral("HH:mm:ss"));
}

QString Analisis(const QDate& dia, const QString& horario, const QString& tipoHarina) {
  QString texto = QStringLiteral("del ") + dia.toString(fechas::kFormaCorta);
  if (!horario.trimmed().isEmpty()) texto += QLatin1Char(' ') + horario.trimmed();
  if (!tipoHarina.trimmed().isEmpty()) texto += QStringLiteral(" · ") + tipoHarina.trimmed();
  return texto;
}

QString HoraYTipo(const QString& horario, const QString& tipoHarina) {
  QStringList partes;
  if (!horario.trimmed().isEmpty()) partes << horario.trimmed();
  if (!tipoHarina.trimmed().isEmpty()) partes << tipoHarina.trimmed();
  // Blank or whitespace-only parts are left out; when both are left out, the fixed phrase stands
  // in.
  if (partes.isEmpty()) return QStringLiteral("sin hora ni tipo");
  return partes.join(QStringLiteral(" · "));
}

QHash<qint64, SenasAnalisis> SenasDeBorrados(const QList<auditoria::Fila>& filas) {
  QHash<qint64, SenasAnalisis> senas;
  for (const auditoria::Fila& f : filas) {
    const auditoria::Asiento& a = f.asiento;
    if (a.accion != auditoria::kBaja) continue;
    // Every deleted analysis is named, even one whose time and type were empty.
    SenasAnalisis& de = senas[a.idFila];
    // Each baja row carries one field; only these three stored names fill the entry, and other
    // fields are skipped.
    if (a.campo == QLatin1String("Fecha"))
      de.dia = LeerMomento(a.anterior).dia;
    else if (a.campo == QLatin1String("HORARIO"))
      de.horario = a.anterior;
    else if (a.campo == QLatin1String("tipo_harina"))
      de.tipoHarina = a.anterior;
  }
  return senas;
}

QString Cuenta(int listadas, int registradas) {
  if (registradas == 0) return QStringLiteral("No hay cambios registrados.");
  const QString cambios = registradas == 1 ? QStringLiteral("cambio registrado")
                                           : QStringLiteral("cambios registrados");
  // For example, Cuenta(48, 48) gives "48 cambios registrados." and Cuenta(3, 48) gives "3 de 48
  // cambios registrados."; a count of exactly 1 uses the singular.
  if (listadas == registradas) return QStringLiteral("%1 %2.").arg(registradas).arg(cambios);
  return QStringLiteral("%1 de %2 %3.").arg(listadas).arg(registradas).arg(cambios);
}

}  // namespace vista_historial
