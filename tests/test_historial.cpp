// The history window at the real window, driven by keys: F7 on a cell shows
// that analysis's trail newest first, filtered, copied and verified; F7 on
// the date field shows the day's, deleted analyses included, and Restaurar
// brings a deleted analysis back with every value it had. The rows, the
// title and the count read as the sheet does: captions, actions in words,
// dates dd/MM/yyyy, numbers with the operator's separator. Runs on SQLite
// and on PostgreSQL.

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include "session/estado_sesion.h"
#include "sheet/grilla.h"
#include "sheet/historial.h"
#include "sheet/modelo_historial.h"
#include "soporte/columnas_prueba.h"
#include "soporte/planilla_prueba.h"
#include "soporte/ventana_prueba.h"

namespace {

// The window F7 opened, active.
Historial* Abierta(frmHarina& w) {
  Historial* h = w.findChild<Historial*>();
  if (!h) return nullptr;
  // The offscreen platform hands activation back to the window of the last
  // key event; a window manager gives it to the new window.
  QCoreApplication::processEvents();
  h->activateWindow();
  if (!QTest::qWaitForWindowActive(h)) return nullptr;
  QCoreApplication::processEvents();
  return h;
}

// The rows the window lists, each "accion|campo|antes|despues".
QStringList Listadas(Historial& h) {
  const QAbstractItemModel* modelo = h.findChild<QTableView*>("lista")->model();
  QStringList filas;
  for (int f = 0; f < modelo->rowCount(); ++f) {
    QStringList celdas;
    for (const int c : {3, 5, 6, 7}) celdas << modelo->index(f, c).data().toString();
    filas << celdas.join('|');
  }
  return filas;
}

// The count under the list.
QString Cuenta(Historial& h) { return h.findChild<QLabel*>("resultado")->text(); }

int FilasListadas(Historial& h) { return h.findChild<QTableView*>("lista")->model()->rowCount(); }

// Every value of an analysis but its key and its modification moment.
QStringList Valores(EntornoPrueba& e, qint64 id) {
  QSqlQuery consulta(e.Otra());
  consulta.exec(QStringLiteral("SELECT * FROM v_mv_zentalia WHERE ID = %1").arg(id));
  QStringList valores;
  if (!consulta.next()) return {"<sin fila>"};
  const QSqlRecord registro = consulta.record();
  for (int i = 0; i < registro.count(); ++i) {
    const QString nombre = registro.fieldName(i).toLower();
    if (nombre == "id" || nombre == "fecha_modificacion") continue;
    valores << nombre + '=' + Normalizado(consulta.value(i));
  }
  return valores;
}

// The grid row of the analysis with key id; -1 when the day shows none.
int FilaDe(frmHarina& w, qint64 id) {
  for (int f = GrillaDe(w)->FixedRows(); f < GrillaDe(w)->Rows(); ++f)
    if (GrillaDe(w)->TextMatrix(f, 0) == QString::number(id)) return f;
  return -1;
}

}  // namespace

class PruebaHistorial : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
  void valoresComoLaPlanilla_data();
  void valoresComoLaPlanilla();
  void horaYTipo_data();
  void horaYTipo();
  void desdeLaCelda();
  void analisisSinClave();
  void restaurarDesdeElDia_data();
  void restaurarDesdeElDia();
};

void PruebaHistorial::valoresComoLaPlanilla_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("guardado");
  QTest::addColumn<QString>("separador");
  QTest::addColumn<QString>("mostrado");
  QTest::newRow("numero coma") << "HUMEDAD"
                               << "14.3"
                               << ","
                               << "14,3";
  QTest::newRow("numero punto") << "HUMEDAD"
                                << "14.3"
                                << "."
                                << "14.3";
  QTest::newRow("numero negativo") << "CONTROLPESAJE"
                                   << "-0.25"
                                   << ","
                                   << "-0,25";
  QTest::newRow("entero") << "FALLINGNUMBER"
                          << "312"
                          << ","
                          << "312";
  QTest::newRow("numero todo") << "CENIZAS"
                               << "0.48812"
                               << ","
                               << "0,48812";
  QTest::newRow("dia") << "Fecha"
                       << "2026-12-11 00:00:00"
                       << ","
                       << "11/12/2026";
  QTest::newRow("dia solo") << "Fecha"
                            << "2026-12-11"
                            << ","
                            << "11/12/2026";
  QTest::newRow("momento") << "fecha_alta"
                           << "2004-03-15 07:05:00"
                           << ","
                           << "15/03/2004 07:05:00";
  QTest::newRow("momento T") << "fecha_modificacion"
                             << "2004-03-15T07:05:09.123"
                             << ","
                             << "15/03/2004 07:05:09";
  QTest::newRow("no es momento") << "fecha_alta"
                                 << "000"
                                 << ","
                                 << "000";
  QTest::newRow("hora") << "HORARIO"
                        << "08:30:00"
                        << ","
                        << "08:30:00";
  QTest::newRow("texto con punto") << "OBSERVACIONES"
                                   << "1.5"
                                   << ","
                                   << "1.5";
  QTest::newRow("campo ajeno") << "maximo"
                               << "15.0"
                               << ","
                               << "15.0";
}

// The trail's texts as the sheet shows them; the trail itself keeps its own.
void PruebaHistorial::valoresComoLaPlanilla() {
  QFETCH(QString, campo);
  QFETCH(QString, guardado);
  QFETCH(QString, separador);
  QFETCH(QString, mostrado);
  QCOMPARE(vista_historial::Valor(campo, guardado, separador), mostrado);
}

void PruebaHistorial::horaYTipo_data() {
  QTest::addColumn<QString>("horario");
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("mostrado");
  QTest::newRow("los dos") << "06:00:00"
                           << "0000"
                           << "06:00:00 · 0000";
  QTest::newRow("sin tipo") << "06:00:00"
                            << ""
                            << "06:00:00";
  QTest::newRow("sin hora") << ""
                            << " 0000 "
                            << "0000";
  QTest::newRow("ninguno") << " "
                           << ""
                           << "sin hora ni tipo";
}

// An analysis among those of its day, as the operator tells it apart.
void PruebaHistorial::horaYTipo() {
  QFETCH(QString, horario);
  QFETCH(QString, tipo);
  QFETCH(QString, mostrado);
  QCOMPARE(vista_historial::HoraYTipo(horario, tipo), mostrado);
}

// Who changed this moisture, when, and from what: two keys from the cell.
void PruebaHistorial::desdeLaCelda() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  frmHarina& w = v.ventana;
  Sembrar(e, "06:00:00", "tipo_harina, HUMEDAD='0000', 15");
  Sembrar(e, "07:00:00", "HUMEDAD=13");
  CargarDia(w, kDia);
  IrA(w, 2, kHumedad);
  Teclear("14,3");
  Tecla(Qt::Key_Return);
  IrA(w, 2, kHumedad);
  Teclear("14,1");
  Tecla(Qt::Key_Return);
  IrA(w, 3, kHumedad);
  Teclear("12");
  Tecla(Qt::Key_Return);

  IrA(w, 2, kHumedad);
  Tecla(Qt::Key_F7);
  QPointer<Historial> h = Abierta(w);
  QVERIFY(h);
  // The analysis as the operator knows it, not by its key.
  QCOMPARE(h->windowTitle(), "Historial del análisis del " + kDia + " 06:00:00 · 0000");
  QCOMPARE(Listadas(*h),
           QStringList({"Modificación|HUMEDAD|14,3|14,1", "Modificación|HUMEDAD|15|14,3"}));
  QCOMPARE(Cuenta(*h), QStringLiteral("2 cambios registrados."));
  QVERIFY(h->findChild<QLineEdit*>("filtro")->hasFocus());

  Tecla(Qt::Key_C, Qt::ControlModifier);
  const QStringList lineas = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lineas.size(), 3);
  QCOMPARE(lineas[0],
           QStringLiteral("Momento\tEstación\tOperador\tAcción\tColumna\tAntes\tDespués"));
  QVERIFY2(lineas[1].endsWith("\t" + gUsuarioLogeado + "\tModificación\tHUMEDAD\t14,3\t14,1"),
           qPrintable(lineas[1]));
  QVERIFY2(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\t")
               .match(lineas[1])
               .hasMatch(),
           qPrintable(lineas[1]));

  // The filter keeps the rows holding, in any column, its text as shown.
  // The moment shows no comma, so "14,1" is found in a value only.
  Teclear("14,1");
  QCOMPARE(Listadas(*h), QStringList{"Modificación|HUMEDAD|14,3|14,1"});
  QCOMPARE(Cuenta(*h), QStringLiteral("1 de 2 cambios registrados."));
  Tecla(Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text().count('\n'), 2);

  // No head typed: the chain and the anchor file's anchors alone.
  e.operador().textos.enqueue(QString());
  Tecla(Qt::Key_V, Qt::AltModifier);
  const QStringList avisos = Avisos(e.operador(), "avisar");
  QCOMPARE(avisos.size(), 1);
  QVERIFY2(avisos.first().contains("íntegro: 3 filas"), qPrintable(avisos.first()));

  Tecla(Qt::Key_Escape);
  QTRY_VERIFY(h.isNull());
  // The sheet is as it was, the cursor where it was.
  QCOMPARE(GrillaDe(w)->Row(), 2);
  QCOMPARE(GrillaDe(w)->Col(), kHumedad);
}

void PruebaHistorial::restaurarDesdeElDia_data() {
  QTest::addColumn<bool>("cargada");
  QTest::newRow("fecha tecleada") << false;
  QTest::newRow("dia cargado") << true;
}

// A deletion by mistake, undone from the day's history: the analysis comes
// back under a new key with every value it had.
void PruebaHistorial::restaurarDesdeElDia() {
  QFETCH(bool, cargada);
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  frmHarina& w = v.ventana;
  const qint64 queda = Sembrar(e, "06:00:00", "HUMEDAD=15");
  const qint64 borrada =
      Sembrar(e, "07:00:00",
              "tipo_harina, HUMEDO, SECO, CARACT, FALLINGNUMBER, HUMEDAD, CENIZAS, COLOR, "
              "CONTROLPESAJE, OBSERVACIONES, fecha_alta='000', 27.5, 9.25, 'Tenaz', 312, 14.7, "
              "0.488, 'Blanco', 25.1, 'Silo 3, d''Ambrosio', '2004-03-15 07:05:00'");
  const QStringList antes = Valores(e, borrada);
  CargarDia(w, kDia);
  e.operador().confirmaciones.enqueue(true);
  IrA(w, 3, kTipoHarina);
  Tecla(Qt::Key_Delete);
  QCOMPARE(Claves(e), QList<qint64>{queda});

  if (cargada) {
    // The date field is closed while the day is loaded: F7 from a cell, then
    // F7 again for the whole day.
    IrA(w, 2, kTipoHarina);
    Tecla(Qt::Key_F7);
    Historial* deLaFila = Abierta(w);
    QVERIFY(deLaFila);
    // A flour type not written is left out of the title.
    QCOMPARE(deLaFila->windowTitle(), "Historial del análisis del " + kDia + " 06:00:00");
    QCOMPARE(Cuenta(*deLaFila), QStringLiteral("No hay cambios registrados."));
  } else {
    Tecla(Qt::Key_F8);
    QLineEdit* fecha = CampoDe(w, 0);
    QVERIFY(fecha->hasFocus());
    fecha->selectAll();
    Teclear(kDia);
  }
  Tecla(Qt::Key_F7);
  QPointer<Historial> h = Abierta(w);
  QVERIFY(h);
  QCOMPARE(h->windowTitle(), "Historial del día " + kDia);
  const QStringList listadas = Listadas(*h);
  QCOMPARE(listadas.filter(QRegularExpression("^Baja\\|")).size(), antes.size());
  // The count is of the rows listed, whichever way the day's history came.
  QCOMPARE(Cuenta(*h), QStringLiteral("%1 cambios registrados.").arg(listadas.size()));
  QCOMPARE(FilasListadas(*h), listadas.size());
  for (const char* fila :
       {"Baja|OBSERVACIONES|Silo 3, d'Ambrosio|", "Baja|TIPO DE HARINA|000|",
        "Baja|GLUTEN HÚMEDO|27,5|", "Baja|CENIZAS|0,488|", "Baja|FALLING NUMBER|312|",
        "Baja|FECHA|15/03/2004|", "Baja|FECHA DE ALTA|15/03/2004 07:05:00|",
        "Baja|HORARIO|07:00:00|", "Baja|RESPONSABLE|lab|"})
    QVERIFY2(listadas.contains(QString::fromUtf8(fila)), qPrintable(listadas.join('\n')));

  // Down into the list: its first row is the newest, of the deletion.
  Tecla(Qt::Key_Down);
  Tecla(Qt::Key_R, Qt::AltModifier);
  const QList<qint64> claves = Claves(e);
  QCOMPARE(claves.size(), 2);
  const qint64 nueva = claves.constLast();
  QVERIFY(nueva != borrada);
  QCOMPARE(Valores(e, nueva), antes);
  QVERIFY(Listadas(*h).contains(
      QStringLiteral("Restauración|NÚMERO DE ANÁLISIS|%1|%2").arg(borrada).arg(nueva)));
  // Once is enough: Restaurar on the same deletion again (its oldest row,
  // at the end) is refused and adds nothing.
  QTableView* lista = h->findChild<QTableView*>("lista");
  QTest::keyClick(lista, Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(lista->currentIndex().row(), lista->model()->rowCount() - 1);
  QVERIFY(Listadas(*h).constLast().startsWith("Baja|"));
  QTest::keyClick(lista, Qt::Key_R, Qt::AltModifier);
  QCOMPARE(Claves(e).size(), 2);
  const QStringList avisos = Avisos(e.operador(), "avisar");
  QVERIFY2(!avisos.isEmpty() && avisos.constLast().contains("El análisis del " + kDia +
                                                            " 07:00:00 · 000 ya fue restaurado"),
           qPrintable(avisos.join('\n')));
  Tecla(Qt::Key_Escape);
  QTRY_VERIFY(h.isNull());
  if (cargada) {
    QCOMPARE(GrillaDe(w)->Rows(), 4);
    QCOMPARE(GrillaDe(w)->TextMatrix(3, 0), QString::number(nueva));
    QCOMPARE(GrillaDe(w)->TextMatrix(3, kObservaciones), QStringLiteral("Silo 3, d'Ambrosio"));
  }
}

// The day's history names each analysis by its time and flour type, whether
// it still exists (as it is now) or was deleted (as its deletion recorded
// it); the copy, the filter and Restaurar's messages read the same, and
// Restaurar still finds the deleted analysis by its key.
void PruebaHistorial::analisisSinClave() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  frmHarina& w = v.ventana;
  const qint64 conTodo = Sembrar(e, "06:00:00", "tipo_harina, HUMEDAD='0000', 15");
  const qint64 sinNada = Sembrar(e, "", "HUMEDAD=13");
  const qint64 borrada = Sembrar(e, "07:00:00", "tipo_harina, HUMEDAD='000', 14");
  const qint64 sinTipo = Sembrar(e, "08:00:00", "HUMEDAD=12");
  CargarDia(w, kDia);
  for (const qint64 id : {conTodo, sinNada}) {
    const int fila = FilaDe(w, id);
    QVERIFY(fila > 0);
    IrA(w, fila, kHumedad);
    Teclear("14,5");
    Tecla(Qt::Key_Return);
  }
  for (const qint64 id : {borrada, sinTipo}) {
    const int fila = FilaDe(w, id);
    QVERIFY(fila > 0);
    e.operador().confirmaciones.enqueue(true);
    IrA(w, fila, kTipoHarina);
    Tecla(Qt::Key_Delete);
  }
  QCOMPARE(Claves(e), (QList<qint64>{conTodo, sinNada}));

  Tecla(Qt::Key_F8);
  QLineEdit* fecha = CampoDe(w, 0);
  QVERIFY(fecha->hasFocus());
  fecha->selectAll();
  Teclear(kDia);
  Tecla(Qt::Key_F7);
  QPointer<Historial> h = Abierta(w);
  QVERIFY(h);
  const QHash<qint64, QString> nombres{{conTodo, QStringLiteral("06:00:00 · 0000")},
                                       {sinNada, QStringLiteral("sin hora ni tipo")},
                                       {borrada, QStringLiteral("07:00:00 · 000")},
                                       {sinTipo, QStringLiteral("08:00:00")}};
  // The key of each row is the model's alone.
  const ModeloHistorial* modelo = h->findChild<ModeloHistorial*>();
  QVERIFY(modelo);
  QSet<qint64> nombradas;
  int deLaBorrada = 0;
  for (int f = 0; f < modelo->rowCount(); ++f) {
    const qint64 id = modelo->FilaEn(f).asiento.idFila;
    nombradas.insert(id);
    if (id == borrada) ++deLaBorrada;
    QCOMPARE(modelo->index(f, ModeloHistorial::kAnalisis).data().toString(), nombres.value(id));
  }
  QCOMPARE(nombradas, QSet<qint64>({conTodo, sinNada, borrada, sinTipo}));

  // Copied as shown.
  Tecla(Qt::Key_C, Qt::ControlModifier);
  const QStringList lineas = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lineas.size(), modelo->rowCount() + 1);
  QCOMPARE(lineas[0].section('\t', 4, 4), QStringLiteral("Análisis"));
  QSet<QString> copiadas;
  for (const QString& linea : lineas.mid(1)) copiadas.insert(linea.section('\t', 4, 4));
  QCOMPARE(copiadas, QSet<QString>(nombres.cbegin(), nombres.cend()));

  // Filtered by the text shown.
  Teclear("sin hora ni tipo");
  QCOMPARE(Listadas(*h), QStringList{"Modificación|HUMEDAD|13|14,5"});
  QLineEdit* caja = h->findChild<QLineEdit*>("filtro");
  caja->selectAll();
  Teclear("07:00:00 · 000");
  const QStringList listadas = Listadas(*h);
  QCOMPARE(listadas.size(), deLaBorrada);
  QCOMPARE(listadas.filter(QRegularExpression("^Baja\\|")).size(), deLaBorrada);
  QVERIFY2(listadas.contains("Baja|HORARIO|07:00:00|"), qPrintable(listadas.join('\n')));

  // Restored from the filtered list, and named so.
  Tecla(Qt::Key_Down);
  Tecla(Qt::Key_R, Qt::AltModifier);
  const QList<qint64> claves = Claves(e);
  QCOMPARE(claves.size(), 3);
  const qint64 nueva = claves.constLast();
  QCOMPARE(Cuenta(*h), "Se restauró el análisis del " + kDia + " 07:00:00 · 000.");
  // The analysis given back is named as it is now, from the table.
  int restauradas = 0;
  for (int f = 0; f < modelo->rowCount(); ++f) {
    if (modelo->FilaEn(f).asiento.idFila != nueva) continue;
    ++restauradas;
    QCOMPARE(modelo->index(f, ModeloHistorial::kAnalisis).data().toString(),
             QStringLiteral("07:00:00 · 000"));
  }
  QVERIFY(restauradas > 0);
  QCOMPARE(Listadas(*h).size(), deLaBorrada + restauradas);

  // The deletion again, from its oldest row: refused, by the same name.
  QTableView* lista = h->findChild<QTableView*>("lista");
  QTest::keyClick(lista, Qt::Key_End, Qt::ControlModifier);
  QVERIFY(Listadas(*h).constLast().startsWith("Baja|"));
  QTest::keyClick(lista, Qt::Key_R, Qt::AltModifier);
  QCOMPARE(Claves(e).size(), 3);
  const QStringList avisos = Avisos(e.operador(), "avisar");
  QVERIFY2(!avisos.isEmpty() && avisos.constLast().contains("El análisis del " + kDia +
                                                            " 07:00:00 · 000 ya fue restaurado"),
           qPrintable(avisos.join('\n')));
  Tecla(Qt::Key_Escape);
  QTRY_VERIFY(h.isNull());
}

QTEST_MAIN(PruebaHistorial)
#include "test_historial.moc"
