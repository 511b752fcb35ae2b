/*
 * Holds a lookup's rows as one ColumnaTextos per column. Each column packs its texts end to end,
 * in Latin-1 bytes until a text needs more and in UTF-16 after that, with each row's end offset
 * kept beside them. Reemplazar closes the columns into contiguous buffers, and Qt's model
 * interface shows them. A sort only rebuilds the permutation orden_, and marks and changed texts
 * are keyed by the row as read. Searches fold ASCII case by hand and hand anything past ASCII to
 * Qt's Unicode comparison.
 */
#include "lookup/modelo_consulta.h"

#include <QFont>
#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Compared without regard to case past the plain ASCII letters: as
// QStringView::compare does, on UTF-16 (Unicode's folding takes some Latin-1
// letters out of Latin-1: the micro sign folds to a Greek mu).
int CompararLento(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive); }
int CompararLento(QLatin1StringView a, QStringView b) { return CompararLento(QString(a), b); }
int CompararLento(QStringView a, QLatin1StringView b) { return CompararLento(a, QString(b)); }
int CompararLento(QLatin1StringView a, QLatin1StringView b) {
  return CompararLento(QString(a), QString(b));
}

// Texts compared without regard to case, as QStringView::compare does, with
// the plain ASCII letters folded here: a sort of a hundred thousand names
// makes some two million comparisons.
template <typename A, typename B>
int CompararSinCaso(A a, B b) {
  // Equal units are skipped and ASCII capitals are lowered before the units are compared. At the
  // first unit past ASCII, the rest of both texts from that point goes to CompararLento. Example:
  // "abc" against "ABD" compares c (99) with d (100) and answers -1. When the shared prefix is
  // equal, the shorter text comes first.
  const qsizetype comunes = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < comunes; ++i) {
    char16_t x = a[i].unicode();
    char16_t y = b[i].unicode();
    if (x == y) continue;
    if (x >= 128 || y >= 128) return CompararLento(a.mid(i), b.mid(i));
    if (x >= u'A' && x <= u'Z') x += 32;
    if (y >= u'A' && y <= u'Z') y += 32;
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// These are the ASCII blanks that QString::trimmed removes: the space and codes 9 to 13.
bool EspacioAscii(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Whether the text, trimmed of blanks, starts with `clave` (plain ASCII, in
// lower case) without regard to case: 1 it does, 0 it does not, -1 a
// character past ASCII came first, which only Unicode's tables may fold (the
// Kelvin sign is a "k").
template <typename V>
int EmpiezaAscii(V texto, QStringView clave) {
  // Example: "  Perez" with clave "pe" skips two blanks, lowers 'P', matches 'e' and answers 1.
  // "Ñandu" with clave "n" meets Ñ first and answers -1, which leaves the test to Empieza.
  const qsizetype largo = texto.size();
  qsizetype i = 0;
  for (; i < largo; ++i) {
    const char16_t c = texto[i].unicode();
    if (c >= 128) return -1;
    if (!EspacioAscii(c)) break;
  }
  // Folding keeps every text's length: one too short never matches.
  if (largo - i < clave.size()) return 0;
  for (qsizetype j = 0; j < clave.size(); ++j) {
    char16_t c = texto[i + j].unicode();
    if (c >= 128) return -1;
    if (c >= u'A' && c <= u'Z') c += 32;
    if (c != clave[j].unicode()) return 0;
  }
  return 1;
}

bool Empieza(QStringView texto, QStringView clave) {
  return texto.trimmed().startsWith(clave, Qt::CaseInsensitive);
}
bool Empieza(QLatin1StringView texto, QStringView clave) { return Empieza(QString(texto), clave); }

}  // namespace

// Appends one row's text. Texts stay as bytes while every character fits in one. The first text
// that does not fit turns the whole column to UTF-16 for good. finesLeidos_ receives the running
// total of units, so a row runs from the previous row's end to its own. Example: "ab" then "c"
// give the bytes "abc" and the ends 2 and 3. A following "€" widens "abc" and adds the end 4.
void ColumnaTextos::Agregar(QStringView texto) {
  if (!texto.isEmpty() && texto.front().isSpace()) blancoInicial_ = true;
  mayor_ = std::max(mayor_, texto.size());
  if (!ancha_) {
    if (std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() <= 0xFF; })) {
      for (const QChar c : texto) latinosLeidos_.push_back(static_cast<unsigned char>(c.unicode()));
      finesLeidos_.push_back(static_cast<quint32>(latinosLeidos_.size()));
      return;
    }
    // The first text past Latin-1: the column turns to UTF-16.
    anchosLeidos_.assign(latinosLeidos_.cbegin(), latinosLeidos_.cend());
    // Swapping with an empty deque releases its memory, which clear is not required to do.
    std::deque<unsigned char>().swap(latinosLeidos_);
    ancha_ = true;
  }
  for (const QChar c : texto) anchosLeidos_.push_back(c.unicode());
  finesLeidos_.push_back(static_cast<quint32>(anchosLeidos_.size()));
}

// Copies the texts and ends from the growing deques into one contiguous array each, so any row can
// be viewed in place. A column that read no rows is left as it is.
void ColumnaTextos::Cerrar() {
  if (finesLeidos_.empty()) return;
  fines_.assign(finesLeidos_.cbegin(), finesLeidos_.cend());
  std::deque<quint32>().swap(finesLeidos_);
  if (ancha_) {
    anchos_ = QString(static_cast<qsizetype>(anchosLeidos_.size()), Qt::Uninitialized);
    std::copy(anchosLeidos_.cbegin(), anchosLeidos_.cend(),
              reinterpret_cast<char16_t*>(anchos_.data()));
    std::deque<char16_t>().swap(anchosLeidos_);
  } else {
    latinos_ = QByteArray(static_cast<qsizetype>(latinosLeidos_.size()), Qt::Uninitialized);
    std::copy(latinosLeidos_.cbegin(), latinosLeidos_.cend(), latinos_.data());
    std::deque<unsigned char>().swap(latinosLeidos_);
  }
  bool sustitutos = false;
  for (const QChar c : std::as_const(anchos_)) sustitutos |= c.isSurrogate();
  sustitutos_ = sustitutos;
}

QLatin1StringView ColumnaTextos::Latino(qsizetype fila) const {
  const qsizetype inicio = Inicio(fila);
  return QLatin1StringView(latinos_.constData() + inicio, fines_[fila] - inicio);
}

// Answers the first row from desde to hasta-1 whose text, after leading blanks, starts with clave,
// or -1 when none does. clave must be ASCII in lower case. inicio carries each row's end forward
// as the next row's start. Example: "ma" against "  Mango" skips two blanks, lowers 'M' and
// matches.
qsizetype ColumnaTextos::PrimeraAscii(QLatin1StringView clave, qsizetype desde,
                                      qsizetype hasta) const {
  const auto* datos = reinterpret_cast<const unsigned char*>(latinos_.constData());
  const qsizetype largoClave = clave.size();
  qsizetype inicio = Inicio(desde);
  for (qsizetype fila = desde; fila < hasta; ++fila) {
    const qsizetype fin = fines_[fila];
    qsizetype i = inicio;
    while (i < fin && EspacioAscii(datos[i])) ++i;
    if (i < fin && (datos[i] == 0x85 || datos[i] == 0xA0)) {
      // Latin-1's own blanks (next line, no-break space) are trimmed too.
      if (Empieza(QLatin1StringView(latinos_.constData() + inicio, fin - inicio), QString(clave)))
        return fila;
    } else if (fin - i >= largoClave) {
      // No Latin-1 letter past ASCII folds to an ASCII one.
      qsizetype j = 0;
      for (; j < largoClave; ++j) {
        unsigned char c = datos[i + j];
        if (c >= 'A' && c <= 'Z') c += 32;
        if (c != static_cast<unsigned char>(clave[j].toLatin1())) break;
      }
      if (j == largoClave) return fila;
    }
    inicio = fin;
  }
  return -1;
}

QStringView ColumnaTextos::Ancho(qsizetype fila) const {
  const qsizetype inicio = Inicio(fila);
  return QStringView(anchos_).mid(inicio, fines_[fila] - inicio);
}

QString ColumnaTextos::Texto(qsizetype fila) const {
  return ancha_ ? Ancho(fila).toString() : QString(Latino(fila));
}

// Calls f with the row's text in the column's stored form, either a Latin-1 view or a UTF-16 view,
// so nothing is copied. A column or row out of range gives f an empty UTF-16 view. f must answer
// one type for every form.
template <typename F>
decltype(auto) ModeloConsulta::Ver(int fisica, int columna, F&& f) const {
  if (columna < 0 || columna >= static_cast<int>(leidas_.columnas.size())) return f(QStringView());
  const ColumnaTextos& textos = leidas_.columnas[columna];
  if (fisica < 0 || fisica >= textos.Filas()) return f(QStringView());
  return textos.Latina() ? f(textos.Latino(fisica)) : f(textos.Ancho(fisica));
}

int ModeloConsulta::rowCount(const QModelIndex& padre) const {
  return padre.isValid() ? 0 : static_cast<int>(filas_);
}

int ModeloConsulta::columnCount(const QModelIndex& padre) const {
  return padre.isValid() ? 0 : static_cast<int>(encabezados_.size());
}

// fila is the shown position. Changes are keyed by the read row from Fisica, so a text from
// SetTexto wins over the text read and stays with its row through a sort. Example: with 5 headers,
// read row 3, column 2 is key 17. A row that a shorter column lacks answers an empty text.
QString ModeloConsulta::Texto(int fila, int columna) const {
  if (fila < 0 || fila >= filas_) return {};
  const int fisica = Fisica(fila);
  if (!cambios_.isEmpty()) {
    const auto cambio = cambios_.constFind(qint64(fisica) * encabezados_.size() + columna);
    if (cambio != cambios_.constEnd()) return *cambio;
  }
  if (columna < 0 || columna >= static_cast<int>(leidas_.columnas.size())) return {};
  const ColumnaTextos& textos = leidas_.columnas[columna];
  return fisica < textos.Filas() ? textos.Texto(fisica) : QString();
}

QVariant ModeloConsulta::data(const QModelIndex& indice, int rol) const {
  if (!indice.isValid()) return {};
  const int fila = indice.row();
  switch (rol) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return Texto(fila, indice.column());
    case Qt::CheckStateRole:
      if (casillas_ && indice.column() == 0) return Marcada(fila) ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::ForegroundRole:
      // Colours and bold are indexed by read row as well. An invalid colour, or a row past the
      // vector, leaves the view's default.
      if (static_cast<size_t>(Fisica(fila)) < leidas_.colores.size() &&
          leidas_.colores[Fisica(fila)].isValid())
        return leidas_.colores[Fisica(fila)];
      return {};
    case Qt::FontRole:
      if (static_cast<size_t>(Fisica(fila)) < leidas_.negritas.size() &&
          leidas_.negritas[Fisica(fila)]) {
        QFont negrita;
        negrita.setBold(true);
        return negrita;
      }
      return {};
    default:
      return {};
  }
}

bool ModeloConsulta::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
  // The only change the view may make: the operator's click on a check box.
  if (!indice.isValid() || !casillas_ || indice.column() != 0 || rol != Qt::CheckStateRole)
    return false;
  SetMarcada(indice.row(), valor.toInt() == Qt::Checked);
  return true;
}

QVariant ModeloConsulta::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
  if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole || seccion < 0 ||
      seccion >= encabezados_.size())
    return {};
  return encabezados_[seccion];
}

Qt::ItemFlags ModeloConsulta::flags(const QModelIndex& indice) const {
  if (!indice.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags banderas = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (casillas_ && indice.column() == 0) banderas |= Qt::ItemIsUserCheckable;
  return banderas;
}

// Setting the headers drops every row read, so rows must be handed over after the headers.
void ModeloConsulta::Encabezados(const QStringList& textos) {
  beginResetModel();
  encabezados_ = textos;
  OlvidarFilas();
  endResetModel();
}

// Each load starts unsorted, with no marks and no changed texts. The row count comes from the
// first column.
void ModeloConsulta::Reemplazar(FilasLeidas filas) {
  beginResetModel();
  leidas_ = std::move(filas);
  for (ColumnaTextos& columna : leidas_.columnas) columna.Cerrar();
  filas_ = leidas_.columnas.empty() ? 0 : leidas_.columnas.front().Filas();
  orden_.clear();
  columnaOrden_ = -1;
  marcas_.assign(static_cast<size_t>(filas_), 0);
  cambios_.clear();
  endResetModel();
}

void ModeloConsulta::Vaciar() {
  beginResetModel();
  OlvidarFilas();
  endResetModel();
}

void ModeloConsulta::OlvidarFilas() {
  leidas_ = FilasLeidas();
  orden_.clear();
  columnaOrden_ = -1;
  marcas_.clear();
  cambios_.clear();
  filas_ = 0;
}

void ModeloConsulta::SetCasillas(bool casillas) {
  if (casillas_ == casillas) return;
  beginResetModel();
  casillas_ = casillas;
  endResetModel();
}

void ModeloConsulta::SetTexto(int fila, int columna, const QString& texto) {
  // The column is checked against the headers, not against the columns read, so a column with no
  // texts read can still take a text.
  if (fila < 0 || fila >= filas_ || columna < 0 || columna >= encabezados_.size()) return;
  cambios_.insert(qint64(Fisica(fila)) * encabezados_.size() + columna, texto);
  emit dataChanged(index(fila, columna), index(fila, columna));
}

bool ModeloConsulta::Marcada(int fila) const {
  if (fila < 0 || fila >= filas_) return false;
  return marcas_[Fisica(fila)] != 0;
}

void ModeloConsulta::SetMarcada(int fila, bool marcada) {
  if (fila < 0 || fila >= filas_) return;
  marcas_[Fisica(fila)] = marcada ? 1 : 0;
  emit dataChanged(index(fila, 0), index(fila, 0), {Qt::CheckStateRole});
}

void ModeloConsulta::Ordenar(int columna, Qt::SortOrder orden) {
  if (columna < 0 || columna >= encabezados_.size() || filas_ == 0) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The persistent indexes (the selection and the current row) are noted with their read rows
  // before the order changes.
  const QModelIndexList antes = persistentIndexList();
  std::vector<int> fisicas;
  fisicas.reserve(antes.size());
  for (const QModelIndex& indice : antes) fisicas.push_back(Fisica(indice.row()));

  const auto menor = [&](int a, int b) {
    const int comparacion = Ver(a, columna, [&](auto x) {
      return Ver(b, columna, [&](auto y) { return CompararSinCaso(x, y); });
    });
    return orden == Qt::AscendingOrder ? comparacion < 0 : comparacion > 0;
  };
  // Rows read in order already (GROUP BY usually hands them so) need neither
  // a sort nor a permutation.
  bool enOrden = true;
  // The rows are already in order when none compares below the row before it. Example: "Ana",
  // "bea", "Carlos" read in that order and sorted ascending need no permutation.
  for (int i = 1; i < filas_ && enOrden; ++i) enOrden = !menor(Fisica(i), Fisica(i - 1));
  columnaOrden_ = columna;
  sentidoOrden_ = orden;
  if (enOrden && orden_.empty()) {
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return;
  }
  if (orden_.empty()) {
    orden_.resize(static_cast<size_t>(filas_));
    std::iota(orden_.begin(), orden_.end(), 0);
  }
  // A stable sort keeps rows of equal text in their current order. Example: "b", "A", "a"
  // ascending treat "A" and "a" as equal and give read rows 1, 2, 0.
  if (!enOrden) std::stable_sort(orden_.begin(), orden_.end(), menor);

  // The selection and the current row follow their rows.
  std::vector<int> posicion(static_cast<size_t>(filas_));
  // posicion inverts the permutation. With orden_ 1, 2, 0, read row 0 goes to shown position 2,
  // and its selection follows it there.
  for (int i = 0; i < filas_; ++i) posicion[orden_[i]] = i;
  QModelIndexList despues;
  despues.reserve(antes.size());
  for (qsizetype i = 0; i < antes.size(); ++i)
    despues.append(index(posicion[fisicas[i]], antes[i].column()));
  changePersistentIndexList(antes, despues);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ModeloConsulta::Buscar(int columna, QStringView clave) const {
  if (columna < 0 || columna >= encabezados_.size()) return -1;
  const QStringView buscada = clave.trimmed();
  // Sorted texts put every row that starts with the key together, first the
  // one shown first. Texts changed after the sort may be out of place.
  if (columna == columnaOrden_ && cambios_.isEmpty() &&
      columna < static_cast<int>(leidas_.columnas.size()) && leidas_.columnas[columna].Buscable())
    return BuscarPorMitades(columna, buscada);
  return BuscarEnOrden(columna, buscada);
}

// lado compares each row's text, cut to the key's length, with the key, and reverses the sign for
// a downward sort. The loop finds the first row that is not below the key, and Empieza confirms
// it. Example: ascending "Ana", "Beto", "Bruno", "Carla" with "br" finds "an" and "be" below, so
// row 2 is tested and answered.
int ModeloConsulta::BuscarPorMitades(int columna, QStringView buscada) const {
  // Compared as the sort compared the whole texts, so that the rows before
  // the matching ones compare below the key, those after above (or the other
  // way round, sorted downward). No text starts with a blank: trimming the
  // end never moves a key's match.
  const auto lado = [&](int fila) {
    const int comparacion = Ver(Fisica(fila), columna, [&](auto texto) {
      return CompararSinCaso(texto.left(buscada.size()), buscada);
    });
    return sentidoOrden_ == Qt::AscendingOrder ? comparacion : -comparacion;
  };
  int desde = 0, hasta = static_cast<int>(filas_);
  while (desde < hasta) {
    const int medio = desde + (hasta - desde) / 2;
    if (lado(medio) < 0)
      desde = medio + 1;
    else
      hasta = medio;
  }
  if (desde < filas_ &&
      Ver(Fisica(desde), columna, [&](auto texto) { return Empieza(texto, buscada); }))
    return desde;
  return -1;
}

int ModeloConsulta::BuscarEnOrden(int columna, QStringView buscada) const {
  // An ASCII key is lowered once so that each row compares units directly; a key past ASCII is
  // left to Empieza for every row.
  QString minuscula;
  bool ascii = true;
  for (const QChar c : buscada) ascii = ascii && c.unicode() < 128;
  if (ascii) minuscula = buscada.toString().toLower();
  const auto empieza = [&](auto valor) {
    const int rapido = ascii ? EmpiezaAscii(valor, minuscula) : -1;
    return rapido == 1 || (rapido < 0 && Empieza(valor, buscada));
  };
  // With no permutation and no changed texts, shown rows equal read rows, so a Latin-1 column is
  // scanned as bytes. The scan stops where a shorter column ends.
  if (ascii && orden_.empty() && cambios_.isEmpty() &&
      columna < static_cast<int>(leidas_.columnas.size()) && leidas_.columnas[columna].Latina()) {
    const ColumnaTextos& textos = leidas_.columnas[columna];
    const QByteArray clave = minuscula.toLatin1();
    return static_cast<int>(textos.PrimeraAscii(QLatin1StringView(clave), 0,
                                                std::min<qsizetype>(filas_, textos.Filas())));
  }
  for (int fila = 0; fila < filas_; ++fila) {
    const int fisica = Fisica(fila);
    if (!cambios_.isEmpty() && cambios_.contains(qint64(fisica) * encabezados_.size() + columna)) {
      if (empieza(QStringView(Texto(fila, columna)))) return fila;
    } else if (Ver(fisica, columna, empieza)) {
      return fila;
    }
  }
  return -1;
}

// The longest text of a column in UTF-16 units; 0 for a column beyond those read.
qsizetype ModeloConsulta::Mayor(int columna) const {
  if (columna < 0 || columna >= static_cast<int>(leidas_.columnas.size())) return 0;
  return leidas_.columnas[columna].Mayor();
}
