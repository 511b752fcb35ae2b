/*
 * Holds the one table of analysis fields and the lookups that read it. Tabla builds the list.
 * CamposAnalisis caches it, and ColumnasAnalisis caches the entries that have a grid column, so
 * both lists live as long as the program and every pointer the lookups return stays valid. The
 * lookups find an entry by grid position, by header key or by either field spelling, and return
 * null when nothing matches. The grid's first and last columns and the flour type's column are
 * read from the same table, so an edit to it changes them too.
 */
#include "analisis/columnas.h"

namespace {

// Decimals as a mill's lab reports each measure: gluten and moisture to the
// hundredth, ash to the thousandth (its limits are written so), the falling
// number in whole seconds.
QList<ColumnaAnalisis> Tabla() {
  // Decodes each literal as UTF-8, which the accented captions and titles such as "HÚMEDO" and
  // "MODIFICACIÓN" need in order to keep their letters.
  const auto s = [](const char* texto) { return QString::fromUtf8(texto); };
  // The order here matters. The record's own fields keep indice 0, and the analysis columns must
  // carry indice 1, 2, … 11 with no gap or repeat, because ColumnasAnalisis keeps table order and
  // ColumnaPorIndice finds column k at position k - 1. Every linea2 must stay distinct for
  // ColumnaPorClave, and a spelling shared by two entries resolves to the earlier one in
  // CampoPorNombre.
  return {
      // The record's own fields: in no grid column, report or editor. Their
      // title is how the history names them. The key sits in the grid's
      // hidden column 0.
      {.campo = s("ID"),
       .tipo = TipoCampo::Clave,
       .nombreAccesible = s("Clave"),
       .descripcionAccesible = s("La clave del análisis"),
       .tituloReporte = s("NÚMERO DE ANÁLISIS")},
      {.campo = s("Fecha"), .tipo = TipoCampo::Momento, .tituloReporte = s("FECHA")},
      // The operator's name: VARCHAR(50) on every engine.
      {.campo = s("responsable"),
       .tipo = TipoCampo::Texto,
       .maximo = 50,
       .tituloReporte = s("RESPONSABLE")},
      {.campo = s("fecha_alta"), .tipo = TipoCampo::Momento, .tituloReporte = s("FECHA DE ALTA")},
      {.campo = s("fecha_modificacion"),
       .tipo = TipoCampo::Momento,
       .tituloReporte = s("FECHA DE MODIFICACIÓN")},
      // The analysis columns, in the grid's order.
      {.campo = s("tipo_harina"),
       .tipo = TipoCampo::Texto,
       .indice = 1,
       .linea1 = s("TIPO DE"),
       .linea2 = s("HARINA"),
       .ancho = 1000,
       .alineacion = 2,
       .anchoOcioso = 50,
       .nombreAccesible = s("Tipo de harina"),
       .descripcionAccesible = s("El tipo de harina de la muestra; F3 consulta los ya cargados"),
       .dataField = s("Tipo_Harina"),
       .maximo = 25,
       .tag = s("VT_TipoHarina"),
       .devueltoConsulta = s("HARINA"),
       .enSentencia = s("tipo_harina "),
       .tituloReporte = s("Tipo de harina"),
       .pesoReporte = 9},
      {.campo = s("HORARIO"),
       .tipo = TipoCampo::Hora,
       .indice = 2,
       .linea2 = s("HORARIO"),
       .ancho = 1200,
       .anchoOcioso = 50,
       .nombreAccesible = s("Horario"),
       .descripcionAccesible = s("La hora en que se tomó la muestra, de 00:00:00 a 23:59:59"),
       .dataField = s("Horario"),
       .maximo = 10,
       .enSentencia = s(" HORARIO "),
       .tituloReporte = s("Horario"),
       .pesoReporte = 7},
      {.campo = s("HUMEDO"),
       .tipo = TipoCampo::Numero,
       .indice = 3,
       .linea1 = s("GLUTEN"),
       .linea2 = s("HÚMEDO"),
       .ancho = 1000,
       .anchoOcioso = 50,
       .nombreAccesible = s("Gluten húmedo"),
       .descripcionAccesible = s("El gluten húmedo, un número"),
       .dataField = s("Humedo"),
       .maximo = 8,
       .enSentencia = s(" HUMEDO"),
       .tituloReporte = s("Gluten húmedo"),
       .pesoReporte = 7,
       .unidad = s("g/100 g"),
       .decimales = 2},
      {.campo = s("SECO"),
       .tipo = TipoCampo::Numero,
       .indice = 4,
       .linea1 = s("GLUTEN"),
       .linea2 = s("SECO"),
       .ancho = 1000,
       .anchoOcioso = 10,
       .nombreAccesible = s("Gluten seco"),
       .descripcionAccesible = s("El gluten seco, un número"),
       .dataField = s("seco"),
       .maximo = 8,
       .enSentencia = s("SECO"),
       .tituloReporte = s("Gluten seco"),
       .pesoReporte = 7,
       .unidad = s("g/100 g"),
       .decimales = 2},
      {.campo = s("CARACT"),
       .tipo = TipoCampo::Texto,
       .indice = 5,
       .linea1 = s("GLUTEN"),
       .linea2 = s("CARACT."),
       .ancho = 1200,
       .anchoOcioso = 8,
       .nombreAccesible = s("Características del gluten"),
       .descripcionAccesible = s("Las características del gluten; F3 consulta las ya cargadas"),
       .dataField = s("caract"),
       .maximo = 100,
       .tag = s("VT_caract"),
       .devueltoConsulta = s("CARACTERISTICAS DEL GLUTEN"),
       .enSentencia = s(" CARACT"),
       .tituloReporte = s("Caract. del gluten"),
       .pesoReporte = 10},
      {.campo = s("FALLINGNUMBER"),
       .tipo = TipoCampo::Numero,
       .indice = 6,
       .linea1 = s("FALLING"),
       .linea2 = s("NUMBER"),
       .ancho = 800,
       .anchoOcioso = 20,
       .nombreAccesible = s("Falling number"),
       .descripcionAccesible = s("El falling number, un número"),
       .dataField = s("fallingnumber"),
       .maximo = 8,
       .enSentencia = s(" FALLINGNUMBER"),
       .tituloReporte = s("Falling number"),
       .pesoReporte = 7,
       .unidad = s("s"),
       .decimales = 0},
      {.campo = s("HUMEDAD"),
       .tipo = TipoCampo::Numero,
       .indice = 7,
       .linea2 = s("HUMEDAD"),
       .ancho = 1000,
       .anchoOcioso = 10,
       .nombreAccesible = s("Humedad"),
       .descripcionAccesible = s("La humedad, un número"),
       .dataField = s("humedad"),
       .maximo = 8,
       .enSentencia = s(" HUMEDAD"),
       .tituloReporte = s("Humedad"),
       .pesoReporte = 7,
       .unidad = s("g/100 g"),
       .decimales = 2},
      {.campo = s("CENIZAS"),
       .tipo = TipoCampo::Numero,
       .indice = 8,
       .linea2 = s("CENIZAS"),
       .ancho = 1000,
       .anchoOcioso = 10,
       .nombreAccesible = s("Cenizas"),
       .descripcionAccesible = s("Las cenizas, un número"),
       .dataField = s("cenizas"),
       .maximo = 8,
       .enSentencia = s("CENIZAS"),
       .tituloReporte = s("Cenizas"),
       .pesoReporte = 7,
       .unidad = s("g/100 g"),
       .decimales = 3},
      {.campo = s("COLOR"),
       .tipo = TipoCampo::Texto,
       .indice = 9,
       .linea2 = s("COLOR"),
       .ancho = 1000,
       .anchoOcioso = 10,
       .nombreAccesible = s("Color"),
       .descripcionAccesible = s("El color de la harina; F3 consulta los ya cargados"),
       .dataField = s("color"),
       .maximo = 50,
       .tag = s("VT_colores"),
       .devueltoConsulta = s("COLOR"),
       .enSentencia = s(" COLOR"),
       .tituloReporte = s("Color"),
       .pesoReporte = 8},
      {.campo = s("CONTROLPESAJE"),
       .tipo = TipoCampo::Numero,
       .indice = 10,
       .linea1 = s("CONTROL"),
       .linea2 = s("PESAJE"),
       .ancho = 1000,
       .anchoOcioso = 10,
       .nombreAccesible = s("Control de pesaje"),
       .descripcionAccesible = s("El control de pesaje, un número"),
       .dataField = s("ControlPesaje"),
       .maximo = 8,
       .enSentencia = s(" CONTROLPESAJE"),
       .tituloReporte = s("Control de pesaje"),
       .pesoReporte = 7,
       .decimales = 2},
      {.campo = s("OBSERVACIONES"),
       .tipo = TipoCampo::Texto,
       .indice = 11,
       .linea2 = s("OBSERVACIONES"),
       .ancho = 1700,
       .anchoOcioso = 10,
       .nombreAccesible = s("Observaciones"),
       .descripcionAccesible = s("Observaciones libres"),
       .dataField = s("OBSERVACIONES"),
       .enSentencia = s("OBSERVACIONES"),
       .tituloReporte = s("Observaciones"),
       .pesoReporte = 24},
  };
}

}  // namespace

// Built on the first call and kept for the program's life. A function-local static is initialised
// once, even when the first calls are concurrent, so the references and pointers handed out below
// stay valid.
const QList<ColumnaAnalisis>& CamposAnalisis() {
  static const QList<ColumnaAnalisis> campos = Tabla();
  return campos;
}

// Copies, once, the entries with indice above 0 in table order. With the table as written that is
// eleven entries, tipo_harina first and OBSERVACIONES last.
const QList<ColumnaAnalisis>& ColumnasAnalisis() {
  static const QList<ColumnaAnalisis> columnas = [] {
    QList<ColumnaAnalisis> analisis;
    for (const ColumnaAnalisis& campo : CamposAnalisis())
      if (campo.indice > 0) analisis.append(campo);
    return analisis;
  }();
  return columnas;
}

// Finds the column by position, not by search: grid column 3 gives columnas[2], the HUMEDO entry.
// Column 0 (the hidden key), negatives and anything past the last column give null.
const ColumnaAnalisis* ColumnaPorIndice(int indice) {
  const QList<ColumnaAnalisis>& columnas = ColumnasAnalisis();
  if (indice < 1 || indice > columnas.size()) return nullptr;
  return &columnas[indice - 1];
}

// Compares the trimmed argument with the second header line only. So " húmedo " finds HUMEDO,
// while "GLUTEN", a first line shared by three columns, finds none. The dot counts, so "CARACT"
// without it finds nothing.
const ColumnaAnalisis* ColumnaPorClave(const QString& clave) {
  for (const ColumnaAnalisis& columna : ColumnasAnalisis())
    if (columna.linea2.compare(clave.trimmed(), Qt::CaseInsensitive) == 0) return &columna;
  return nullptr;
}

// Searches every field, the record's own included, and takes the first whose campo or dataField
// equals the trimmed name: "Tipo_Harina" and "TIPO_HARINA" both find the flour type. Empty
// dataFields are skipped, so an empty name matches nothing.
const ColumnaAnalisis* CampoPorNombre(const QString& nombre) {
  const QString buscado = nombre.trimmed();
  for (const ColumnaAnalisis& campo : CamposAnalisis()) {
    if (campo.campo.compare(buscado, Qt::CaseInsensitive) == 0 ||
        (!campo.dataField.isEmpty() && campo.dataField.compare(buscado, Qt::CaseInsensitive) == 0))
      return &campo;
  }
  return nullptr;
}

TipoCampo TipoDeCampo(const QString& nombre) {
  const ColumnaAnalisis* campo = CampoPorNombre(nombre);
  return campo ? campo->tipo : TipoCampo::Desconocido;
}

// Looked up once and cached. The table must keep a field spelled tipo_harina, because the lookup's
// result is dereferenced as found. With the table as written the value is 1.
int IndiceTipoHarina() {
  static const int indice = CampoPorNombre(QStringLiteral("tipo_harina"))->indice;
  return indice;
}

// Both ends come from ColumnasAnalisis, which must not be empty. With the table as written they
// are 1 and 11, and they follow any reordering of the grid columns.
int PrimeraColumna() { return ColumnasAnalisis().constFirst().indice; }

int UltimaColumna() { return ColumnasAnalisis().constLast().indice; }

// A record field (indice 0) is named by its tituloReporte. A grid column joins its two header
// lines and then trims, so a column with no first line drops the leading space: "" + ' ' +
// "HUMEDAD" gives "HUMEDAD".
QString NombreColumna(const ColumnaAnalisis& columna) {
  if (columna.indice == 0) return columna.tituloReporte;
  return (columna.linea1 + QLatin1Char(' ') + columna.linea2).trimmed();
}
