// The quality limits: which row judges a value (flour type without case
// or blanks, the latest vigente_desde on or before the analysis's date), the
// verdict and the bound crossed, the row as the operator reads it, and the
// rows read from the database on both engines, and the sheet's cells marked
// at a load and at a store.

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QStatusBar>
#include <QTest>

#include "analisis/lector_limites.h"
#include "analisis/limites.h"
#include "services/lib_datos.h"
#include "sheet/barra_estado.h"
#include "sheet/grilla.h"
#include "soporte/columnas_prueba.h"
#include "soporte/entorno_prueba.h"
#include "soporte/planilla_prueba.h"
#include "soporte/ventana_prueba.h"

// Registers both enums with Qt's meta-type system so that QTest data columns can carry Veredicto
// and Lado through addColumn and QFETCH.
Q_DECLARE_METATYPE(Veredicto)
Q_DECLARE_METATYPE(Lado)

namespace {

// The vigente_desde of every row but the older ash row, and so the date the judging tests expect
// back whenever one of those rows decides; it is also the day the 0.492 ash row takes over from
// the 2020 one.
const QDate kContrato(2026, 1, 1);

// The lab's limits: the ash of 0000 was looser before this year's
// contract; dry gluten of Integral has a minimum only.
QList<Limite> Especificacion() {
  // Each row reads tipo, campo, minimo, maximo, aviso minimo, aviso maximo, vigente desde.
  // describir picks rows by index, so order matters: 1 is moisture, 2 the newer ash row, 3 falling
  // number and 4 Integral. The leading blank in " Integral" and the lowercase "seco" are matched
  // by juzgar rows written as "integral " and "SECO".
  return {
      {QStringLiteral("0000"), QStringLiteral("CENIZAS"), {}, 0.520, {}, {}, QDate(2020, 1, 1)},
      {QStringLiteral("0000"), QStringLiteral("HUMEDAD"), {}, 15.0, {}, 14.5, kContrato},
      {QStringLiteral("0000"), QStringLiteral("CENIZAS"), {}, 0.492, {}, {}, kContrato},
      {QStringLiteral("000"), QStringLiteral("FALLINGNUMBER"), 250, 400, 280, {}, kContrato},
      {QStringLiteral(" Integral"), QStringLiteral("seco"), 8, {}, {}, {}, kContrato},
  };
}

}  // namespace

class PruebaLimites : public QObject {
  Q_OBJECT

 private slots:
  // The operator's decimal separator is the comma.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
  // One row per case, each giving the input, the expected verdict and side, the bound crossed and
  // the vigente_desde of the row that decided.
  void juzgar_data();
  void juzgar();
  void describir_data();
  void describir();
  void marcas();
  void lineaDeLaBarra();
  void leidosDeLaBase();
  void baseSinTablaNoTieneLimites();
  void planillaMarcaAlCargarYAlGuardar();
};

void PruebaLimites::juzgar_data() {
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QDate>("fecha");
  QTest::addColumn<QString>("valor");
  QTest::addColumn<Veredicto>("veredicto");
  QTest::addColumn<Lado>("lado");
  QTest::addColumn<double>("cota");
  QTest::addColumn<QDate>("vigente");  // of the row that judged; invalid for none

  // marzo falls after every row's vigente_desde; antes is the day before kContrato, when only the
  // 2020 ash row is in force.
  const QDate marzo(2026, 3, 2);
  const QDate antes(2025, 12, 31);
  // An invalid QDate, used to say that no row judged the value.
  const QDate nunca;
  // Converts the UTF-8 literals and appends one row in column order. cota is only compared when
  // lado is not Ninguno, so its 0 in those rows is never read.
  const auto fila = [](const char* nombre, const char* tipo, const char* campo, QDate fecha,
                       const char* valor, Veredicto v, Lado l, double cota, QDate vigente) {
    QTest::newRow(nombre) << QString::fromUtf8(tipo) << QString::fromUtf8(campo) << fecha
                          << QString::fromUtf8(valor) << v << l << cota << vigente;
  };
  using V = Veredicto;
  using L = Lado;
  // Moisture of 0000 has máximo 15.0 and aviso máximo 14.5, so 14,2 is below both.
  fila("dentro", "0000", "HUMEDAD", marzo, "14,2", V::Dentro, L::Ninguno, 0, kContrato);
  // A value equal to the warning bound has not crossed it; the warning needs a value strictly
  // above 14.5.
  fila("en la cota de aviso", "0000", "HUMEDAD", marzo, "14,5", V::Dentro, L::Ninguno, 0,
       kContrato);
  // 14,6 is above 14.5 but not above 15.0, so it is a warning, and the bound reported is the
  // warning bound.
  fila("aviso", "0000", "HUMEDAD", marzo, "14,6", V::Aviso, L::Arriba, 14.5, kContrato);
  // The máximo itself is allowed, so 15,0 stays a warning against 14.5 rather than being out.
  fila("en el máximo", "0000", "HUMEDAD", marzo, "15,0", V::Aviso, L::Arriba, 14.5, kContrato);
  // 15,3 crosses the máximo, and the reported bound switches to 15.0.
  fila("fuera", "0000", "HUMEDAD", marzo, "15,3", V::Fuera, L::Arriba, 15.0, kContrato);
  // A dot is read as the decimal separator even under the Spanish default locale, and surrounding
  // blanks are ignored.
  fila("con punto", "0000", "HUMEDAD", marzo, " 15.3 ", V::Fuera, L::Arriba, 15.0, kContrato);
  // None of these four inputs yields a finite number, so no row judges them and the limit stays
  // empty.
  fila("vacío", "0000", "HUMEDAD", marzo, "", V::SinJuicio, L::Ninguno, 0, nunca);
  fila("blancos", "0000", "HUMEDAD", marzo, "   ", V::SinJuicio, L::Ninguno, 0, nunca);
  fila("no es número", "0000", "HUMEDAD", marzo, "n/d", V::SinJuicio, L::Ninguno, 0, nunca);
  fila("no es finito", "0000", "HUMEDAD", marzo, "inf", V::SinJuicio, L::Ninguno, 0, nunca);
  // A flour type with no row at all.
  fila("tipo sin límites", "Especial", "HUMEDAD", marzo, "15,3", V::SinJuicio, L::Ninguno, 0,
       nunca);
  // A field name no row carries.
  fila("columna sin límites", "0000", "HUMEDO", marzo, "40", V::SinJuicio, L::Ninguno, 0, nunca);
  // The type is matched without case or surrounding blanks on either side: "integral " finds "
  // Integral". 7,5 is below the mínimo 8, so it is out, on the low side.
  fila("tipo sin mayúsculas", "integral ", "SECO", marzo, "7,5", V::Fuera, L::Abajo, 8, kContrato);
  // The field name is matched without case as well.
  fila("campo en minúsculas", " 0000", "humedad", marzo, "15,3", V::Fuera, L::Arriba, 15.0,
       kContrato);
  // A row with only a mínimo never judges a value as too high.
  fila("sin máximo", "Integral", "SECO", marzo, "50", V::Dentro, L::Ninguno, 0, kContrato);
  // On 2025-12-31 the moisture row, in force from kContrato, does not apply yet.
  fila("antes de todo límite", "0000", "HUMEDAD", antes, "15,3", V::SinJuicio, L::Ninguno, 0,
       nunca);
  // Only the 2020 ash row, with máximo 0.520, is in force on antes, so 0,500 is within it.
  fila("límite anterior", "0000", "CENIZAS", antes, "0,500", V::Dentro, L::Ninguno, 0,
       QDate(2020, 1, 1));
  // On kContrato both ash rows are in force because the bound is inclusive. The later one, with
  // 0.492, wins, so the same 0,500 is now out.
  fila("límite nuevo el mismo día", "0000", "CENIZAS", kContrato, "0,500", V::Fuera, L::Arriba,
       0.492, kContrato);
  // Equal to the 0.492 máximo, and that row has no warning bound, so the value is within.
  fila("límite nuevo después", "0000", "CENIZAS", marzo, "0,492", V::Dentro, L::Ninguno, 0,
       kContrato);
  // Falling number of 000 is limited to 250..400 with aviso mínimo 280. 240 is below 250.
  fila("bajo el mínimo", "000", "FALLINGNUMBER", marzo, "240", V::Fuera, L::Abajo, 250, kContrato);
  // 270 lies between 250 and 280, so it is a warning on the low side against 280.
  fila("aviso bajo", "000", "FALLINGNUMBER", marzo, "270", V::Aviso, L::Abajo, 280, kContrato);
  // The mínimo is allowed; 250 is still below 280, so it is a warning.
  fila("en el mínimo", "000", "FALLINGNUMBER", marzo, "250", V::Aviso, L::Abajo, 280, kContrato);
  fila("sobre el máximo", "000", "FALLINGNUMBER", marzo, "401", V::Fuera, L::Arriba, 400,
       kContrato);
  // The falling number rows belong to 000 only, so type 0000 gets no verdict.
  fila("otro tipo no juzga", "0000", "FALLINGNUMBER", marzo, "240", V::SinJuicio, L::Ninguno, 0,
       nunca);
}

// Each case is judged twice, once over the full list and once through the rows kept for one day,
// and both must agree.
void PruebaLimites::juzgar() {
  QFETCH(QString, tipo);
  QFETCH(QString, campo);
  QFETCH(QDate, fecha);
  QFETCH(QString, valor);
  QFETCH(Veredicto, veredicto);
  QFETCH(Lado, lado);
  QFETCH(double, cota);
  QFETCH(QDate, vigente);
  // Juzgar receives the whole list and picks the row by type, field and date itself.
  const Juicio juicio = Juzgar(Especificacion(), tipo, campo, fecha, valor);
  QCOMPARE(juicio.veredicto, veredicto);
  QCOMPARE(juicio.lado, lado);
  // cota only means something once a bound was crossed.
  if (lado != Lado::Ninguno) QCOMPARE(juicio.cota, cota);
  // A limit is attached exactly when some row was in force for the value.
  QCOMPARE(juicio.limite.has_value(), vigente.isValid());
  if (juicio.limite) QCOMPARE(juicio.limite->vigenteDesde, vigente);
  // The rows of one day, as the sheet keeps them: the same verdict.
  const Juicio delDia = LimitesDelDia(Especificacion(), fecha).Juzgar(tipo, campo, valor);
  QCOMPARE(delDia.veredicto, veredicto);
  QCOMPARE(delDia.lado, lado);
  QCOMPARE(delDia.limite.has_value(), vigente.isValid());
  if (delDia.limite) QCOMPARE(delDia.limite->vigenteDesde, vigente);
}

// fila indexes Especificacion, and separador is the decimal separator to print with.
void PruebaLimites::describir_data() {
  QTest::addColumn<int>("fila");
  QTest::addColumn<QString>("separador");
  QTest::addColumn<QString>("texto");
  // The máximo prints with one decimal and the given separator. The warning shows as "> bound",
  // parts are joined by " · ", and the date prints as dd/MM/yyyy.
  QTest::newRow("máximo y aviso") << 1 << QStringLiteral(",")
                                  << QStringLiteral(
                                         "0000 · HUMEDAD: máx. 15,0 · aviso > 14,5 · "
                                         "vigente desde 01/01/2026");
  // Same row shape with a dot separator; absent bounds are omitted.
  QTest::newRow("con punto") << 2 << QStringLiteral(".")
                             << QStringLiteral(
                                    "0000 · CENIZAS: máx. 0.492 · vigente desde "
                                    "01/01/2026");
  // Whole values print without decimals. The field is shown under its display name, and a low
  // warning shows as "< bound".
  QTest::newRow("enteros") << 3 << QStringLiteral(",")
                           << QStringLiteral(
                                  "000 · FALLING NUMBER: mín. 250 · máx. 400 · aviso "
                                  "< 280 · vigente desde 01/01/2026");
  // The blanks around " Integral" are dropped from the printed type, and "seco" appears as its
  // display name.
  QTest::newRow("un solo lado") << 4 << QStringLiteral(",")
                                << QStringLiteral(
                                       "Integral · GLUTEN SECO: mín. 8 · vigente desde "
                                       "01/01/2026");
}

void PruebaLimites::describir() {
  QFETCH(int, fila);
  QFETCH(QString, separador);
  QFETCH(QString, texto);
  QCOMPARE(DescribirLimite(Especificacion().at(fila), separador), texto);
}

// Ninguno gives a null QString, not merely an empty one.
void PruebaLimites::marcas() {
  QCOMPARE(Marca(Lado::Arriba), QStringLiteral("▲"));
  QCOMPARE(Marca(Lado::Abajo), QStringLiteral("▼"));
  QCOMPARE(Marca(Lado::Ninguno), QString());
}

// LineaFuera builds the status-bar line from a verdict, the column heading, the value as typed and
// the decimal separator.
void PruebaLimites::lineaDeLaBarra() {
  const QDate marzo(2026, 3, 2);
  const auto linea = [&](const char* tipo, const char* campo, const char* valor) {
    return LineaFuera(Juzgar(Especificacion(), QString::fromUtf8(tipo), QString::fromUtf8(campo),
                             marzo, QString::fromUtf8(valor)),
                      QStringLiteral("COLUMNA"), QString::fromUtf8(valor), QStringLiteral(","));
  };
  // The value is echoed as typed and the crossed bound is named in parentheses.
  QCOMPARE(linea("000", "FALLINGNUMBER", "240"),
           QStringLiteral("COLUMNA 240 fuera de especificación (mín. 250) para 000"));
  // The type is printed trimmed, and 0,5 against 0.492 shows the bound with a comma.
  QCOMPARE(linea(" 0000", "CENIZAS", "0,5"),
           QStringLiteral("COLUMNA 0,5 fuera de especificación (máx. 0,492) para 0000"));
  // Only an out verdict produces a line; a warning, a value within and an unjudged value give an
  // empty string.
  QCOMPARE(linea("000", "FALLINGNUMBER", "270"), QString());  // a warning only
  QCOMPARE(linea("000", "FALLINGNUMBER", "300"), QString());
  QCOMPARE(linea("Especial", "FALLINGNUMBER", "100"), QString());
}

// Rows inserted with SQL must read back with NULL bounds as empty optionals and the dates intact.
void PruebaLimites::leidosDeLaBase() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  // Three rows; NULL marks each bound the row lacks.
  e.Ejecutar(QStringLiteral(
      "INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, aviso_minimo, aviso_maximo, "
      "vigente_desde) VALUES ('0000', 'HUMEDAD', NULL, 15.0, NULL, 14.5, '2026-01-01'), "
      "('000', 'FALLINGNUMBER', 250, 400, 280, NULL, '2025-07-15'), "
      "('0000', 'CENIZAS', NULL, 0.492, NULL, NULL, '2026-01-01')"));
  const QList<Limite> limites = LeerLimites(LibDatos::Instancia().Conexion());
  // All three inserted rows come back.
  QCOMPARE(limites.size(), 3);
  // Rows are found by field name, so the read order does not matter.
  for (const Limite& limite : limites) {
    if (limite.campo == QLatin1String("HUMEDAD")) {
      QCOMPARE(limite.tipoHarina, QStringLiteral("0000"));
      QVERIFY(!limite.minimo && !limite.avisoMinimo);
      // value_or(0) turns an unexpectedly empty bound into a failed compare instead of an
      // exception.
      QCOMPARE(limite.maximo.value_or(0), 15.0);
      QCOMPARE(limite.avisoMaximo.value_or(0), 14.5);
      QCOMPARE(limite.vigenteDesde, kContrato);
    } else if (limite.campo == QLatin1String("FALLINGNUMBER")) {
      QCOMPARE(limite.minimo.value_or(0), 250.0);
      QCOMPARE(limite.maximo.value_or(0), 400.0);
      QCOMPARE(limite.avisoMinimo.value_or(0), 280.0);
      QVERIFY(!limite.avisoMaximo);
      QCOMPARE(limite.vigenteDesde, QDate(2025, 7, 15));
    } else {
      QCOMPARE(limite.campo, QStringLiteral("CENIZAS"));
      QCOMPARE(limite.maximo.value_or(0), 0.492);
    }
  }
  // Rows read from the database judge exactly like the list built in code: 15,3 is above 15.0.
  const Juicio juicio = Juzgar(limites, QStringLiteral("0000"), QStringLiteral("HUMEDAD"),
                               QDate(2026, 3, 2), QStringLiteral("15,3"));
  QCOMPARE(juicio.veredicto, Veredicto::Fuera);
  // The row attached to the verdict describes itself like row 1 of describir.
  QCOMPARE(DescribirLimite(*juicio.limite, QStringLiteral(",")),
           QStringLiteral("0000 · HUMEDAD: máx. 15,0 · aviso > 14,5 · vigente desde 01/01/2026"));
}

void PruebaLimites::baseSinTablaNoTieneLimites() {
  EntornoPrueba e;
  REQUIERE_ENTORNO(e);
  QVERIFY(e.Iniciar());
  // As a database of the first version, opened only to be read, has it.
  e.Ejecutar(QStringLiteral("DROP TABLE ta_limites"));
  // A missing table yields an empty list rather than a failure, so nothing gets judged.
  QVERIFY(LeerLimites(LibDatos::Instancia().Conexion()).isEmpty());
}

namespace {

// Grid row numbers count the fixed header rows, and the model's do not. With FixedRows 2, grid row
// 2 is model row 0.
QVariant Rol(frmHarina& w, int fila, int columna, int rol) {
  Grilla& grilla = *GrillaDe(w);
  return grilla.model()->data(grilla.model()->index(fila - grilla.FixedRows(), columna), rol);
}

}  // namespace

void PruebaLimites::planillaMarcaAlCargarYAlGuardar() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  // Moisture of 0000 limited since before the test day; its ash only after it.
  e.Ejecutar(QStringLiteral(
      "INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, aviso_minimo, aviso_maximo, "
      "vigente_desde) VALUES ('0000', 'HUMEDAD', NULL, 15.0, NULL, 14.5, '2004-01-01'), "
      "('0000', 'CENIZAS', NULL, 0.492, NULL, NULL, '2004-04-01')"));
  // The trailing blank in the stored type must not stop it from matching '0000'.
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='0000 '"));
  // Only one row exists yet, so both values land on it: moisture above 15.0, ash above 0.492.
  e.Ejecutar(QStringLiteral("UPDATE v_mv_zentalia SET HUMEDAD = 15.3, CENIZAS = 0.6"));
  Sembrar(e, "07:00:00", QStringLiteral("tipo_harina='000'"));
  // The WHERE limits this to the 000 row just seeded; the 0000 row already has its value.
  e.Ejecutar(QStringLiteral("UPDATE v_mv_zentalia SET HUMEDAD = 15.3 WHERE HUMEDAD IS NULL"));
  frmHarina& w = v.ventana;
  CargarDia(w, kDia);
  Grilla& grilla = *GrillaDe(w);
  const int kHumedad = Columna("HUMEDAD");
  const int kCenizas = Columna("CENIZAS");
  const int kColor = Columna("COLOR");

  // Row 2 is the first data row below the two fixed rows.
  QCOMPARE(grilla.JuicioEn(2, kHumedad), Veredicto::Fuera);
  // The help text is the verdict with its side mark, then a new line, then the row described as
  // DescribirLimite prints it.
  QCOMPARE(grilla.AyudaDeCelda(2, kHumedad),
           QStringLiteral("Fuera de especificación ▲\n0000 · HUMEDAD: máx. 15,0 · aviso > 14,5 · "
                          "vigente desde 01/01/2004"));
  // An out verdict paints the cell in this red and makes it bold.
  QCOMPARE(Rol(w, 2, kHumedad, Qt::BackgroundRole).value<QColor>(), QColor(255, 190, 190));
  QVERIFY(Rol(w, 2, kHumedad, Qt::FontRole).value<QFont>().bold());
  // A screen reader hears the value followed by the verdict and its mark.
  QVERIFY(Rol(w, 2, kHumedad, Qt::AccessibleTextRole)
              .toString()
              .endsWith(QStringLiteral("15,3, Fuera de especificación ▲")));
  // A limit not yet in force on the day, and a flour type without limits.
  QCOMPARE(grilla.JuicioEn(2, kCenizas), Veredicto::SinJuicio);
  // The 000 row has no moisture limit; with no verdict the background and font roles stay unset,
  // so the view's defaults apply.
  QCOMPARE(grilla.JuicioEn(3, kHumedad), Veredicto::SinJuicio);
  QVERIFY(!Rol(w, 3, kHumedad, Qt::BackgroundRole).isValid());
  QVERIFY(!Rol(w, 3, kHumedad, Qt::FontRole).isValid());

  // A value typed over it is judged the moment it is stored.
  IrA(w, 2, kHumedad);
  // 14,7 lies between 14.5 and 15.0, so storing it gives a warning and the amber background.
  Teclear(QStringLiteral("14,7"));
  Tecla(Qt::Key_Return);
  QCOMPARE(grilla.TextMatrix(2, kHumedad), QStringLiteral("14,7"));
  QCOMPARE(grilla.JuicioEn(2, kHumedad), Veredicto::Aviso);
  QCOMPARE(Rol(w, 2, kHumedad, Qt::BackgroundRole).value<QColor>(), QColor(255, 221, 140));
  const QStatusBar* barra = w.findChild<QStatusBar*>(QStringLiteral("barraEstado"));
  QVERIFY(barra);
  // A warning writes no LineaFuera text; the bar keeps the state's hint.
  QCOMPARE(barra->currentMessage(), PistaDelEstado(true));
  // Stored out of its limits: stored all the same, and the status bar says so.
  IrA(w, 2, kHumedad);
  Teclear(QStringLiteral("15,4"));
  Tecla(Qt::Key_Return);
  // The comma entry is stored as the number 15.4 in the first row's record.
  QCOMPARE(Normalizado(Leer(e, Claves(e).at(0), QStringLiteral("HUMEDAD"))),
           QStringLiteral("15.4"));
  QCOMPARE(grilla.JuicioEn(2, kHumedad), Veredicto::Fuera);
  // An out value is still stored, and the status bar shows the LineaFuera text for it.
  QCOMPARE(barra->currentMessage(),
           QStringLiteral("HUMEDAD 15,4 fuera de especificación (máx. 15,0) para 0000"));
  IrA(w, 2, kHumedad);
  // The grid also accepts the dot; a value within clears the colour role.
  Teclear(QStringLiteral("14.2"));
  Tecla(Qt::Key_Return);
  QCOMPARE(grilla.JuicioEn(2, kHumedad), Veredicto::Dentro);
  QVERIFY(!Rol(w, 2, kHumedad, Qt::BackgroundRole).isValid());
  QVERIFY(grilla.AyudaDeCelda(2, kHumedad).startsWith(QStringLiteral("Dentro de especificación")));
  // Back within limits, the bar returns to the hint.
  QCOMPARE(barra->currentMessage(), PistaDelEstado(true));

  // A text stored in the row leaves its verdicts as they were.
  IrA(w, 2, kColor);
  // COLOR is a text column, and storing it must not clear the row's other verdicts.
  Teclear(QStringLiteral("Crema"));
  Tecla(Qt::Key_Return);
  QCOMPARE(Normalizado(Leer(e, Claves(e).at(0), QStringLiteral("COLOR"))), QStringLiteral("Crema"));
  QCOMPARE(grilla.JuicioEn(2, kHumedad), Veredicto::Dentro);
  QVERIFY(grilla.AyudaDeCelda(2, kHumedad).startsWith(QStringLiteral("Dentro de especificación")));
  // So does another number judged on its own (its limit is not yet in force).
  IrA(w, 2, kCenizas);
  // The 0.492 ash row starts after the loaded day, so 0,7 gets no verdict, and moisture keeps its
  // own.
  Teclear(QStringLiteral("0,7"));
  Tecla(Qt::Key_Return);
  QCOMPARE(grilla.TextMatrix(2, kCenizas), QStringLiteral("0,7"));
  QCOMPARE(grilla.JuicioEn(2, kCenizas), Veredicto::SinJuicio);
  QCOMPARE(grilla.JuicioEn(2, kHumedad), Veredicto::Dentro);

  // A new flour type judges its whole row.
  IrA(w, 3, 1);
  Teclear(QStringLiteral("0000"));
  Tecla(Qt::Key_Return);
  QCOMPARE(grilla.TextMatrix(3, 1), QStringLiteral("0000"));
  QCOMPARE(grilla.JuicioEn(3, kHumedad), Veredicto::Fuera);
  QCOMPARE(barra->currentMessage(),
           QStringLiteral("HUMEDAD 15,3 fuera de especificación (máx. 15,0) para 0000"));
  // The whole flow, out values included, stored without asking the operator anything.
  QCOMPARE(e.operador().preguntas.size(), 0);
}

QTEST_MAIN(PruebaLimites)
#include "test_limites.moc"
