// What a save of the limits editor does to the rows already there, at the
// real window on both engines, driven by keys: a date before today asks
// first, naming how many analyses of that flour type would be judged again,
// and No saves nothing; a save of a date that already has rows changes them
// in place, keeping their keys, so saving the same thing again changes
// nothing, and every row of the trail names a limit that exists or one whose
// removal it records. Enter never saves, wherever the focus is.

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <functional>

#include "services/auditoria.h"
#include "session/estado_sesion.h"
#include "soporte/entorno_prueba.h"
#include "soporte/especificaciones_prueba.h"
#include "soporte/planilla_prueba.h"
#include "soporte/ventana_prueba.h"

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// The values of the first column of a query on the test's connection.
QStringList Columna(EntornoPrueba& e, const QString& sql) {
  QSqlQuery consulta(e.Otra());
  if (!consulta.exec(sql)) return {QStringLiteral("<falló>")};
  QStringList valores;
  while (consulta.next()) valores << consulta.value(0).toString();
  return valores;
}

}  // namespace

class PruebaGuardadoLimites : public QObject {
  Q_OBJECT

 private slots:
  void fechaPasadaPreguntaAntes();
  void mismaFechaCambiaEnSuLugar();
  void enterNuncaGuarda_data();
  void enterNuncaGuarda();
};

void PruebaGuardadoLimites::fechaPasadaPreguntaAntes() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  Limitar(e, QStringLiteral("('Integral', 'HUMEDAD', NULL, 15.0, NULL, NULL, '2004-01-01')"));
  // From the 10th on, three of the type however it was typed; not the day
  // before, nor another type, nor one whose name only begins alike.
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='Integral'"), QStringLiteral("2004-03-09"));
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='Integral'"), QStringLiteral("2004-03-10"));
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina=' INTEGRAL '"), QStringLiteral("2004-03-15"));
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='integral'"), QStringLiteral("2004-04-01"));
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='0000'"), QStringLiteral("2004-03-15"));
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='Integral fina'"),
          QStringLiteral("2004-03-15"));
  const QStringList antes = FilasDeLimites(e);
  qint64 visto = 0;
  bool abiertoTrasNo = false, abiertoTrasSi = true;
  QString vigenteTrasNo;
  QStringList filasTrasNo, registroTrasNo;
  e.operador().consultas.enqueue([&](QDialog& d) {
    ElegirTipo(d, QStringLiteral("Integral"));
    IrACota(d, "HUMEDAD", 1);
    Escribir(QStringLiteral("14,5"));
    EscribirVigente(d, QStringLiteral("10/03/2004"));
    e.operador().confirmaciones.enqueue(false);
    Guardar();
    // No: nothing written, the editor open with what was typed.
    abiertoTrasNo = d.isVisible();
    vigenteTrasNo = Celda(d, "HUMEDAD", 1);
    filasTrasNo = FilasDeLimites(e);
    registroTrasNo = Registro(e, visto);
    e.operador().confirmaciones.enqueue(true);
    Guardar();
    abiertoTrasSi = d.isVisible();
  });
  AbrirEditor(v.ventana);
  const QString pregunta = QStringLiteral(
      "Especificaciones: Se juzgarán de nuevo 3 análisis desde el 10/03/2004\n¿Guardar los "
      "límites con esa fecha?");
  QCOMPARE(Avisos(e.operador(), QStringLiteral("confirmar")), QStringList({pregunta, pregunta}));
  QVERIFY(e.operador().preguntas.constLast().noPorDefecto);
  QVERIFY(abiertoTrasNo);
  QCOMPARE(vigenteTrasNo, QStringLiteral("14,5"));
  QCOMPARE(filasTrasNo, antes);
  QCOMPARE(registroTrasNo, QStringList());
  QVERIFY(!abiertoTrasSi);
  QCOMPARE(FilasDeLimites(e),
           QStringList({QStringLiteral("Integral|HUMEDAD|NULL|15|NULL|NULL|2004-01-01"),
                        QStringLiteral("Integral|HUMEDAD|NULL|14.5|NULL|NULL|2004-03-10")}));
  // The trail says from when the new bound holds.
  QCOMPARE(Registro(e, visto), QStringList({"Integral HUMEDAD maximo 2004-03-10|15|14.5|" +
                                            auditoria::Firmante(gUsuarioLogeado) + "|ta_limites"}));

  // As of today nothing already judged is judged again: nothing is asked.
  e.operador().consultas.enqueue([&](QDialog& d) {
    ElegirTipo(d, QStringLiteral("Integral"));
    IrACota(d, "HUMEDAD", 1);
    Escribir(QStringLiteral("14"));
    Guardar();
  });
  AbrirEditor(v.ventana);
  QCOMPARE(Avisos(e.operador(), QStringLiteral("confirmar")).size(), 2);
  QCOMPARE(FilasDeLimites(e).size(), 3);
  QCOMPARE(e.operador().sinGuion, 0);
}

void PruebaGuardadoLimites::enterNuncaGuarda_data() {
  QTest::addColumn<std::function<void()>>("llevarFoco");
  QTest::addColumn<QString>("conFoco");  // the control's object name
  QTest::newRow("Alt+T: la lista de tipos")
      << std::function<void()>([] { Tecla(Qt::Key_T, Qt::AltModifier); }) << "TipoHarina";
  QTest::newRow("Alt+V: vigente desde")
      << std::function<void()>([] { Tecla(Qt::Key_V, Qt::AltModifier); }) << "VigenteDesde";
  QTest::newRow("Tab hasta el botón Guardar") << std::function<void()>([] {
    Tecla(Qt::Key_V, Qt::AltModifier);
    Tecla(Qt::Key_Tab);
  }) << "Guardar";
  // A cell typed and confirmed with Enter; Enter again on the next cell.
  QTest::newRow("la tabla") << std::function<void()>([] {
    Teclear(QStringLiteral("13"));
    Tecla(Qt::Key_Return);
  }) << "Limites";
}

void PruebaGuardadoLimites::enterNuncaGuarda() {
  QFETCH(std::function<void()>, llevarFoco);
  QFETCH(QString, conFoco);
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  Limitar(e, QStringLiteral("('Integral', 'HUMEDAD', NULL, 15.0, NULL, NULL, '2004-01-01')"));
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='Integral'"), QStringLiteral("2004-03-09"));
  const QStringList antes = FilasDeLimites(e);
  QString foco;
  bool abierto = false;
  QStringList filas;
  bool cerradoConEsc = false;
  e.operador().consultas.enqueue([&](QDialog& d) {
    ElegirTipo(d, QStringLiteral("Integral"));
    IrACota(d, "HUMEDAD", 1);
    Escribir(QStringLiteral("14,5"));
    llevarFoco();
    foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Enter, Qt::KeypadModifier);
    abierto = d.isVisible();
    filas = FilasDeLimites(e);
    // Esc asks before dropping what was typed; Yes closes without saving.
    e.operador().confirmaciones.enqueue(true);
    Tecla(Qt::Key_Escape);
    cerradoConEsc = !d.isVisible();
  });
  AbrirEditor(v.ventana);
  QCOMPARE(foco, conFoco);
  QVERIFY(abierto);
  QCOMPARE(filas, antes);
  QVERIFY(cerradoConEsc);
  QCOMPARE(FilasDeLimites(e), antes);
  QCOMPARE(Avisos(e.operador(), QStringLiteral("confirmar")).size(), 1);
  QCOMPARE(e.operador().sinGuion, 0);
}

void PruebaGuardadoLimites::mismaFechaCambiaEnSuLugar() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='0000'"));
  qint64 visto = 0;
  // Every save as of the 1st of February (asked, and answered Yes).
  const auto guardar = [&](const std::function<void(QDialog&)>& teclas) {
    e.operador().consultas.enqueue([&, teclas](QDialog& d) {
      ElegirTipo(d, QStringLiteral("0000"));
      teclas(d);
      EscribirVigente(d, QStringLiteral("01/02/2004"));
      e.operador().confirmaciones.enqueue(true);
      Guardar();
      QVERIFY(!d.isVisible());
    });
    AbrirEditor(v.ventana);
  };
  guardar([](QDialog& d) {
    IrACota(d, "HUMEDAD", 1);
    Escribir(QStringLiteral("15,0"));
    Tecla(Qt::Key_Right);
    Escribir(QStringLiteral("14,5"));
    IrACota(d, "FALLINGNUMBER", 0);
    Escribir(QStringLiteral("250"));
    Escribir(QStringLiteral("400"));
    Escribir(QStringLiteral("280"));
    IrACota(d, "CENIZAS", 1);
    Escribir(QStringLiteral("0,5"));
  });
  const QStringList primeras = ClavesDeLimites(e);
  QCOMPARE(primeras.size(), 3);
  QCOMPARE(Registro(e, visto).size(), 6);

  // The same again, twice: the same rows under the same keys, nothing
  // recorded.
  for (int vez = 0; vez < 2; ++vez) {
    guardar([](QDialog&) {});
    QCOMPARE(ClavesDeLimites(e), primeras);
    QCOMPARE(Registro(e, visto), QStringList());
  }

  // A bound changed, a column emptied, a new column.
  guardar([](QDialog& d) {
    IrACota(d, "HUMEDAD", 1);
    Escribir(QStringLiteral("15,2"));
    IrACota(d, "FALLINGNUMBER", 0);
    for (int i = 0; i < 3; ++i) {
      Tecla(Qt::Key_Delete);
      Tecla(Qt::Key_Right);
    }
    IrACota(d, "CONTROLPESAJE", 1);
    Escribir(QStringLiteral("26"));
  });
  QCOMPARE(FilasDeLimites(e),
           QStringList({QStringLiteral("0000|CENIZAS|NULL|0.5|NULL|NULL|2004-02-01"),
                        QStringLiteral("0000|CONTROLPESAJE|NULL|26|NULL|NULL|2004-02-01"),
                        QStringLiteral("0000|HUMEDAD|NULL|15.2|NULL|14.5|2004-02-01")}));
  // The changed row and the untouched one keep their keys; only the new
  // column has a new one.
  QStringList quedan = primeras;
  QString quitada;
  for (const QString& fila : primeras)
    if (fila.contains(QStringLiteral("|FALLINGNUMBER|"))) quitada = fila.section('|', 0, 0);
  quedan.removeIf(
      [](const QString& fila) { return fila.contains(QStringLiteral("|FALLINGNUMBER|")); });
  const QStringList despues = ClavesDeLimites(e);
  QCOMPARE(despues.size(), 3);
  QCOMPARE(despues.mid(0, 2), quedan);
  QVERIFY2(despues[2].endsWith(QStringLiteral("|0000|CONTROLPESAJE|2004-02-01")),
           qPrintable(despues[2]));
  const QString quien = auditoria::Firmante(gUsuarioLogeado);
  QCOMPARE(Registro(e, visto),
           QStringList({"0000 CONTROLPESAJE maximo 2004-02-01||26|" + quien + "|ta_limites",
                        "0000 FALLINGNUMBER minimo 2004-02-01|250||" + quien + "|ta_limites",
                        "0000 FALLINGNUMBER maximo 2004-02-01|400||" + quien + "|ta_limites",
                        "0000 FALLINGNUMBER aviso_minimo 2004-02-01|280||" + quien + "|ta_limites",
                        "0000 FALLINGNUMBER vigente_desde|2004-02-01||" + quien + "|ta_limites",
                        "0000 HUMEDAD maximo 2004-02-01|15|15.2|" + quien + "|ta_limites"}));

  // Every row of the trail names a limit that exists, or one whose removal
  // it records: the falling number's, removed by the last save.
  QCOMPARE(Columna(e, QStringLiteral("SELECT DISTINCT id_fila FROM ta_auditoria WHERE tabla = "
                                     "'ta_limites' AND id_fila NOT IN (SELECT ID FROM ta_limites) "
                                     "ORDER BY id_fila")),
           QStringList{quitada});
  QCOMPARE(Columna(e, QStringLiteral("SELECT campo FROM ta_auditoria WHERE id_fila = %1 AND "
                                     "valor_nuevo = '' AND campo LIKE '%vigente_desde'")
                          .arg(quitada)),
           QStringList{QStringLiteral("0000 FALLINGNUMBER vigente_desde")});
  // The moisture's rows of both saves name the one row that holds it.
  QCOMPARE(Columna(e, QStringLiteral("SELECT DISTINCT id_fila FROM ta_auditoria WHERE campo LIKE "
                                     "'0000 HUMEDAD %'")),
           Columna(e, QStringLiteral("SELECT ID FROM ta_limites WHERE campo = 'HUMEDAD'")));
  QCOMPARE(e.operador().sinGuion, 0);
}

QTEST_MAIN(PruebaGuardadoLimites)
#include "test_guardado_limites.moc"
