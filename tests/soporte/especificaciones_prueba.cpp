/*
 * Helpers for the limits editor's tests, in two kinds. The key-driven steps move focus and type
 * into the dialog's children, which they find by object name. The reading helpers query ta_limites
 * and ta_auditoria through the test's separate connection e.Otra() and join each row with "|", so
 * a test compares plain strings. FilaDe gives IrACota and Celda a field's row as its index in
 * ColumnasConLimites().
 */
#include "soporte/especificaciones_prueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include "analisis/especificacion.h"
#include "soporte/planilla_prueba.h"
#include "soporte/ventana_prueba.h"

namespace {

// vigente_desde as yyyy-MM-dd: a date on PostgreSQL, its text on SQLite.
QString Dia(const QVariant& dia) {
  // A QDate is formatted as ISO text. Any other value keeps only its first ten characters, so a
  // timestamp text loses its time part.
  return dia.typeId() == QMetaType::QDate ? dia.toDate().toString(Qt::ISODate)
                                          : dia.toString().left(10);
}

}  // namespace

// Linear search that returns -1 when the field is not among the columns. IrACota rejects -1 with
// QVERIFY; Celda passes it on to item().
int FilaDe(const char* campo) {
  const QList<const ColumnaAnalisis*> columnas = ColumnasConLimites();
  for (int fila = 0; fila < columnas.size(); ++fila)
    if (columnas[fila]->campo == QLatin1String(campo)) return fila;
  return -1;
}

QStringList Registro(EntornoPrueba& e, qint64& visto) {
  QSqlQuery consulta(e.Otra());
  // visto works as a cursor: only audit rows with an ID above it are read, oldest first.
  consulta.exec(QStringLiteral("SELECT ID, campo, valor_anterior, valor_nuevo, operador, tabla "
                               "FROM ta_auditoria WHERE accion = 'especificacion' AND ID > %1 "
                               "ORDER BY ID")
                    .arg(visto));
  QStringList filas;
  while (consulta.next()) {
    // The rows come ordered by ID, so after the loop visto holds the highest ID read. With no new
    // rows, visto keeps its old value.
    visto = consulta.value(0).toLongLong();
    filas << QStringList{consulta.value(1).toString(), consulta.value(2).toString(),
                         consulta.value(3).toString(), consulta.value(4).toString(),
                         consulta.value(5).toString()}
                 .join(QLatin1Char('|'));
  }
  return filas;
}

QStringList FilasDeLimites(EntornoPrueba& e) {
  QSqlQuery consulta(e.Otra());
  consulta.exec(QStringLiteral(
      "SELECT tipo_harina, campo, minimo, maximo, aviso_minimo, aviso_maximo, vigente_desde "
      "FROM ta_limites ORDER BY tipo_harina, campo, vigente_desde"));
  QStringList filas;
  while (consulta.next()) {
    QStringList fila;
    // The six bound and key columns go through Normalizado, so numbers read the same on either
    // engine and a missing bound reads "NULL".
    for (int c = 0; c < 6; ++c) fila << Normalizado(consulta.value(c));
    fila << Dia(consulta.value(6));
    filas << fila.join(QLatin1Char('|'));
  }
  return filas;
}

QStringList ClavesDeLimites(EntornoPrueba& e) {
  QSqlQuery consulta(e.Otra());
  consulta.exec(
      QStringLiteral("SELECT ID, tipo_harina, campo, vigente_desde FROM ta_limites "
                     "ORDER BY ID"));
  QStringList filas;
  while (consulta.next()) {
    filas << QStringList{consulta.value(0).toString(), consulta.value(1).toString(),
                         consulta.value(2).toString(), Dia(consulta.value(3))}
                 .join(QLatin1Char('|'));
  }
  return filas;
}

void Limitar(EntornoPrueba& e, const QString& valores) {
  // valores is appended as it is after VALUES, so it may hold several parenthesised tuples
  // separated by commas.
  e.Ejecutar(QStringLiteral("INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, "
                            "aviso_minimo, aviso_maximo, vigente_desde) VALUES ") +
             valores);
}

// Dereferences findChild's result, so the dialog must contain a QTableWidget named "Limites".
QTableWidget& Cotas(QDialog& d) { return *d.findChild<QTableWidget*>(QStringLiteral("Limites")); }

void ElegirTipo(QDialog& d, const QString& tipo) {
  auto* tipos = d.findChild<QComboBox*>(QStringLiteral("TipoHarina"));
  tipos->setFocus();
  // Home puts the list on its first entry, so the Down presses count from the top.
  Tecla(Qt::Key_Home);
  // Presses Down at most count() times and stops as soon as the text matches. The QCOMPARE fails
  // when the type is not in the list.
  for (int i = 0; i < tipos->count() && tipos->currentText() != tipo; ++i) Tecla(Qt::Key_Down);
  QCOMPARE(tipos->currentText(), tipo);
}

void IrACota(QDialog& d, const char* campo, int cota) {
  QTableWidget& tabla = Cotas(d);
  tabla.setFocus();
  // Ctrl+Home puts the cursor in the top-left cell, so the moves that follow are absolute. For
  // example, fila 2 and cota 1 take two Downs and one Right and land on row 2, column 1.
  Tecla(Qt::Key_Home, Qt::ControlModifier);
  const int fila = FilaDe(campo);
  QVERIFY(fila >= 0);
  for (int i = 0; i < fila; ++i) Tecla(Qt::Key_Down);
  for (int i = 0; i < cota; ++i) Tecla(Qt::Key_Right);
  QCOMPARE(tabla.currentRow(), fila);
  QCOMPARE(tabla.currentColumn(), cota);
}

void Escribir(const QString& texto) {
  Teclear(texto);
  Tecla(Qt::Key_Tab);
}

void EscribirVigente(QDialog& d, const QString& dia) {
  auto* vigente = d.findChild<QLineEdit*>(QStringLiteral("VigenteDesde"));
  vigente->setFocus();
  // Selecting everything first makes the typed date replace the whole contents.
  vigente->selectAll();
  Teclear(dia);
}

void Guardar() { Tecla(Qt::Key_G, Qt::ControlModifier); }

void AbrirEditor(frmHarina& w) {
  Tecla(Qt::Key_F9);
  // Returns once the sheet window is active again.
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

QString Celda(QDialog& d, const char* campo, int cota) {
  const QTableWidgetItem* celda = Cotas(d).item(FilaDe(campo), cota);
  // A null item, from an empty cell or a row of -1, gives an empty string.
  return celda ? celda->text() : QString();
}
