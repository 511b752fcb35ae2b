// frmHarina: the control chart of the current cell's column and flour type.

#include <algorithm>

#include "services/tabla_analisis.h"
#include "report/ventana_grafico.h"
#include "services/falla.h"
#include "services/regional.h"
#include "sheet/barra_estado.h"
#include "sheet/editor_planilla.h"
#include "sheet/frm_harina.h"

namespace {

// The first number column: where the chart opens when the cursor stands on a
// column that holds no number (the type, the time, the remarks).
const ColumnaAnalisis& PrimeraNumerica() {
  for (const ColumnaAnalisis& columna : ColumnasAnalisis())
    if (columna.tipo == TipoCampo::Numero) return columna;
  throw Falla(Falla::kArgumentoInvalido, QStringLiteral("No hay columnas numéricas."));
}

}  // namespace

void frmHarina::Graficar() {
  if (!hoja_->HayAnalisis()) return;
  PedidoControl pedido;
  pedido.tabla = kTablaAnalisis;
  pedido.seleccion = SeleccionDeCampos();

  const ColumnaAnalisis* columna = ColumnaPorIndice(hoja_->ColumnaActual());
  if (!columna || columna->tipo != TipoCampo::Numero) columna = &PrimeraNumerica();
  pedido.campo = columna->campo;
  const int fila = std::max(hoja_->FilaActual(), 0);
  pedido.seleccion.tipo =
      hoja_->planilla().Valor(fila, IndiceTipoHarina(), regional::SeparadorDecimal()).trimmed();
  if (pedido.seleccion.tipo.isEmpty()) {
    MostrarLinea(this, QStringLiteral("El análisis no tiene tipo de harina: escríbalo y pulse F11 "
                                      "para ver su gráfico de control."));
    return;
  }
  // Written to SalidaGrafico instead, the operator is told where.
  AbrirGraficoControl(pedido, this);
}
