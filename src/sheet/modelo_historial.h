#pragma once
// ModeloHistorial: rows of the audit trail as the history window lists them,
// in the order given (newest first): moment, station, operator, action, the
// analysis, the column, the value before and after. Read only. The trail
// keeps the database's spelling (field names, "modificacion", moments as
// yyyy-MM-dd, numbers with a point); the rows show it as the sheet does: the
// columns' captions, the actions in words, dates as dd/MM/yyyy and numbers
// with the operator's decimal separator, and each row's analysis by its time
// and flour type (never by its key, which stays in FilaEn for Restaurar), so
// that the filter finds what the operator reads.

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QList>

#include "services/auditoria.h"

// How the operator tells an analysis apart: its day, its time and its flour
// type, as the sheet shows them (empty when not written).
struct SenasAnalisis {
  QDate dia;
  QString horario;
  QString tipoHarina;
};

class ModeloHistorial : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Columna { kMomento, kEstacion, kOperador, kAccion, kAnalisis, kCampo, kAntes, kDespues };

  explicit ModeloHistorial(QObject* padre = nullptr) : QAbstractTableModel(padre) {}

  // The rows, and the analyses they name by key; the column of the analysis
  // is empty for a key senas lacks.
  void Poner(QList<auditoria::Fila> filas, QHash<qint64, SenasAnalisis> senas = {});
  const auditoria::Fila& FilaEn(int fila) const { return filas_.at(fila); }
  SenasAnalisis SenasDe(qint64 idFila) const { return senas_.value(idFila); }

  int rowCount(const QModelIndex& padre = {}) const override;
  int columnCount(const QModelIndex& padre = {}) const override;
  QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
  QVariant headerData(int seccion, Qt::Orientation orientacion,
                      int rol = Qt::DisplayRole) const override;

 private:
  QList<auditoria::Fila> filas_;
  QHash<qint64, SenasAnalisis> senas_;
};

// The trail's texts as the history shows them. Pure.
namespace vista_historial {

// "Modificación", "Alta", "Baja", "Restauración", "Especificación"; an action
// of no known kind as it was written.
QString Accion(const QString& accion);

// The field as the sheet names it ("GLUTEN HÚMEDO", "FECHA DE ALTA"); a field
// the table of columns does not know, as it was written.
QString Campo(const QString& campo);

// A value of that field: a number with separador, a moment as dd/MM/yyyy (and
// its time when it has one other than midnight); anything else as it is.
QString Valor(const QString& campo, const QString& valor, const QString& separador);

// A moment of the trail (yyyy-MM-dd HH:mm:ss…) as dd/MM/yyyy HH:mm:ss.
QString Momento(const QString& momento);

// "del 11/12/2026 08:30:00 · 0000": an analysis as the operator tells it
// apart, by its day, its time and its flour type (each left out when empty).
QString Analisis(const QDate& dia, const QString& horario, const QString& tipoHarina);

// "06:00:00 · 0000": an analysis among those of its day, by its time and
// its flour type (each left out when empty); "sin hora ni tipo" for neither.
QString HoraYTipo(const QString& horario, const QString& tipoHarina);

// The analyses the trail's "baja" rows among filas deleted, by key, with the
// day, time and flour type those rows recorded.
QHash<qint64, SenasAnalisis> SenasDeBorrados(const QList<auditoria::Fila>& filas);

// "48 cambios registrados.", or "3 de 48 cambios registrados." when a filter
// lists only some.
QString Cuenta(int listadas, int registradas);

}  // namespace vista_historial
