#pragma once
// The limits editor's rules, without widgets. Pure: the same texts give the
// same limits, refusals and statements.
//
// The editor shows one row per number column of the column table with four
// texts (mínimo, máximo, aviso mínimo, aviso máximo). A row is read as the
// sheet reads a number (either decimal separator, an empty text no bound) and
// checked: the minimum not above the maximum, the warning band inside the
// limits. A refusal names the column, so the operator knows where to look.
// A save writes the flour type's rows as of one vigente_desde: earlier
// analyses keep the rows that judged them.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "analisis/columnas.h"
#include "analisis/limites.h"
#include "services/dialecto.h"

// The four bounds of a row as the operator typed them.
struct CotasTecleadas {
  QString minimo;
  QString maximo;
  QString avisoMinimo;
  QString avisoMaximo;
};

struct FilaLeida {
  bool valida = false;
  Limite limite;   // campo and the bounds; tipoHarina and vigenteDesde empty
  QString motivo;  // why it was refused, for the operator
};

// The columns that take limits: the number columns of the column table, in
// the grid's order.
QList<const ColumnaAnalisis*> ColumnasConLimites();

// Reads and checks one row of the editor.
FilaLeida LeerFilaDeLimites(const ColumnaAnalisis& columna, const CotasTecleadas& textos,
                            const QString& separador);

// The texts a row of the editor opens with: the bounds of that row (none
// gives empty texts), numbers with the operator's separator.
CotasTecleadas TextosDeLimite(const std::optional<Limite>& limite, const QString& separador);

// The date from which a save holds, as typed ("dd/MM/yyyy"); nothing when
// the text is no date (motivo then says why).
std::optional<QDate> LeerVigenteDesde(const QString& texto, QString* motivo);

// The rows a save of flour type tipo as of vigente writes: each row typed
// with any bound, and, for a column left without bounds where a row with
// bounds was in force until then, a row without bounds, so that the column is
// no longer judged from that date. existentes are every row of the table.
QList<Limite> FilasAGuardar(const QList<Limite>& existentes, const QString& tipo,
                            const QDate& vigente, const QList<Limite>& tecleadas);

// The condition that picks the rows of that date; of them, DelTipo keeps
// those of the flour type (MismoTipo, folded by the program, never by the
// engine): the rows a save of that date changes.
QString CondicionDeFecha(const Dialecto& dialecto, const QDate& vigente);
QList<LimiteGuardado> DelTipo(const QList<LimiteGuardado>& filas, const QString& tipo);

// What a save does to the rows of its date (deLaFecha, with their keys, as
// CondicionDeFecha picks them) to leave the rows filas: a row of a field that
// already has one is changed in place, keeping its key (left alone when its
// bounds are the same); a field without one gets a new row; a row of a field
// not among filas goes, and so does a second row of the same field.
// Saving the same rows twice does nothing the second time.
struct PlanDeLimites {
  QList<LimiteGuardado> cambiadas;  // the key kept, the new bounds
  QList<LimiteGuardado> iguales;    // as they are
  QList<Limite> nuevas;
  QList<LimiteGuardado> quitadas;  // as they were
};
PlanDeLimites PlanearLimites(const QList<LimiteGuardado>& deLaFecha, const QList<Limite>& filas);

// The statements of a plan, each for one row: the bounds of the row with
// that key; a new row of flour type tipo as of vigente; the row with that key
// gone.
QString SentenciaCambioDeLimite(const LimiteGuardado& fila);
QString SentenciaAltaDeLimite(const Dialecto& dialecto, const QString& tipo, const QDate& vigente,
                              const Limite& fila);
QString SentenciaBajaDeLimite(const Dialecto& dialecto, qint64 id);

// The field of the audit trail's row of one bound of a limit, naming the
// flour type, the column, the bound and the date the row holds from, dates as
// the trail writes them: "0000 HUMEDAD maximo 2026-12-02". With the longest
// flour type (25 characters) and column it fits the trail's 64.
QString CampoDeRegistro(const QString& tipo, const QString& campo, const QString& cota,
                        const QDate& vigente);
// The field of the trail's row of a limit row taken away, "0000 HUMEDAD
// vigente_desde": its date goes from the row's to empty.
QString CampoDeBaja(const QString& tipo, const QString& campo);

// A save from a date before today judges again the analyses of that flour
// type from that date on, certificates already issued included; the operator
// is asked first. The statement that counts the analyses dated on or after
// desde by flour type as recorded, for the program to add up the spellings
// of the type (MismoTipo).
QString SentenciaAnalisisDesde(const Dialecto& dialecto, const QString& tabla, const QDate& desde);
// The question: "Se juzgarán de nuevo 340 análisis desde el 02/12/2026", then
// what Yes does.
QString PreguntaDeFechaPasada(qint64 analisis, const QDate& desde);

// The flour types the editor offers: those of the limits and those recorded
// in the analyses, each once (without case and surrounding blanks, spelled as
// the limits spell it when they do), blanks left out, sorted.
QStringList TiposDeHarina(const QStringList& deLimites, const QStringList& deAnalisis);
