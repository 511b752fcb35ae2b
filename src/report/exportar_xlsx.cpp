/*
 * Writes the analyses as a libxlsxwriter workbook under a temporary name beside the destination,
 * then renames it over the destination. The analysis sheet takes two passes over the rows. The
 * first fixes each column's width and each numeric column's decimals, and these choose its
 * formats. The second writes the cells, judging each number against the limits in force for its
 * row's flour type and date, which LimitesDeFila caches per type, and picking the red format for a
 * value out of its limits. The limits sheet lists LimitesEnVigor over the analyses' span of dates.
 * Libro frees a workbook that was never closed, so a cancel or a throw writes nothing.
 */
#include "report/exportar_xlsx.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

#include "analisis/columnas.h"
#include "analisis/valores.h"
#include "report/exportar_csv.h"

namespace {

// LimitesDeFila keys its cache by this cell.
constexpr int kTipo = 0;  // the flour type among an analysis's cells
// Anchos adds 2 to the capped count, so the widest column is 62 characters.
constexpr int kAnchoMaximo = 60;

QByteArray Utf8(const QString& texto) { return texto.toUtf8(); }

// Counts the digits after the last point or comma: "12,345" gives 3, "15" gives 0, and "1.234,5"
// gives 1.
int Decimales(const QString& numero) {
  const qsizetype marca =
      std::max(numero.lastIndexOf(QLatin1Char('.')), numero.lastIndexOf(QLatin1Char(',')));
  return marca < 0 ? 0 : static_cast<int>(numero.size() - marca - 1);
}

// 0 gives "0" and 3 gives "0.000".
QByteArray FormatoNumero(int decimales) {
  return decimales <= 0 ? QByteArray("0") : "0." + QByteArray(decimales, '0');
}

// "hh:mm:ss" as the fraction of a day a spreadsheet keeps for a time; -1 for
// any other text. Read by hand: Qt's parser would cost more than the rest of
// the row.
double FraccionDelDia(const QString& hora) {
  // Any text that is not exactly two-digit groups around two colons gives -1, and the caller then
  // writes it as text.
  if (hora.size() != 8 || hora.at(2) != QLatin1Char(':') || hora.at(5) != QLatin1Char(':'))
    return -1;
  int partes[3] = {0, 0, 0};
  for (int p = 0; p < 3; ++p) {
    const QChar decenas = hora.at(3 * p);
    const QChar unidades = hora.at(3 * p + 1);
    if (!decenas.isDigit() || !unidades.isDigit()) return -1;
    partes[p] = decenas.digitValue() * 10 + unidades.digitValue();
  }
  // "24:00:00" or "12:60:00" is rejected.
  if (partes[0] > 23 || partes[1] > 59 || partes[2] > 59) return -1;
  // "06:30:00" gives 23400 / 86400 ≈ 0.2708.
  return (partes[0] * 3600 + partes[1] * 60 + partes[2]) / 86400.0;
}

// The time fields are zero, so the cell carries a date alone.
lxw_datetime Dia(const QDate& fecha) { return {fecha.year(), fecha.month(), fecha.day(), 0, 0, 0}; }

// The workbook, freed without being written unless it was closed.
class Libro {
 public:
  explicit Libro(const QString& ruta) {
    lxw_workbook_options opciones{};
    // Rows go to disk as they are written: 100,000 analyses take no more
    // memory than ten.
    opciones.constant_memory = LXW_TRUE;
    opciones.use_zip64 = LXW_TRUE;
    // A null workbook is reported by GuardarXlsx before any use.
    libro_ = workbook_new_opt(QFile::encodeName(ruta).constData(), &opciones);
  }
  ~Libro() {
    // A workbook that was never closed is released without writing its file.
    if (libro_) lxw_workbook_free(libro_);
  }
  Libro(const Libro&) = delete;
  Libro& operator=(const Libro&) = delete;

  lxw_workbook* get() const { return libro_; }
  // workbook_close both writes and frees the workbook. Nulling the pointer keeps the destructor
  // from freeing it again.
  lxw_error Cerrar() {
    const lxw_error error = workbook_close(libro_);
    libro_ = nullptr;
    return error;
  }

 private:
  lxw_workbook* libro_ = nullptr;
};

struct Formatos {
  lxw_format* encabezado = nullptr;
  lxw_format* fecha = nullptr;
  lxw_format* hora = nullptr;
  // These arrays are indexed like an analysis's cells. Columns that are not numbers keep null
  // formats.
  std::array<lxw_format*, kColumnasReporte> numero{};
  std::array<lxw_format*, kColumnasReporte> fuera{};
};

void Encabezar(lxw_worksheet* hoja, const QStringList& titulos, lxw_format* formato) {
  for (int c = 0; c < titulos.size(); ++c)
    worksheet_write_string(hoja, 0, static_cast<lxw_col_t>(c), Utf8(titulos[c]).constData(),
                           formato);
  // The titles stay in view however far down the operator scrolls.
  worksheet_freeze_panes(hoja, 1, 0);
}

// Each width is the character count, capped at kAnchoMaximo, plus 2.
void Anchos(lxw_worksheet* hoja, const std::vector<int>& anchos) {
  for (std::size_t c = 0; c < anchos.size(); ++c)
    worksheet_set_column(hoja, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                         std::min(anchos[c], kAnchoMaximo) + 2, nullptr);
}

// The limits of each column in force for one flour type and day. The rows
// come by day, the types of a day mixed: each type keeps the limits of the
// last day it was looked up for.
class LimitesDeFila {
 public:
  using Vigentes = std::array<std::optional<Limite>, kColumnasReporte>;
  explicit LimitesDeFila(const QList<Limite>& limites) : limites_(limites) {}
  // The cache entry is recomputed only when the type is new or the row's day differs from the last
  // day seen for that type. For rows (day 1, A), (day 1, B), (day 1, A), the third row reuses A's
  // limits, while a later (day 2, A) recomputes them. Columns that are not numbers get no limit.
  // With no limits at all, one shared empty array is returned.
  const Vigentes& De(const AnalisisReporte& fila) {
    if (limites_.isEmpty()) return ninguno_;
    const QString& tipo = fila.celdas[kTipo];
    // A new entry starts with an invalid date, so nueva forces the computation even for a row
    // whose date is itself invalid.
    auto [entrada, nueva] = porTipo_.try_emplace(tipo);
    Dia& dia = entrada->second;
    if (nueva || dia.fecha != fila.fecha) {
      dia.fecha = fila.fecha;
      for (int c = 0; c < kColumnasReporte; ++c)
        dia.vigentes[c] = ColumnasReporte()[c].numero
                              ? LimiteVigente(limites_, tipo, ColumnasReporte()[c].campo, dia.fecha)
                              : std::nullopt;
    }
    return dia.vigentes;
  }

 private:
  struct Dia {
    QDate fecha;
    Vigentes vigentes;
  };
  // This is a reference: the list given to the constructor must outlive the object.
  const QList<Limite>& limites_;
  const Vigentes ninguno_{};
  std::map<QString, Dia> porTipo_;
};

// Returns false as soon as avanzar answers false. The caller then leaves the workbook unclosed, so
// nothing is written.
bool HojaAnalisis(lxw_workbook* libro, Formatos& f, const std::vector<AnalisisReporte>& analisis,
                  const QList<Limite>& limites, const std::function<bool(qint64)>& avanzar) {
  const auto& columnas = ColumnasReporte();
  lxw_worksheet* hoja = workbook_add_worksheet(libro, "Análisis");

  QStringList titulos{QStringLiteral("Fecha")};
  // 10 is the length of a dd/mm/yyyy date.
  std::vector<int> anchos{10};
  std::array<int, kColumnasReporte> decimales{};
  std::array<TipoCampo, kColumnasReporte> tipos{};
  for (int c = 0; c < kColumnasReporte; ++c) {
    tipos[c] = ColumnaPorIndice(c + 1)->tipo;
    titulos << columnas[c].titulo;
    // Widths start at each title's length. The date column is at index 0, so cell column c is at c
    // + 1.
    anchos.push_back(static_cast<int>(columnas[c].titulo.size()));
  }
  // Widths and decimals need every row before the first is written.
  for (const AnalisisReporte& fila : analisis)
    for (int c = 0; c < kColumnasReporte; ++c) {
      const QString& celda = fila.celdas[c];
      // The longest line of the text, counted in place.
      int largo = 0;
      int linea = 0;
      // Only the longest line of a cell counts: "ab\ncdef" gives 4.
      for (const QChar c : celda) {
        linea = c == QLatin1Char('\n') ? 0 : linea + 1;
        largo = std::max(largo, linea);
      }
      anchos[c + 1] = std::max(anchos[c + 1], largo);
      // A column holding "12,5" and "3,125" gets 3 decimals. No column gets more than 6.
      if (columnas[c].numero && !std::isnan(fila.valores[c]))
        decimales[c] = std::max(decimales[c], std::min(6, Decimales(celda)));
    }
  // One format per look: libxlsxwriter looks a format up again on every cell
  // when another one has the same look.
  std::map<int, std::pair<lxw_format*, lxw_format*>> porDecimales;
  // Keeps one pair per decimal count: the plain format and the red one. A reference into the
  // std::map stays valid when later counts are added.
  const auto conDecimales = [&](int cuantos) -> const std::pair<lxw_format*, lxw_format*>& {
    auto& formatos = porDecimales[cuantos];
    auto& [numero, fuera] = formatos;
    if (!numero) {
      const QByteArray formato = FormatoNumero(cuantos);
      numero = workbook_add_format(libro);
      format_set_num_format(numero, formato.constData());
      fuera = workbook_add_format(libro);
      format_set_num_format(fuera, formato.constData());
      format_set_font_color(fuera, LXW_COLOR_RED);
    }
    return formatos;
  };
  for (int c = 0; c < kColumnasReporte; ++c) {
    if (!columnas[c].numero) continue;
    std::tie(f.numero[c], f.fuera[c]) = conDecimales(decimales[c]);
  }
  Anchos(hoja, anchos);
  Encabezar(hoja, titulos, f.encabezado);

  LimitesDeFila vigentes(limites);
  // Row 0 is the header, so row r holds the r-th analysis, and r is also the count given to
  // avanzar.
  lxw_row_t r = 0;
  for (const AnalisisReporte& fila : analisis) {
    ++r;
    // A row without a valid date leaves its date cell empty.
    if (fila.fecha.isValid()) {
      lxw_datetime dia = Dia(fila.fecha);
      worksheet_write_datetime(hoja, r, 0, &dia, f.fecha);
    }
    const auto& limitesFila = vigentes.De(fila);
    for (int c = 0; c < kColumnasReporte; ++c) {
      const QString& celda = fila.celdas[c];
      // Empty cells are not written at all.
      if (celda.isEmpty()) continue;
      const auto columna = static_cast<lxw_col_t>(c + 1);
      if (columnas[c].numero && !std::isnan(fila.valores[c])) {
        const double valor = fila.valores[c];
        // Without a limit, the default Juicio is used and the value gets the column's plain
        // format.
        const Juicio juicio = limitesFila[c] ? Juzgar(*limitesFila[c], valor) : Juicio{};
        lxw_format* formato = juicio.veredicto == Veredicto::Fuera ? f.fuera[c] : f.numero[c];
        // The cell holds the value exactly; only its look is rounded, and a
        // value past its bound never looks onto or inside it (one that the
        // column's decimals show whole cannot).
        if (juicio.lado != Lado::Ninguno && !EscaladoExacto(valor, decimales[c])) {
          const int propios = Decimales(
              MostrarJuzgado(*ColumnaPorIndice(c + 1), QVariant(valor), juicio, QStringLiteral("."))
                  .texto);
          if (propios > decimales[c]) {
            const auto& formatos = conDecimales(propios);
            formato = juicio.veredicto == Veredicto::Fuera ? formatos.second : formatos.first;
          }
        }
        worksheet_write_number(hoja, r, columna, valor, formato);
        continue;
      }
      // A time column whose text does not parse is written as text.
      const double hora = tipos[c] == TipoCampo::Hora ? FraccionDelDia(celda) : -1;
      if (hora >= 0)
        worksheet_write_number(hoja, r, columna, hora, f.hora);
      else
        worksheet_write_string(hoja, r, columna, Utf8(celda).constData(), nullptr);
    }
    if (!avanzar(r)) return false;
  }
  return true;
}

// The span covers the analyses' valid dates. Without any, it is today alone.
void HojaEspecificaciones(lxw_workbook* libro, const Formatos& f,
                          const std::vector<AnalisisReporte>& analisis,
                          const QList<Limite>& limites) {
  lxw_worksheet* hoja = workbook_add_worksheet(libro, "Especificaciones");
  lxw_format* encabezado = f.encabezado;
  lxw_format* fecha = f.fecha;
  const QStringList titulos{QStringLiteral("Tipo de harina"), QStringLiteral("Análisis"),
                            QStringLiteral("Unidad"),         QStringLiteral("Mínimo"),
                            QStringLiteral("Aviso mínimo"),   QStringLiteral("Aviso máximo"),
                            QStringLiteral("Máximo"),         QStringLiteral("Vigente desde")};
  QDate desde, hasta;
  for (const AnalisisReporte& fila : analisis) {
    if (!fila.fecha.isValid()) continue;
    if (!desde.isValid() || fila.fecha < desde) desde = fila.fecha;
    if (!hasta.isValid() || fila.fecha > hasta) hasta = fila.fecha;
  }
  if (!desde.isValid()) desde = hasta = QDate::currentDate();
  const QList<Limite> vigentes = LimitesEnVigor(limites, desde, hasta);

  std::vector<int> anchos;
  for (const QString& titulo : titulos) anchos.push_back(static_cast<int>(titulo.size()));
  // The texts are made first so the widths are known before anything is written.
  std::vector<std::array<QString, 3>> textos;
  for (const Limite& limite : vigentes) {
    const ColumnaAnalisis* columna = CampoPorNombre(limite.campo);
    // A field the column table does not know appears under its own name, with no unit.
    std::array<QString, 3> fila{limite.tipoHarina, columna ? columna->tituloReporte : limite.campo,
                                columna ? columna->unidad : QString()};
    for (int c = 0; c < 3; ++c) anchos[c] = std::max(anchos[c], static_cast<int>(fila[c].size()));
    textos.push_back(fila);
  }
  Anchos(hoja, anchos);
  Encabezar(hoja, titulos, encabezado);
  lxw_row_t r = 0;
  for (const Limite& limite : vigentes) {
    // textos was filled in the order of vigentes, so the index read before the increment matches
    // this limit. Row 0 is the header.
    const std::array<QString, 3>& fila = textos[r];
    ++r;
    for (lxw_col_t c = 0; c < 3; ++c)
      if (!fila[c].isEmpty())
        worksheet_write_string(hoja, r, c, Utf8(fila[c]).constData(), nullptr);
    // An absent bound leaves its cell empty. The bounds fill columns 3 to 6 in the titles' order.
    const std::array<std::optional<double>, 4> cotas{limite.minimo, limite.avisoMinimo,
                                                     limite.avisoMaximo, limite.maximo};
    for (lxw_col_t c = 0; c < 4; ++c)
      if (cotas[c]) worksheet_write_number(hoja, r, 3 + c, *cotas[c], nullptr);
    if (limite.vigenteDesde.isValid()) {
      lxw_datetime dia = Dia(limite.vigenteDesde);
      worksheet_write_datetime(hoja, r, 7, &dia, fecha);
    }
  }
}

}  // namespace

// Sorts by trimmed lower-case type, then column index (unknown fields take 99 and go last), then
// field, then date. The stable sort keeps equal keys in their input order. A row is kept when it
// starts no later than hasta and the next row of its type and field does not start on or before
// desde. For rows from 1 January and 1 March, a span of 10 February to 15 March keeps both, and a
// span of 5 to 9 March keeps only the March row.
QList<Limite> LimitesEnVigor(const QList<Limite>& limites, const QDate& desde, const QDate& hasta) {
  const auto clave = [](const Limite& l) {
    return std::make_pair(l.tipoHarina.trimmed().toLower(), l.campo.trimmed().toUpper());
  };
  const auto orden = [&](const Limite& l) {
    const ColumnaAnalisis* columna = CampoPorNombre(l.campo);
    return std::make_tuple(l.tipoHarina.trimmed().toLower(), columna ? columna->indice : 99,
                           l.campo.trimmed().toUpper(), l.vigenteDesde);
  };
  QList<Limite> ordenados = limites;
  std::stable_sort(ordenados.begin(), ordenados.end(),
                   [&](const Limite& a, const Limite& b) { return orden(a) < orden(b); });
  QList<Limite> enVigor;
  for (qsizetype i = 0; i < ordenados.size(); ++i) {
    const Limite& limite = ordenados[i];
    // A row rules from its day until the next row of its type and column.
    const bool hayOtra = i + 1 < ordenados.size() && clave(ordenados[i + 1]) == clave(limite);
    if (limite.vigenteDesde > hasta) continue;
    if (hayOtra && ordenados[i + 1].vigenteDesde <= desde) continue;
    enVigor.append(limite);
  }
  return enVigor;
}

bool GuardarXlsx(const QString& ruta, const std::vector<AnalisisReporte>& analisis,
                 const QList<Limite>& limites, const QString& registro,
                 const std::function<bool(qint64)>& avanzar) {
  const QFileInfo destino(ruta);
  const QString carpeta = destino.absolutePath();
  if (!QDir().mkpath(carpeta))
    NoSeExporto(ruta, QStringLiteral("no se pudo crear la carpeta «%1»").arg(carpeta));
  // The temporary file holds the name until the workbook is renamed over
  // the destination; any way out before that removes it.
  QTemporaryFile temporal(carpeta + QStringLiteral("/.") + destino.fileName() +
                          QStringLiteral(".XXXXXX"));
  if (!temporal.open()) NoSeExporto(ruta, temporal.errorString());
  // The file is closed so libxlsxwriter can open it by name. QTemporaryFile still owns the name
  // and removes the file when destroyed.
  temporal.close();
  {
    // The workbook lives in this block so it is closed or freed before the rename. Any earlier
    // return or throw frees it unwritten and removes the temporary file.
    Libro libro(temporal.fileName());
    if (!libro.get()) NoSeExporto(ruta, QStringLiteral("no se pudo preparar el libro"));
    Formatos formatos;
    formatos.encabezado = workbook_add_format(libro.get());
    format_set_bold(formatos.encabezado);
    formatos.fecha = workbook_add_format(libro.get());
    // A fixed pattern, so every machine shows the same date.
    format_set_num_format(formatos.fecha, "dd/mm/yyyy");
    formatos.hora = workbook_add_format(libro.get());
    format_set_num_format(formatos.hora, "hh:mm");
    if (!HojaAnalisis(libro.get(), formatos, analisis, limites, avanzar)) return false;
    // The limits sheet is added even without limits, then holding only its header.
    HojaEspecificaciones(libro.get(), formatos, analisis, limites);
    lxw_worksheet* hoja = workbook_add_worksheet(libro.get(), "Registro de cambios");
    worksheet_write_string(hoja, 0, 0, Utf8(registro).constData(), nullptr);
    // At least 10 characters wide, otherwise the trail head's length plus 2.
    worksheet_set_column(hoja, 0, 0, std::max<qsizetype>(10, registro.size() + 2), nullptr);
    const lxw_error error = libro.Cerrar();
    if (error != LXW_NO_ERROR) NoSeExporto(ruta, QString::fromUtf8(lxw_strerror(error)));
  }
  // A file made here is read by others as any document is.
  temporal.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
  // A failed rename is reported with the system's reason from errno.
  if (std::rename(QFile::encodeName(temporal.fileName()).constData(),
                  QFile::encodeName(ruta).constData()) != 0)
    NoSeExporto(ruta, QString::fromLocal8Bit(std::strerror(errno)));
  // After the rename the name belongs to the destination, so the temporary object must not try to
  // remove it.
  temporal.setAutoRemove(false);
  return true;
}
