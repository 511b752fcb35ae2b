// Every key of RO000za.INI the program reads is named where an operator
// looks for it: the README's table of the INI file (with its meaning and
// default), the commented example file and the manual page; and none of
// those names a key the program does not read. The keys are the one list of
// services/claves_ini.h, which every reader goes through: a source file that
// reads the INI file by its own spelling of a key fails here too.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "services/claves_ini.h"
#include "services/lib_ini.h"

namespace {

// "[Section] Key", sections and keys compared without case as the program
// reads them.
QString Nombre(const QString& seccion, const QString& clave) {
  return QStringLiteral("[%1] %2").arg(seccion.trimmed().toUpper(), clave.trimmed().toLower());
}

QSet<QString> Declaradas() {
  QSet<QString> nombres;
  for (const DeclaracionIni& d : ClavesIni()) nombres << Nombre(d.seccion, d.nombre);
  return nombres;
}

QString Leer(const QString& ruta) {
  QFile archivo(QStringLiteral(HARINA_FUENTES "/") + ruta);
  if (!archivo.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(archivo.readAll());
}

// What one set has and the other lacks, for the failure's message.
QString Diferencia(const QSet<QString>& documentadas, const QSet<QString>& declaradas) {
  QStringList sinDocumentar = (declaradas - documentadas).values();
  QStringList sinLeer = (documentadas - declaradas).values();
  sinDocumentar.sort();
  sinLeer.sort();
  return QStringLiteral("sin documentar: %1; documentadas y no leídas: %2")
      .arg(sinDocumentar.join(QStringLiteral(", ")), sinLeer.join(QStringLiteral(", ")));
}

}  // namespace

class PruebaClavesIni : public QObject {
  Q_OBJECT

 private slots:
  void unaListaEnOrden();
  void laTablaDelReadme();
  void elArchivoDeEjemplo();
  void laPaginaDelManual();
  void nadieLeeFueraDeLaLista();
  void siONo_data();
  void siONo();
};

// Declaracion(clave) finds a key at its enumerator's place; each key once.
void PruebaClavesIni::unaListaEnOrden() {
  const QList<DeclaracionIni>& claves = ClavesIni();
  QVERIFY(!claves.isEmpty());
  for (int i = 0; i < claves.size(); ++i) {
    QCOMPARE(static_cast<int>(claves[i].clave), i);
    QCOMPARE(&Declaracion(claves[i].clave), &claves[i]);
    QVERIFY(!claves[i].seccion.isEmpty() && !claves[i].nombre.isEmpty());
  }
  QCOMPARE(Declaradas().size(), claves.size());
}

// The table under "## The INI file": one row per key, each with its meaning
// and its default.
void PruebaClavesIni::laTablaDelReadme() {
  const QString readme = Leer(QStringLiteral("README.md"));
  QVERIFY(!readme.isEmpty());
  const qsizetype inicio = readme.indexOf(QStringLiteral("\n## The INI file\n"));
  QVERIFY(inicio >= 0);
  const qsizetype fin = readme.indexOf(QStringLiteral("\n## "), inicio + 1);
  const QString apartado = readme.mid(inicio, fin < 0 ? -1 : fin - inicio);
  // | `[Section]` | `Key` | meaning | default |
  const QRegularExpression fila(
      QStringLiteral(R"(^\| `\[([^\]]+)\]` \| `([^`]+)` \|(.*)\|([^|]*)\|\s*$)"),
      QRegularExpression::MultilineOption);
  QSet<QString> documentadas;
  for (const QRegularExpressionMatch& m : fila.globalMatch(apartado)) {
    const QString nombre = Nombre(m.captured(1), m.captured(2));
    QVERIFY2(!documentadas.contains(nombre), qPrintable(nombre + " dos veces"));
    QVERIFY2(!m.captured(3).trimmed().isEmpty(), qPrintable(nombre + " sin significado"));
    QVERIFY2(!m.captured(4).trimmed().isEmpty(), qPrintable(nombre + " sin valor por omisión"));
    documentadas << nombre;
  }
  QVERIFY2(documentadas == Declaradas(), qPrintable(Diferencia(documentadas, Declaradas())));
}

// Every key in the example, under its section, commented out.
void PruebaClavesIni::elArchivoDeEjemplo() {
  const QString ejemplo = Leer(QStringLiteral("empaquetado/RO000za.INI"));
  QVERIFY(!ejemplo.isEmpty());
  const QRegularExpression seccion(QStringLiteral(R"(^\[([^\]]+)\]\s*$)"));
  const QRegularExpression clave(QStringLiteral(R"(^(;?)\s*([A-Za-z][A-Za-z0-9_]*)\s*=)"));
  QString actual;
  QSet<QString> documentadas;
  for (const QString& cruda : ejemplo.split(QLatin1Char('\n'))) {
    const QString linea = cruda.trimmed();
    if (const QRegularExpressionMatch m = seccion.match(linea); m.hasMatch()) {
      actual = m.captured(1);
      continue;
    }
    const QRegularExpressionMatch m = clave.match(linea);
    if (!m.hasMatch()) continue;
    QVERIFY2(!actual.isEmpty(), qPrintable(linea + " fuera de toda sección"));
    // The example changes nothing until the operator takes the ";" away.
    QVERIFY2(!m.captured(1).isEmpty(), qPrintable(linea + " sin comentar"));
    documentadas << Nombre(actual, m.captured(2));
  }
  QVERIFY2(documentadas == Declaradas(), qPrintable(Diferencia(documentadas, Declaradas())));
}

// The manual page's CONFIGURACIÓN: one ".B [Section] Key" entry per key.
void PruebaClavesIni::laPaginaDelManual() {
  const QString pagina = Leer(QStringLiteral("empaquetado/analisis-harina.1.in"));
  QVERIFY(!pagina.isEmpty());
  const QRegularExpression entrada(QStringLiteral(R"(^\.B \[([^\]]+)\] (\S+)\s*$)"),
                                   QRegularExpression::MultilineOption);
  QSet<QString> documentadas;
  for (const QRegularExpressionMatch& m : entrada.globalMatch(pagina))
    documentadas << Nombre(m.captured(1), m.captured(2));
  QVERIFY2(documentadas == Declaradas(), qPrintable(Diferencia(documentadas, Declaradas())));
}

// No source file reads the INI file with a section and key of its own: the
// list above would not know that key.
void PruebaClavesIni::nadieLeeFueraDeLaLista() {
  const QRegularExpression lectura(QStringLiteral(R"(\bLeerValor\s*\(|\bLibIni::Buscar\s*\()"));
  QStringList lectores;
  QDirIterator fuentes(QStringLiteral(HARINA_FUENTES "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
  int leidos = 0;
  while (fuentes.hasNext()) {
    const QString ruta = fuentes.next();
    if (ruta.endsWith(QLatin1String("/services/lib_ini.cpp")) ||
        ruta.endsWith(QLatin1String("/services/lib_ini.h")))
      continue;
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    ++leidos;
    if (lectura.match(QString::fromUtf8(archivo.readAll())).hasMatch()) lectores << ruta;
  }
  QVERIFY(leidos > 50);
  QVERIFY2(lectores.isEmpty(), qPrintable(lectores.join(QStringLiteral(", "))));
}

void PruebaClavesIni::siONo_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("si");
  for (const char* si : {"Si", "sí", "SÍ", " S ", "1", "verdadero", "True", "yes"})
    QTest::newRow(si) << QString::fromUtf8(si) << true;
  for (const char* no : {"No", "", "0", "falso", "sin", "2", "si señor"})
    QTest::newRow(no) << QString::fromUtf8(no) << false;
}

void PruebaClavesIni::siONo() {
  QFETCH(QString, texto);
  QFETCH(bool, si);
  QCOMPARE(LibIni::Afirmativo(texto), si);
}

QTEST_MAIN(PruebaClavesIni)
#include "test_claves_ini.moc"
