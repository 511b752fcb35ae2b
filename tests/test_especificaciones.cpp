// The limits editor "Especificaciones": a row of it read and checked (either
// decimal separator, empty for no bound, the refusals naming the column), the
// statements of a save, and the dialog at the real window on both engines:
// F9 opens it, keys type and save limits that read back from the database,
// every refusal writes nothing, a failed save leaves the table as it was, and
// a save judges the loaded day again at once while earlier analyses keep the
// limits they were judged by.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "analisis/especificacion.h"
#include "analisis/lector_limites.h"
#include "controles/util_kor.h"
#include "services/auditoria.h"
#include "services/lib_datos.h"
#include "session/estado_sesion.h"
#include "sheet/editor_planilla.h"
#include "sheet/especificaciones.h"
#include "sheet/grilla.h"
#include "soporte/columnas_prueba.h"
#include "soporte/entorno_prueba.h"
#include "soporte/especificaciones_prueba.h"
#include "soporte/planilla_prueba.h"
#include "soporte/ventana_prueba.h"

namespace {

// Index of the HUMEDAD column, looked up once by name through Columna;
// vigenteNuevoJuzgaElDiaCargado passes it as the column to JuicioEn, AyudaDeCelda and TextMatrix.
const int kHumedad = Columna("HUMEDAD");

}  // namespace

// Qt Test runs each private slot as a test in the order declared, after initTestCase; a slot
// paired with a `_data` slot runs once per row that slot adds. The first slots call the limit
// functions directly; from f9AbreElEditor on, each starts a window with VentanaIniciada and
// returns early through REQUIERE_ENTORNO when its environment is not available.
class PruebaEspecificaciones : public QObject {
  Q_OBJECT

 private slots:
  // The expected texts below assume a Spanish default locale, with a decimal comma in the messages
  // and cells (a typed "15.5" is echoed as «15,5») and dd/MM/yyyy dates.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
  void filaLeida_data();
  void filaLeida();
  void vigenteDesde();
  void filasAGuardar();
  void sentencias();
  void planDeLimites();
  void tipos();
  void f9AbreElEditor();
  void tecladoGuardaYSeLee();
  void teclasDeLaTabla();
  void rechazos_data();
  void rechazos();
  void fallaDejaLaTablaComoEstaba();
  void vigenteNuevoJuzgaElDiaCargado();
  void escPreguntaAntesDeDescartar();
};

// Each row gives a column name, the four typed texts and the expected result. On success that
// result is the bounds read, joined by '|' with '-' for an empty bound; on a refusal it is only
// the message's first line.
void PruebaEspecificaciones::filaLeida_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QStringList>("textos");  // mínimo, máximo, aviso mínimo, aviso máximo
  QTest::addColumn<QString>("leida");       // the bounds read, or the refusal's first line
  // The column name is converted as Latin-1 because field names are plain ASCII; the expected text
  // is UTF-8 because the refusals carry accents and «» quotes.
  const auto fila = [](const char* nombre, const char* campo, QStringList textos,
                       const char* leida) {
    QTest::newRow(nombre) << QString::fromLatin1(campo) << textos << QString::fromUtf8(leida);
  };
  // "15,0" reads as 15 and prints as "15"; "14,5" prints as "14.5" because QString::number ignores
  // the locale.
  fila("coma", "HUMEDAD", {"", "15,0", "", "14,5"}, "-|15|-|14.5");
  // The point is also accepted as the decimal separator, and the spaces around " 15.0 " are
  // dropped before reading.
  fila("punto", "HUMEDAD", {"", " 15.0 ", "", "14.5"}, "-|15|-|14.5");
  fila("vacía", "CENIZAS", {"", "", "", ""}, "-|-|-|-");
  // Both warnings lie strictly inside the limits; the next row shows that warnings equal to the
  // limits are accepted too.
  fila("todas", "FALLINGNUMBER", {"250", "400", "280", "380"}, "250|400|280|380");
  fila("aviso en las cotas", "SECO", {"8", "12", "8", "12"}, "8|12|8|12");
  // A text that is not a number is refused with the bound's name, the column and the text quoted
  // as typed.
  fila("no es número", "HUMEDAD", {"", "15,x", "", ""},
       "Máximo de HUMEDAD: «15,x» no es un número: la columna HUMEDAD solo admite números, con "
       "coma o punto decimal (por ejemplo 12,5).");
  fila("aviso no es número", "CENIZAS", {"", "", "n/d", ""},
       "Aviso mínimo de CENIZAS: «n/d» no es un número: la columna CENIZAS solo admite números, "
       "con coma o punto decimal (por ejemplo 12,5).");
  // The range refusals name the column by its display name: HUMEDO appears as GLUTEN HÚMEDO, and
  // FALLINGNUMBER below as FALLING NUMBER.
  fila("mínimo sobre el máximo", "HUMEDO", {"34", "24", "", ""},
       "GLUTEN HÚMEDO: el mínimo (34) es mayor que el máximo (24).");
  fila("aviso bajo el mínimo", "SECO", {"8", "12", "7,5", ""},
       "GLUTEN SECO: el aviso mínimo (7,5) está por debajo del mínimo (8): la banda de aviso "
       "debe quedar dentro de los límites.");
  fila("aviso sobre el máximo", "HUMEDAD", {"", "15", "", "15.5"},
       "HUMEDAD: el aviso máximo (15,5) está por encima del máximo (15): la banda de aviso debe "
       "quedar dentro de los límites.");
  // With no minimum given, the warning minimum is still checked against the maximum. The next row
  // shows the mirror case: a warning maximum checked against the minimum.
  fila("aviso mínimo sobre el máximo", "FALLINGNUMBER", {"", "400", "420", ""},
       "FALLING NUMBER: el aviso mínimo (420) está por encima del máximo (400): la banda de "
       "aviso debe quedar dentro de los límites.");
  fila("aviso máximo bajo el mínimo", "FALLINGNUMBER", {"250", "", "", "200"},
       "FALLING NUMBER: el aviso máximo (200) está por debajo del mínimo (250): la banda de "
       "aviso debe quedar dentro de los límites.");
  // A row with only warnings, and no limits, is still refused when the two warnings cross.
  fila("avisos cruzados", "CONTROLPESAJE", {"", "", "30", "20"},
       "CONTROL PESAJE: el aviso mínimo (30) es mayor que el aviso máximo (20).");
}

// The column is found with CampoPorNombre and dereferenced, so every column named in the data must
// exist. "," is passed as the decimal separator, yet the "punto" row shows that a point reads as
// well.
void PruebaEspecificaciones::filaLeida() {
  QFETCH(QString, campo);
  QFETCH(QStringList, textos);
  QFETCH(QString, leida);
  const FilaLeida fila = LeerFilaDeLimites(
      *CampoPorNombre(campo), {textos[0], textos[1], textos[2], textos[3]}, QStringLiteral(","));
  if (!fila.valida) {
    // Every refusal ends with the same closing line, so only the first line varies from row to
    // row.
    QVERIFY(fila.motivo.endsWith(QStringLiteral("\nNo se guardó nada.")));
    QCOMPARE(fila.motivo.section(QLatin1Char('\n'), 0, 0), leida);
    return;
  }
  // 'g' with 15 significant digits prints 15.0 as "15" and 0.492 as "0.492", with no trailing
  // zeros; an absent bound prints as "-".
  const auto cota = [](const std::optional<double>& valor) {
    return valor ? QString::number(*valor, 'g', 15) : QStringLiteral("-");
  };
  QCOMPARE(fila.limite.campo, campo);
  QCOMPARE(QStringList({cota(fila.limite.minimo), cota(fila.limite.maximo),
                        cota(fila.limite.avisoMinimo), cota(fila.limite.avisoMaximo)})
               .join(QLatin1Char('|')),
           leida);
}

// LeerVigenteDesde reads a dd/MM/yyyy date and trims spaces. On failure it returns an empty result
// and writes the reason through the pointer.
void PruebaEspecificaciones::vigenteDesde() {
  QString motivo;
  QCOMPARE(LeerVigenteDesde(QStringLiteral(" 10/03/2004 "), &motivo), QDate(2004, 3, 10));
  QVERIFY(motivo.isEmpty());
  // The three texts cover an impossible day (31 February), a word and an empty text, so a blank
  // field gets no default date. `motivo` is reused and must be rewritten with each text.
  for (const char* texto : {"31/02/2026", "hoy", ""}) {
    QVERIFY(!LeerVigenteDesde(QString::fromUtf8(texto), &motivo));
    QVERIFY2(motivo.startsWith(QStringLiteral("Vigente desde: «%1» no es una fecha válida.")
                                   .arg(QString::fromUtf8(texto))),
             qPrintable(motivo));
  }
}

// FilasAGuardar(stored rows, type, date, typed rows) returns only the rows to insert. HUMEDO is
// new and is kept. SECO is empty and stored only for "000", so it yields nothing. HUMEDAD is empty
// and stored for "0000 " since January, so the type is compared trimmed and HUMEDAD yields a row
// with no bounds. CENIZAS is stored only by a row dated March itself, so it yields nothing.
void PruebaEspecificaciones::filasAGuardar() {
  const QDate enero(2026, 1, 1);
  const QDate marzo(2026, 3, 1);
  // Limite fields in order: flour type, column, minimum, maximum, warning minimum, warning
  // maximum, start date.
  const QList<Limite> existentes{
      {QStringLiteral("0000 "), QStringLiteral("HUMEDAD"), {}, 15.0, {}, 14.5, enero},
      {QStringLiteral("0000"), QStringLiteral("CENIZAS"), {}, 0.492, {}, {}, marzo},
      {QStringLiteral("000"), QStringLiteral("SECO"), 8, 12, {}, {}, enero},
  };
  // A typed row carries no type and no date; FilasAGuardar fills both in, as the checks on
  // filas[0] show.
  const auto tecleada = [](const char* campo, std::optional<double> maximo) {
    return Limite{{}, QString::fromLatin1(campo), {}, maximo, {}, {}, {}};
  };
  // HUMEDAD emptied (held since January): a row without bounds lifts it.
  // CENIZAS emptied where only a row of the same date held it: that row is
  // replaced, nothing to lift. SECO held for another type only.
  const QList<Limite> filas = FilasAGuardar(existentes, QStringLiteral("0000"), marzo,
                                            {tecleada("HUMEDO", 34), tecleada("SECO", {}),
                                             tecleada("HUMEDAD", {}), tecleada("CENIZAS", {})});
  QCOMPARE(filas.size(), 2);
  QCOMPARE(filas[0].campo, QStringLiteral("HUMEDO"));
  QCOMPARE(filas[0].maximo.value_or(0), 34.0);
  QCOMPARE(filas[0].tipoHarina, QStringLiteral("0000"));
  QCOMPARE(filas[0].vigenteDesde, marzo);
  QCOMPARE(filas[1].campo, QStringLiteral("HUMEDAD"));
  QVERIFY(!filas[1].minimo && !filas[1].maximo && !filas[1].avisoMinimo && !filas[1].avisoMaximo);
  // Such a row judges nothing from its date; before it the old one judges.
  QList<Limite> despues = existentes;
  despues.append(filas[1]);
  QCOMPARE(Juzgar(despues, QStringLiteral("0000"), QStringLiteral("HUMEDAD"), marzo,
                  QStringLiteral("16"))
               .veredicto,
           Veredicto::SinJuicio);
  QCOMPARE(Juzgar(despues, QStringLiteral("0000"), QStringLiteral("HUMEDAD"), marzo.addDays(-1),
                  QStringLiteral("16"))
               .veredicto,
           Veredicto::Fuera);
}

void PruebaEspecificaciones::sentencias() {
  const Dialecto pg(Motor::Postgresql);
  const Limite fila{{}, QStringLiteral("HUMEDAD"), {}, 15.3, {}, 14.5, {}};
  // The flour type is trimmed and its quote doubled ('O''Brien'). Empty bounds become NULL, and
  // the date is written as ISO text. 15.3 keeps a point despite the Spanish locale.
  QCOMPARE(SentenciaAltaDeLimite(pg, QStringLiteral(" O'Brien "), QDate(2026, 3, 1), fila),
           QStringLiteral("INSERT INTO ta_limites (tipo_harina, campo, minimo, maximo, "
                          "aviso_minimo, aviso_maximo, vigente_desde) VALUES ('O''Brien', "
                          "'HUMEDAD', NULL, 15.3, NULL, 14.5, '2026-03-01')"));
  // The change statement takes a stored row {id, limit} and needs no dialect. It rewrites the four
  // bounds by ID and leaves the type, column and date alone.
  QCOMPARE(SentenciaCambioDeLimite({7, fila}),
           QStringLiteral("UPDATE ta_limites SET minimo = NULL, maximo = 15.3, aviso_minimo = "
                          "NULL, aviso_maximo = 14.5 WHERE ID = 7"));
  QCOMPARE(SentenciaBajaDeLimite(pg, 7), QStringLiteral("DELETE FROM ta_limites WHERE ID = 7"));
  // The delete is the one statement here that differs by engine: SQL Server gets DELETE with no
  // FROM.
  QCOMPARE(SentenciaBajaDeLimite(Dialecto(Motor::SqlServer), 7),
           QStringLiteral("DELETE ta_limites WHERE ID = 7"));
  // A half-open range over the day, so a start date stored with a time of day still matches its
  // date.
  QCOMPARE(CondicionDeFecha(pg, QDate(2026, 3, 1)),
           QStringLiteral("vigente_desde >= '2026-03-01' AND vigente_desde < '2026-03-02'"));
  // The type's rows of the date, every spelling of it, folded by the program.
  const auto guardada = [](qint64 id, const char* tipo) {
    LimiteGuardado g;
    g.id = id;
    g.limite.tipoHarina = QString::fromUtf8(tipo);
    return g;
  };
  QList<qint64> claves;
  // DelTipo compares types ignoring case and surrounding spaces: "SEMOLÍN" and " semolín " match
  // "Semolín". The accent still counts, so "Semolin" does not match.
  for (const LimiteGuardado& g : DelTipo({guardada(1, "SEMOLÍN"), guardada(2, " semolín "),
                                          guardada(3, "Semolin"), guardada(4, "0000")},
                                         QStringLiteral("Semolín")))
    claves << g.id;
  QCOMPARE(claves, QList<qint64>({1, 2}));
  // This counts analyses per flour type from a date on, from the table or view it is given. The
  // identifiers are double-quoted for PostgreSQL.
  QCOMPARE(SentenciaAnalisisDesde(pg, QStringLiteral("v_mv_zentalia"), QDate(2026, 12, 2)),
           QStringLiteral("SELECT \"tipo_harina\", COUNT(*) FROM v_mv_zentalia WHERE \"fecha\" >= "
                          "'2026-12-02' GROUP BY \"tipo_harina\""));
  QCOMPARE(PreguntaDeFechaPasada(340, QDate(2026, 12, 2)).section(QLatin1Char('\n'), 0, 0),
           QStringLiteral("Se juzgarán de nuevo 340 análisis desde el 02/12/2026"));
  // The trail's field, with the longest flour type the table takes, the
  // longest column and bound: within the trail's 64 characters.
  QCOMPARE(CampoDeRegistro(QStringLiteral(" 0000 "), QStringLiteral("HUMEDAD"),
                           QStringLiteral("maximo"), QDate(2026, 12, 2)),
           QStringLiteral("0000 HUMEDAD maximo 2026-12-02"));
  // With the format above, this case gives 25+13+12+10 characters plus three spaces: 63.
  QVERIFY(CampoDeRegistro(QString(25, QLatin1Char('X')), QStringLiteral("CONTROLPESAJE"),
                          QStringLiteral("aviso_minimo"), QDate(2026, 12, 2))
              .size() <= 64);
  // The field used when a row is taken away has no date; the word vigente_desde takes the bound's
  // place, and the old date goes in the value, as tecladoGuardaYSeLee shows.
  QCOMPARE(CampoDeBaja(QStringLiteral("0000"), QStringLiteral("HUMEDAD")),
           QStringLiteral("0000 HUMEDAD vigente_desde"));
}

// PlanearLimites compares the stored rows of one date with the rows to write. It sorts them into
// unchanged rows (iguales), changed rows with their old ID (cambiadas), rows with no stored match
// (nuevas) and stored rows to delete (quitadas).
void PruebaEspecificaciones::planDeLimites() {
  const QDate dia(2026, 3, 1);
  const auto limite = [&](const char* campo, std::optional<double> maximo) {
    return Limite{QStringLiteral("0000"), QString::fromLatin1(campo), {}, maximo, {}, {}, dia};
  };
  // Two rows of the moisture on that day (one written by hand): the first is
  // kept, the other goes.
  const QList<LimiteGuardado> deLaFecha{{11, limite("HUMEDAD", 15)},
                                        {12, limite("CENIZAS", 0.5)},
                                        {13, limite("FALLINGNUMBER", 400)},
                                        {14, limite("humedad ", 16)}};
  const QList<Limite> filas{limite("HUMEDAD", 15.0), limite("CENIZAS", 0.492),
                            limite("CONTROLPESAJE", 26)};
  const PlanDeLimites plan = PlanearLimites(deLaFecha, filas);
  const auto claves = [](const QList<LimiteGuardado>& guardadas) {
    QList<qint64> ids;
    for (const LimiteGuardado& g : guardadas) ids << g.id;
    return ids;
  };
  QCOMPARE(claves(plan.iguales), QList<qint64>{11});
  QCOMPARE(claves(plan.cambiadas), QList<qint64>{12});
  // The changed row carries the new bound (0.492) under the stored ID 12, ready for
  // SentenciaCambioDeLimite.
  QCOMPARE(plan.cambiadas[0].limite.maximo.value_or(0), 0.492);
  QCOMPARE(plan.nuevas.size(), 1);
  QCOMPARE(plan.nuevas[0].campo, QStringLiteral("CONTROLPESAJE"));
  QCOMPARE(claves(plan.quitadas), QList<qint64>({13, 14}));
  // What that plan leaves, planned again: nothing to do.
  const QList<LimiteGuardado> despues{{11, limite("HUMEDAD", 15)},
                                      {12, limite("CENIZAS", 0.492)},
                                      {15, limite("CONTROLPESAJE", 26)}};
  const PlanDeLimites otra = PlanearLimites(despues, filas);
  QCOMPARE(claves(otra.iguales), QList<qint64>({11, 12, 15}));
  QVERIFY(otra.cambiadas.isEmpty() && otra.nuevas.isEmpty() && otra.quitadas.isEmpty());
}

void PruebaEspecificaciones::tipos() {
  // The two lists are merged: blanks dropped, duplicates folded by case and trimming, and the
  // result sorted. Where both lists hold a type, the spelling from the first list comes out
  // ("Integral", "0000").
  QCOMPARE(TiposDeHarina({QStringLiteral("Integral"), QStringLiteral("0000")},
                         {QStringLiteral("0000 "), QStringLiteral("integral"), QStringLiteral("  "),
                          QStringLiteral("000"), QStringLiteral("Especial")}),
           QStringList({QStringLiteral("000"), QStringLiteral("0000"), QStringLiteral("Especial"),
                        QStringLiteral("Integral")}));
}

// The rows for HUMEDAD start in 2004, today and 2999. The editor must show today's row whole: the
// cell for the warning maximum comes out empty, with no 14.5 taken over from the 2004 row.
void PruebaEspecificaciones::f9AbreElEditor() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  const QString hoy = QDate::currentDate().toString(Qt::ISODate);
  // In force today: the latest row on or before today, not a later one.
  Limitar(e, QStringLiteral("('0000', 'HUMEDAD', NULL, 15.0, NULL, 14.5, '2004-01-01'), "
                            "('0000', 'HUMEDAD', NULL, 14.8, NULL, NULL, '%1'), "
                            "('0000', 'HUMEDAD', NULL, 13.0, NULL, NULL, '2999-01-01'), "
                            "('0000', 'CENIZAS', NULL, 0.492, NULL, NULL, '2004-01-01')")
                 .arg(hoy));
  // One analysis of type Especial, which has no limits, so only the analyses can supply that type
  // to the list.
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='Especial'"));
  frmHarina& w = v.ventana;
  QToolButton* boton = BarraDe(w)->findChild<QToolButton*>(QStringLiteral("ESPECIFICACIONES"));
  QVERIFY(boton && boton->isEnabled());
  QCOMPARE(boton->text(), QStringLiteral("Especificaciones"));
  CargarDia(w, kDia);

  QStringList filas, tipos;
  QString vigente, humedad, cenizas;
  // The function queued on `consultas` receives the dialog once it is shown. It copies what it
  // reads into locals that are checked after AbrirEditor returns, and ends by closing the dialog
  // with Esc.
  e.operador().consultas.enqueue([&](QDialog& d) {
    QCOMPARE(d.windowTitle(), QStringLiteral("Especificaciones"));
    QTableWidget& tabla = Cotas(d);
    for (int f = 0; f < tabla.rowCount(); ++f) filas << tabla.verticalHeaderItem(f)->text();
    auto* lista = d.findChild<QComboBox*>(QStringLiteral("TipoHarina"));
    for (int i = 0; i < lista->count(); ++i) tipos << lista->itemText(i);
    vigente = d.findChild<QLineEdit*>(QStringLiteral("VigenteDesde"))->text();
    ElegirTipo(d, QStringLiteral("0000"));
    // Table columns 0 to 3 are the minimum, maximum, warning minimum and warning maximum, in the
    // same order as the typed texts elsewhere.
    humedad = Celda(d, "HUMEDAD", 1) + QLatin1Char('/') + Celda(d, "HUMEDAD", 3);
    cenizas = Celda(d, "CENIZAS", 1);
    Tecla(Qt::Key_Escape);
  });
  AbrirEditor(v.ventana);
  QCOMPARE(Avisos(e.operador(), QStringLiteral("consulta")),
           QStringList{QStringLiteral("Especificaciones: ")});
  // The number columns of the column table, with their units.
  QStringList esperadas;
  // Each expected header is the column's display name, followed by its unit in parentheses when
  // the unit is not empty.
  for (const ColumnaAnalisis* columna : ColumnasConLimites())
    esperadas << NombreColumna(*columna) + (columna->unidad.isEmpty()
                                                ? QString()
                                                : QStringLiteral(" (%1)").arg(columna->unidad));
  QCOMPARE(filas, esperadas);
  QCOMPARE(filas.size(), 6);
  QCOMPARE(filas.at(1), QStringLiteral("GLUTEN SECO (g/100 g)"));
  // A type of the analyses without limits yet is offered.
  QCOMPARE(tipos, QStringList({QStringLiteral("0000"), QStringLiteral("Especial")}));
  // The start date defaults to today, in dd/MM/yyyy.
  QCOMPARE(vigente, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  QCOMPARE(humedad, QStringLiteral("14,8/"));
  QCOMPARE(cenizas, QStringLiteral("0,492"));
  QCOMPARE(e.operador().sinGuion, 0);

  // The button opens it as well, from the idle window too.
  Tecla(Qt::Key_F8);
  // The second opening only closes the dialog; the checks afterwards count a second "consulta"
  // entry and no unscripted prompt.
  e.operador().consultas.enqueue([](QDialog&) { Tecla(Qt::Key_Escape); });
  boton->click();
  // Wait for the main window to be active again before counting, so the dialog has fully closed.
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QCOMPARE(Avisos(e.operador(), QStringLiteral("consulta")).size(), 2);
  QCOMPARE(e.operador().sinGuion, 0);
}

void PruebaEspecificaciones::tecladoGuardaYSeLee() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='0000'"));
  Sembrar(e, "07:00:00", QStringLiteral("tipo_harina='Integral'"));
  // From the idle window: the editor needs no day loaded.
  const auto guardar = [&](const QString& dia, const std::function<void(QDialog&)>& teclas) {
    e.operador().consultas.enqueue([&, dia, teclas](QDialog& d) {
      ElegirTipo(d, QStringLiteral("0000"));
      teclas(d);
      EscribirVigente(d, dia);
      // A date before today: asked first, answered Yes.
      e.operador().confirmaciones.enqueue(true);
      Guardar();
      // A successful save closes the dialog.
      QVERIFY(!d.isVisible());
    });
    AbrirEditor(v.ventana);
  };
  guardar(QStringLiteral("01/02/2004"), [](QDialog& d) {
    IrACota(d, "HUMEDAD", 1);
    // Escribir types and commits, moving one column right: three calls at column 0 fill minimum,
    // maximum and warning minimum. So after the maximum, a single Right reaches the warning
    // maximum.
    Escribir(QStringLiteral("15,0"));  // máximo
    Tecla(Qt::Key_Right);
    Escribir(QStringLiteral("14.5"));  // aviso máximo
    IrACota(d, "FALLINGNUMBER", 0);
    Escribir(QStringLiteral("250"));
    Escribir(QStringLiteral("400"));
    Escribir(QStringLiteral("280"));
  });
  // FilasDeLimites lists stored rows as type|column|min|max|warnMin|warnMax|date, with NULL for an
  // empty bound; the typed 15,0 is stored as 15.
  QCOMPARE(FilasDeLimites(e),
           QStringList({QStringLiteral("0000|FALLINGNUMBER|250|400|280|NULL|2004-02-01"),
                        QStringLiteral("0000|HUMEDAD|NULL|15|NULL|14.5|2004-02-01")}));
  // The editor, and whether to judge again what was judged from that date.
  QCOMPARE(e.operador().preguntas.size(), 2);
  // Only the single 0000 analysis counts; the Integral one is another type.
  QCOMPARE(e.operador().preguntas[1].texto.section(QLatin1Char('\n'), 0, 0),
           QStringLiteral("Se juzgarán de nuevo 1 análisis desde el 01/02/2004"));
  // Each bound that changed is in the trail, in the save's transaction,
  // signed as the sheet signs its changes.
  const QString quien = auditoria::Firmante(gUsuarioLogeado);
  qint64 visto = 0;
  // Each entry reads field|old|new|signer|table, with an empty old value for an insert. Registro
  // returns only entries newer than `visto` and advances it, so the next call sees just the second
  // save.
  QCOMPARE(Registro(e, visto),
           QStringList({"0000 FALLINGNUMBER minimo 2004-02-01||250|" + quien + "|ta_limites",
                        "0000 FALLINGNUMBER maximo 2004-02-01||400|" + quien + "|ta_limites",
                        "0000 FALLINGNUMBER aviso_minimo 2004-02-01||280|" + quien + "|ta_limites",
                        "0000 HUMEDAD maximo 2004-02-01||15|" + quien + "|ta_limites",
                        "0000 HUMEDAD aviso_maximo 2004-02-01||14.5|" + quien + "|ta_limites"}));

  // The same date again: its rows changed, the falling number emptied by
  // Delete goes, nothing before it to lift.
  guardar(QStringLiteral("1/2/2004"), [](QDialog& d) {
    IrACota(d, "HUMEDAD", 1);
    Escribir(QStringLiteral("15,2"));
    IrACota(d, "FALLINGNUMBER", 0);
    // Delete then Right, three times, empties FALLINGNUMBER's three bounds. With the row left
    // empty on its own date and nothing earlier to lift, the plan deletes the row.
    for (int i = 0; i < 3; ++i) {
      Tecla(Qt::Key_Delete);
      Tecla(Qt::Key_Right);
    }
  });
  QCOMPARE(FilasDeLimites(e),
           QStringList({QStringLiteral("0000|HUMEDAD|NULL|15.2|NULL|14.5|2004-02-01")}));
  // A row only taken away is recorded too, and says it went; what did not
  // change is not.
  QCOMPARE(Registro(e, visto),
           QStringList({"0000 FALLINGNUMBER minimo 2004-02-01|250||" + quien + "|ta_limites",
                        "0000 FALLINGNUMBER maximo 2004-02-01|400||" + quien + "|ta_limites",
                        "0000 FALLINGNUMBER aviso_minimo 2004-02-01|280||" + quien + "|ta_limites",
                        "0000 FALLINGNUMBER vigente_desde|2004-02-01||" + quien + "|ta_limites",
                        "0000 HUMEDAD maximo 2004-02-01|15|15.2|" + quien + "|ta_limites"}));

  // A later date keeps the earlier rows; a bound emptied from then on is a
  // row without bounds.
  guardar(QStringLiteral("01/03/2004"), [](QDialog& d) {
    IrACota(d, "HUMEDAD", 1);
    // Delete the maximum, move two columns right, delete the warning maximum. That empties HUMEDAD
    // from March while the February row stays in force before it.
    Tecla(Qt::Key_Delete);
    Tecla(Qt::Key_Right);
    Tecla(Qt::Key_Right);
    Tecla(Qt::Key_Delete);
    IrACota(d, "CENIZAS", 1);
    // A leading comma reads as 0.492.
    Escribir(QStringLiteral(",492"));
  });
  QCOMPARE(FilasDeLimites(e),
           QStringList({QStringLiteral("0000|CENIZAS|NULL|0.492|NULL|NULL|2004-03-01"),
                        QStringLiteral("0000|HUMEDAD|NULL|15.2|NULL|14.5|2004-02-01"),
                        QStringLiteral("0000|HUMEDAD|NULL|NULL|NULL|NULL|2004-03-01")}));
  QCOMPARE(e.operador().sinGuion, 0);
  // No refusal was shown in any of the three saves.
  QCOMPARE(Avisos(e.operador(), QStringLiteral("avisar")), QStringList());
}

// Teclear types without committing. Return commits and moves to the maximum, and Down commits and
// moves down in the same column. Backtab moves left, and Right then moves the cursor rather than
// the text cursor. Tab on the last cell stays there.
void PruebaEspecificaciones::teclasDeLaTabla() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='0000'"));
  QStringList celdas;
  QList<int> cursor;
  e.operador().consultas.enqueue([&](QDialog& d) {
    ElegirTipo(d, QStringLiteral("0000"));
    QTableWidget& tabla = Cotas(d);
    IrACota(d, "HUMEDO", 0);
    Teclear(QStringLiteral("24"));
    Tecla(Qt::Key_Return);  // on to the maximum
    Teclear(QStringLiteral("34"));
    Tecla(Qt::Key_Down);  // the dry gluten's maximum
    Teclear(QStringLiteral("12"));
    Tecla(Qt::Key_Backtab);  // its minimum, not being typed: Right moves
    Tecla(Qt::Key_Right);
    cursor << tabla.currentRow() << tabla.currentColumn();
    // The last cell goes no further.
    IrACota(d, "CONTROLPESAJE", 3);
    Teclear(QStringLiteral("26"));
    Tecla(Qt::Key_Tab);
    cursor << tabla.currentRow() << tabla.currentColumn();
    celdas << Celda(d, "HUMEDO", 0) << Celda(d, "HUMEDO", 1) << Celda(d, "SECO", 1)
           << Celda(d, "CONTROLPESAJE", 3);
    // Esc with typed, unsaved values asks first; the answer Yes drops them, so nothing is stored.
    e.operador().confirmaciones.enqueue(true);
    Tecla(Qt::Key_Escape);
  });
  AbrirEditor(v.ventana);
  QCOMPARE(celdas, QStringList({QStringLiteral("24"), QStringLiteral("34"), QStringLiteral("12"),
                                QStringLiteral("26")}));
  // FilaDe gives the table row of a column by name.
  QCOMPARE(cursor, QList<int>({FilaDe("SECO"), 1, FilaDe("CONTROLPESAJE"), 3}));
  QCOMPARE(FilasDeLimites(e), QStringList());
  QCOMPARE(e.operador().sinGuion, 0);
}

// An empty start date in a row leaves the dialog's default date untouched.
void PruebaEspecificaciones::rechazos_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QStringList>("textos");  // mínimo, máximo, aviso mínimo, aviso máximo
  QTest::addColumn<QString>("vigente");
  QTest::addColumn<QString>("motivo");  // the start of the message
  const auto fila = [](const char* nombre, const char* campo, QStringList textos,
                       const char* vigente, const char* motivo) {
    QTest::newRow(nombre) << QString::fromLatin1(campo) << textos << QString::fromUtf8(vigente)
                          << QString::fromUtf8(motivo);
  };
  fila("no es número", "HUMEDAD", {"", "quince", "", ""}, "", "Máximo de HUMEDAD: «quince»");
  fila("mínimo sobre el máximo", "HUMEDO", {"34,5", "24", "", ""}, "",
       "GLUTEN HÚMEDO: el mínimo (34,5) es mayor que el máximo (24).");
  fila("aviso bajo el mínimo", "FALLINGNUMBER", {"250", "", "240", ""}, "",
       "FALLING NUMBER: el aviso mínimo (240) está por debajo del mínimo (250)");
  fila("aviso sobre el máximo", "CENIZAS", {"", "0.492", "", "0.5"}, "",
       "CENIZAS: el aviso máximo (0,5) está por encima del máximo (0,492)");
  fila("avisos cruzados", "SECO", {"", "", "11", "9"}, "",
       "GLUTEN SECO: el aviso mínimo (11) es mayor que el aviso máximo (9).");
  fila("vigente no es fecha", "HUMEDAD", {"", "15", "", ""}, "30/02/2026",
       "Vigente desde: «30/02/2026» no es una fecha válida.");
}

void PruebaEspecificaciones::rechazos() {
  QFETCH(QString, campo);
  QFETCH(QStringList, textos);
  QFETCH(QString, vigente);
  QFETCH(QString, motivo);
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  // A stored HUMEDAD row is already there, so `antes` is not empty and a refused save must leave
  // it as it is.
  Limitar(e, QStringLiteral("('0000', 'HUMEDAD', NULL, 15.0, NULL, 14.5, '2004-01-01')"));
  const QStringList antes = FilasDeLimites(e);
  bool abierto = false;
  e.operador().consultas.enqueue([&](QDialog& d) {
    ElegirTipo(d, QStringLiteral("0000"));
    const QByteArray nombre = campo.toLatin1();
    IrACota(d, nombre.constData(), 0);
    // An empty text clears the cell and moves right; any other text is typed and committed, which
    // also moves right, so each text lands in its own column.
    for (const QString& texto : textos) {
      if (texto.isEmpty()) {
        Tecla(Qt::Key_Delete);
        Tecla(Qt::Key_Right);
      } else {
        Escribir(texto);
      }
    }
    if (!vigente.isEmpty()) {
      d.findChild<QLineEdit*>(QStringLiteral("VigenteDesde"))->setFocus();
      // Ctrl+A selects the date field's text so the typed date replaces it.
      Tecla(Qt::Key_A, Qt::ControlModifier);
      Teclear(vigente);
    }
    Guardar();
    // A refused save keeps the dialog open; a single Esc confirmation then closes it, as the
    // "confirmar" count checks.
    abierto = d.isVisible();
    // Dropping what was typed is asked first.
    e.operador().confirmaciones.enqueue(true);
    Tecla(Qt::Key_Escape);
  });
  AbrirEditor(v.ventana);
  QVERIFY(abierto);
  const QStringList avisos = Avisos(e.operador(), QStringLiteral("avisar"));
  QCOMPARE(avisos.size(), 1);
  QVERIFY2(avisos[0].startsWith(QStringLiteral("Aviso al operador: ") + motivo),
           qPrintable(avisos[0]));
  QVERIFY(avisos[0].endsWith(QStringLiteral("No se guardó nada.")));
  QCOMPARE(Avisos(e.operador(), QStringLiteral("confirmar")).size(), 1);
  QCOMPARE(FilasDeLimites(e), antes);
  QCOMPARE(e.operador().sinGuion, 0);
}

void PruebaEspecificaciones::fallaDejaLaTablaComoEstaba() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  // Today's row already holds HUMEDAD, so the save first changes that row, then inserts CENIZAS,
  // which the trigger refuses.
  Limitar(e, QStringLiteral("('0000', 'HUMEDAD', NULL, 15.0, NULL, 14.5, '2004-01-01'), "
                            "('0000', 'HUMEDAD', NULL, 15.5, NULL, NULL, '%1')")
                 .arg(QDate::currentDate().toString(Qt::ISODate)));
  // The engine refuses the ash's row: the save fails after its first
  // statements ran.
  if (e.EsPostgresql()) {
    e.Ejecutar(QStringLiteral(
        "CREATE FUNCTION negar_cenizas() RETURNS trigger AS $$ BEGIN IF NEW.campo = 'CENIZAS' "
        "THEN RAISE EXCEPTION 'cenizas negadas'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
    e.Ejecutar(
        QStringLiteral("CREATE TRIGGER negar BEFORE INSERT ON ta_limites FOR EACH ROW "
                       "EXECUTE FUNCTION negar_cenizas()"));
  } else {
    // The other engine's trigger syntax, where RAISE(ABORT) fails the insert.
    e.Ejecutar(
        QStringLiteral("CREATE TRIGGER negar BEFORE INSERT ON ta_limites WHEN "
                       "NEW.campo = 'CENIZAS' BEGIN SELECT RAISE(ABORT, 'cenizas "
                       "negadas'); END"));
  }
  const QStringList antes = FilasDeLimites(e);
  QCOMPARE(antes.size(), 2);
  bool abierto = false;
  QString escrito;
  e.operador().consultas.enqueue([&](QDialog& d) {
    ElegirTipo(d, QStringLiteral("0000"));
    IrACota(d, "HUMEDAD", 1);
    Escribir(QStringLiteral("14,9"));
    IrACota(d, "CENIZAS", 1);
    Escribir(QStringLiteral("0,5"));
    Guardar();
    // Still open with what was typed, to retry or drop.
    abierto = d.isVisible();
    // After the failure the typed value is still in its cell, ready to retry.
    escrito = Celda(d, "HUMEDAD", 1);
    e.operador().confirmaciones.enqueue(true);
    Tecla(Qt::Key_Escape);
  });
  AbrirEditor(v.ventana);
  QVERIFY(abierto);
  QCOMPARE(escrito, QStringLiteral("14,9"));
  const QStringList avisos = Avisos(e.operador(), QStringLiteral("avisar"));
  QCOMPARE(avisos.size(), 1);
  QVERIFY2(avisos[0].contains(QStringLiteral("cenizas negadas")), qPrintable(avisos[0]));
  // This closing line differs from a refusal's "No se guardó nada.", so a failed save can be told
  // apart.
  QVERIFY(avisos[0].endsWith(
      QStringLiteral("No se guardó ningún límite: la tabla de límites quedó como estaba.")));
  // Today's row, which the save changed first, is as it was.
  QCOMPARE(FilasDeLimites(e), antes);
  QCOMPARE(e.operador().sinGuion, 0);
}

void PruebaEspecificaciones::vigenteNuevoJuzgaElDiaCargado() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  // Two 0000 analyses, one of them on 5 March, both with humidity 14.8, inside the maximum of 15
  // in force since 2004.
  Limitar(e, QStringLiteral("('0000', 'HUMEDAD', NULL, 15.0, NULL, NULL, '2004-01-01')"));
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='0000'"));
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='0000'"), QStringLiteral("2004-03-05"));
  e.Ejecutar(QStringLiteral("UPDATE v_mv_zentalia SET HUMEDAD = 14.8"));
  frmHarina& w = v.ventana;
  CargarDia(w, kDia);
  Grilla& grilla = *GrillaDe(w);
  QCOMPARE(grilla.JuicioEn(2, kHumedad), Veredicto::Dentro);

  // Stricter from the 10th, before the loaded day (the 15th).
  e.operador().consultas.enqueue([&](QDialog& d) {
    ElegirTipo(d, QStringLiteral("0000"));
    IrACota(d, "HUMEDAD", 1);
    Escribir(QStringLiteral("14,5"));
    EscribirVigente(d, QStringLiteral("10/03/2004"));
    // A start date before today is asked about first; Yes goes ahead.
    e.operador().confirmaciones.enqueue(true);
    Guardar();
  });
  AbrirEditor(v.ventana);
  QCOMPARE(FilasDeLimites(e).size(), 2);
  // Without loading the day again: red, with the new limit in its tip.
  QCOMPARE(grilla.JuicioEn(2, kHumedad), Veredicto::Fuera);
  // The tip gives the verdict, then the type, the column, the maximum that failed and the date it
  // holds from.
  QCOMPARE(grilla.AyudaDeCelda(2, kHumedad),
           QStringLiteral("Fuera de especificación ▲\n0000 · HUMEDAD: máx. 14,5 · vigente desde "
                          "10/03/2004"));
  // The save does not unload the sheet; the day stays loaded while its verdicts change.
  QVERIFY(HojaDe(w)->planilla().Cargada());

  // An analysis of the 5th keeps the limit it was judged by.
  Tecla(Qt::Key_F8);
  CargarDia(w, QStringLiteral("05/03/2004"));
  QCOMPARE(grilla.TextMatrix(2, kHumedad), QStringLiteral("14,8"));
  // 5 March is before the new row's date, so the 2004 maximum of 15 still judges 14.8 as inside.
  QCOMPARE(grilla.JuicioEn(2, kHumedad), Veredicto::Dentro);
  QCOMPARE(e.operador().sinGuion, 0);
}

// Three confirmations are answered No, No, Yes, so three questions are expected in the end.
void PruebaEspecificaciones::escPreguntaAntesDeDescartar() {
  VentanaIniciada v;
  REQUIERE_ENTORNO(v.entorno);
  EntornoPrueba& e = v.entorno;
  Sembrar(e, "06:00:00", QStringLiteral("tipo_harina='0000'"));
  Sembrar(e, "07:00:00", QStringLiteral("tipo_harina='000'"));
  bool abiertoTrasNo = false, abiertoTrasSi = true;
  QString tipoTrasNo, celdaTrasNo;
  e.operador().consultas.enqueue([&](QDialog& d) {
    ElegirTipo(d, QStringLiteral("0000"));
    // Nothing typed: Esc would close at once; typed, it asks.
    IrACota(d, "SECO", 0);
    Teclear(QStringLiteral("8"));  // still in the cell's editor
    // Another type asked first; No keeps the type and what was typed.
    e.operador().confirmaciones.enqueue(false);
    auto* tipos = d.findChild<QComboBox*>(QStringLiteral("TipoHarina"));
    tipos->setFocus();
    // Up would move the list to "000", sorted before "0000"; the answer No keeps "0000".
    Tecla(Qt::Key_Up);
    tipoTrasNo = tipos->currentText();
    e.operador().confirmaciones.enqueue(false);
    // The first Esc is answered No: the dialog stays open and the 8 is still in its cell.
    Tecla(Qt::Key_Escape);
    abiertoTrasNo = d.isVisible();
    celdaTrasNo = Celda(d, "SECO", 0);
    e.operador().confirmaciones.enqueue(true);
    Tecla(Qt::Key_Escape);
    abiertoTrasSi = d.isVisible();
  });
  AbrirEditor(v.ventana);
  QCOMPARE(tipoTrasNo, QStringLiteral("0000"));
  QVERIFY(abiertoTrasNo);
  QCOMPARE(celdaTrasNo, QStringLiteral("8"));
  QVERIFY(!abiertoTrasSi);
  const QStringList preguntas = Avisos(e.operador(), QStringLiteral("confirmar"));
  QCOMPARE(preguntas.size(), 3);
  // The first question, asked on changing the type, names the type whose typed limits would be
  // lost.
  QVERIFY(
      preguntas[0].contains(QStringLiteral("descarta los límites escritos y no guardados de "
                                           "0000")));
  QCOMPARE(FilasDeLimites(e), QStringList());

  // Opened and left untouched: Esc asks nothing.
  e.operador().consultas.enqueue([](QDialog&) { Tecla(Qt::Key_Escape); });
  AbrirEditor(v.ventana);
  // The count stays at 3: an untouched dialog closes on Esc without asking.
  QCOMPARE(Avisos(e.operador(), QStringLiteral("confirmar")).size(), 3);
  QCOMPARE(e.operador().sinGuion, 0);
}

QTEST_MAIN(PruebaEspecificaciones)
#include "test_especificaciones.moc"
