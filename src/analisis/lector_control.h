#pragma once
// What a control chart reads: the values of one analysis column for one flour
// type (every spelling of it, MismoTipo), in time order (date,
// then HORARIO, a missing time first), and the flour types recorded. The
// statements are pure functions of the engine and the request; analyses
// without a value in the column are left out.
//
// The reads throw Falla when the database cannot be read.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "analisis/control.h"
#include "analisis/seleccion.h"
#include "services/tabla_analisis.h"

class Conexion;
class Dialecto;

struct PedidoControl {
  QString tabla = kTablaAnalisis;
  QString campo;  // the column's field (CENIZAS)
  // The days and the flour type (as written in the sheet): a range typed on
  // the report tab (either bound may be missing) takes every analysis in it;
  // with neither bound, the last `ultimos` analyses up to the loaded day.
  Seleccion seleccion;
  // The type's spellings as recorded, when the caller has them from
  // LeerTipos; empty: LeerControl reads them (a pass over the column's index).
  QStringList escrituras;
  int ultimos = 60;

  bool ConRango() const { return seleccion.ConRango(); }
  // The last day of the last analyses: the loaded day, today when there is
  // none.
  QDate Dia() const { return seleccion.dia.value_or(QDate::currentDate()); }
};

// Date, HORARIO and the column of the analyses asked for, whose flour type is
// one of escrituras (the type's spellings as recorded, never empty). The
// last analyses come newest first (the engine stops after `ultimos`):
// LeerControl puts them back in time order.
QString SentenciaControl(const Dialecto& dialecto, const PedidoControl& pedido,
                         const QStringList& escrituras);

// Every spelling of a flour type recorded, as it was written, with how many
// analyses have it.
QString SentenciaTipos(const Dialecto& dialecto, const QString& tabla);

QList<PuntoControl> LeerControl(Conexion& conexion, const PedidoControl& pedido);

// The recorded types in alphabetical order; the spellings of one type
// (MismoTipo) given once, trimmed, as most analyses write it.
// With escrituras, each type's recorded spellings by the name given.
QStringList LeerTipos(Conexion& conexion, const QString& tabla,
                      QHash<QString, QStringList>* escrituras = nullptr);
