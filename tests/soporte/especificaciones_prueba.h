#pragma once
// Helpers of the limits editor's tests: the editor driven by keys from the
// sheet window (F9), and what its saves left in ta_limites and in the audit
// trail, read through the test's own connection.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "sheet/frm_harina.h"
#include "soporte/entorno_prueba.h"

class QTableWidget;

// The editor's row of a field.
int FilaDe(const char* campo);

// The trail's record of the limits, "field|before|after|operator|table",
// oldest first; the rows after visto, which then names the last one read.
QStringList Registro(EntornoPrueba& e, qint64& visto);

// Every row of ta_limites as "tipo|campo|mínimo|máximo|aviso mínimo|aviso
// máximo|vigente desde", in order.
QStringList FilasDeLimites(EntornoPrueba& e);

// Every row of ta_limites as "ID|tipo|campo|vigente desde", by key.
QStringList ClavesDeLimites(EntornoPrueba& e);

// Inserts rows into ta_limites: valores is the VALUES list of (tipo_harina,
// campo, minimo, maximo, aviso_minimo, aviso_maximo, vigente_desde).
void Limitar(EntornoPrueba& e, const QString& valores);

QTableWidget& Cotas(QDialog& d);

// In the editor, by keys: the flour type chosen in its list.
void ElegirTipo(QDialog& d, const QString& tipo);

// The table's cursor on the row of a field and a bound (0 mínimo ... 3 aviso
// máximo), moved by keys from the top left cell.
void IrACota(QDialog& d, const char* campo, int cota);

// Types a bound over the current cell and confirms it with Tab.
void Escribir(const QString& texto);

// Types over "Vigente desde".
void EscribirVigente(QDialog& d, const QString& dia);

// Ctrl+G.
void Guardar();

// F9 on the sheet window: the editor runs its script, and once it is closed
// the window is active again, as the platform gives it back.
void AbrirEditor(frmHarina& w);

QString Celda(QDialog& d, const char* campo, int cota);
