#include "report/exportar_csv.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "analisis/columnas.h"
#include "services/falla.h"
#include "services/regional.h"

namespace {

// A stored number exactly, added to the line: the shortest decimal writing
// that reads back as the same double, never in exponent form (which a
// spreadsheet may take for text), with the file's decimal mark. The screen's
// decimals are no business of a data file. Written in place: a year's export
// writes tens of thousands of them.
void AgregarNumero(QString& linea, double valor, QChar decimal) {
  // A subnormal's shortest fixed writing runs to some 330 characters.
  char texto[400];
  const std::to_chars_result fin =
      std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
  const qsizetype desde = linea.size();
  linea += QLatin1StringView(texto, fin.ptr - texto);
  if (decimal == QLatin1Char('.')) return;
  const qsizetype punto = linea.indexOf(QLatin1Char('.'), desde);
  if (punto >= 0) linea[punto] = decimal;
}

// "hh:mm:ss" as HH:mm when its seconds are nought, the way the operator
// types it; any other text stays whole.
QString HoraMinutos(const QString& hora) {
  const bool esHora =
      hora.size() == 8 && hora.at(2) == QLatin1Char(':') && hora.at(5) == QLatin1Char(':');
  return esHora && hora.endsWith(QLatin1String(":00")) ? hora.left(5) : hora;
}

// A text as a spreadsheet must take it: never as a formula, never as a
// number. One that begins the way a formula does (=, +, -, @, a tab or a
// carriage return) goes out behind an apostrophe, so that a remark typed as
// =HYPERLINK(...) opens as the text it is; one made of digits alone (the
// flour types "000" and "0000") goes out as ="000", the one writing that
// spreadsheets keep as text with its zeros. Neither can carry anything but
// the text: the digits need no quoting, and the apostrophe ends any formula.
QString TextoSeguro(const QString& texto) {
  if (texto.isEmpty()) return texto;
  const QChar primero = texto.front();
  if (primero == QLatin1Char('=') || primero == QLatin1Char('+') || primero == QLatin1Char('-') ||
      primero == QLatin1Char('@') || primero == QLatin1Char('\t') || primero == QLatin1Char('\r'))
    return QLatin1Char('\'') + texto;
  const bool cifras = std::all_of(texto.begin(), texto.end(), [](QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
  });
  if (cifras) return QStringLiteral("=\"") + texto + QLatin1Char('"');
  return texto;
}

void Agregar(QString& linea, const QString& campo, QChar separador) {
  bool comillas = false;
  for (const QChar c : campo) {
    if (c == separador || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
        c == QLatin1Char('\r')) {
      comillas = true;
      break;
    }
  }
  if (!comillas) {
    linea += campo;
    return;
  }
  linea += QLatin1Char('"');
  linea += QString(campo).replace(QLatin1Char('"'), QLatin1String("\"\""));
  linea += QLatin1Char('"');
}

}  // namespace

FormatoCsv FormatoCsvDelOperador() {
  if (regional::SeparadorDecimal() == QLatin1String(","))
    return {QLatin1Char(';'), QLatin1Char(',')};
  return {QLatin1Char(','), QLatin1Char('.')};
}

bool EscribirCsv(QIODevice& destino, const std::vector<AnalisisReporte>& analisis,
                 const FormatoCsv& formato, const QString& registro,
                 const std::function<bool(qint64)>& avanzar) {
  const auto& columnas = ColumnasReporte();
  std::array<TipoCampo, kColumnasReporte> tipos{};
  QString linea = QStringLiteral("\uFEFFFecha");
  for (int c = 0; c < kColumnasReporte; ++c) {
    tipos[c] = ColumnaPorIndice(c + 1)->tipo;
    linea += formato.separador;
    Agregar(linea, columnas[c].titulo, formato.separador);
  }
  linea += QLatin1String("\r\n");
  // The records go out in blocks: one write per analysis would cost more than
  // the text itself.
  constexpr qsizetype kBloque = 64 * 1024;
  QByteArray bloque;
  const auto vaciar = [&] {
    const bool escrito = destino.write(bloque) == bloque.size();
    // resize, not clear: the block keeps its memory for the next one.
    bloque.resize(0);
    return escrito;
  };
  bloque += linea.toUtf8();
  qint64 escritas = 0;
  // The analyses come by day: a day's text is made once.
  QDate dia;
  QString textoDia;
  for (const AnalisisReporte& fila : analisis) {
    linea.resize(0);
    if (fila.fecha != dia) {
      dia = fila.fecha;
      textoDia = dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    linea += textoDia;
    for (int c = 0; c < kColumnasReporte; ++c) {
      linea += formato.separador;
      const QString& celda = fila.celdas[c];
      if (tipos[c] == TipoCampo::Numero && !std::isnan(fila.valores[c]))
        AgregarNumero(linea, fila.valores[c], formato.decimal);
      else if (tipos[c] == TipoCampo::Hora)
        Agregar(linea, HoraMinutos(celda), formato.separador);
      else
        Agregar(linea, TextoSeguro(celda), formato.separador);
    }
    linea += QLatin1String("\r\n");
    bloque += linea.toUtf8();
    if (bloque.size() >= kBloque && !vaciar()) return false;
    if (!avanzar(++escritas)) return false;
  }
  linea = QStringLiteral("\r\n");
  Agregar(linea, TextoSeguro(registro), formato.separador);
  linea += QLatin1String("\r\n");
  bloque += linea.toUtf8();
  return vaciar();
}

void NoSeExporto(const QString& ruta, const QString& razon) {
  throw Falla(Falla::kArchivo,
              QStringLiteral("No se pudo exportar a «%1»: %2.\nNo se guardó nada (no quedó ningún "
                             "archivo a medias). Elija una carpeta donde se pueda escribir, o "
                             "libere espacio en el disco, y vuelva a intentarlo.")
                  .arg(QDir::toNativeSeparators(ruta), razon));
}

bool GuardarCsv(const QString& ruta, const std::vector<AnalisisReporte>& analisis,
                const FormatoCsv& formato, const QString& registro,
                const std::function<bool(qint64)>& avanzar) {
  const QString carpeta = QFileInfo(ruta).absolutePath();
  if (!QDir().mkpath(carpeta))
    NoSeExporto(ruta, QStringLiteral("no se pudo crear la carpeta «%1»").arg(carpeta));
  QSaveFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly)) NoSeExporto(ruta, archivo.errorString());
  if (!EscribirCsv(archivo, analisis, formato, registro, avanzar)) {
    const bool cancelado = archivo.error() == QFileDevice::NoError;
    const QString razon = archivo.errorString();
    archivo.cancelWriting();
    if (cancelado) return false;
    NoSeExporto(ruta, razon);
  }
  if (!archivo.commit()) NoSeExporto(ruta, archivo.errorString());
  return true;
}
