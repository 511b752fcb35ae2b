/*
 * Helpers for the report's tests. They seed a sample row from a Muestra and set the company name
 * in ta_configuracion. They reach the report tab and fill its two dates by keys, then ask for the
 * report with F6. TextoPdf reads a produced PDF back as text through the pdftotext tool.
 */
#include "soporte/reporte_prueba.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "soporte/ventana_prueba.h"

namespace {

QString Texto(const char* valor) {
  if (!valor) return QStringLiteral("NULL");
  // Builds an SQL text literal with its single quotes doubled. A null pointer gives NULL.
  return QLatin1Char('\'') + QString::fromUtf8(valor).replace('\'', "''") + QLatin1Char('\'');
}

// Numbers go in unquoted, as given; a null pointer gives NULL.
QString Numero(const char* valor) { return valor ? QString::fromLatin1(valor) : "NULL"; }

}  // namespace

qint64 Sembrar(EntornoPrueba& e, const Muestra& m) {
  QString fecha = QString::fromLatin1(m.fecha);
  // A date with no time, ten characters long, gets midnight appended.
  if (fecha.size() == 10) fecha += QStringLiteral(" 00:00:00");
  e.Ejecutar(QStringLiteral("INSERT INTO v_mv_zentalia (Fecha, responsable, HORARIO, tipo_harina, "
                            "HUMEDAD, FALLINGNUMBER, OBSERVACIONES) VALUES ('%1', 'lab', %2, %3, "
                            "%4, %5, %6)")
                 .arg(fecha, Texto(m.horario), Texto(m.tipo), Numero(m.humedad), Numero(m.falling),
                      Texto(m.observaciones)));
  QSqlQuery clave(e.Otra());
  clave.exec(QStringLiteral("SELECT MAX(ID) FROM v_mv_zentalia"));
  // The new row's key is taken as MAX(ID), or -1 when no row comes back.
  return clave.next() ? clave.value(0).toLongLong() : -1;
}

void FijarEmpresa(EntornoPrueba& e, const QString& nombre) {
  e.Ejecutar(QStringLiteral("UPDATE ta_configuracion SET VALOR = '%1' WHERE CLAVE = 'NOMBRE'")
                 .arg(QString(nombre).replace('\'', "''")));
}

void IrAlReporte(frmHarina& w) {
  auto* barra = PestanasDe(w)->findChild<QTabBar*>();
  // Clicks the centre of the second tab, the one at index 1.
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
}

void PedirReporte(frmHarina& w, const QString& desde, const QString& hasta) {
  IrAlReporte(w);
  for (const QString& fecha : {desde, hasta}) {
    auto* campo = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // A date made only of blanks is put whole into the focused line edit. Any other date is typed,
    // so an empty one types nothing and only presses Return.
    if (campo && !fecha.isEmpty() && fecha.trimmed().isEmpty())
      campo->setText(fecha);
    else
      Teclear(fecha);
    Tecla(Qt::Key_Return);
  }
  // F6 is pressed after both dates have been confirmed with Return.
  Tecla(Qt::Key_F6);
}

QString TextoPdf(const QString& ruta) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
  // Waits up to two minutes. On failure it returns a bracketed message with the error, so the
  // test's comparison shows why.
  if (!pdftotext.waitForFinished(120000) || pdftotext.exitCode() != 0)
    return QStringLiteral("<pdftotext no pudo leer %1: %2 %3>")
        .arg(ruta, pdftotext.errorString(), QString::fromUtf8(pdftotext.readAllStandardError()));
  // The face joins "fi" and "fl" into one glyph, which pdftotext gives back
  // as its ligature character; a reader sees the two letters.
  return QString::fromUtf8(pdftotext.readAllStandardOutput())
      .replace(QChar(0xFB01), QStringLiteral("fi"))
      .replace(QChar(0xFB02), QStringLiteral("fl"));
}
