// EditorPlanilla: the grid's texts, whole values and verdicts, as the loaded
// day holds them.

#include <utility>

#include "analisis/columnas.h"
#include "analisis/limites.h"
#include "analisis/valores.h"
#include "services/regional.h"
#include "sheet/editor_planilla.h"
#include "sheet/grilla.h"

void EditorPlanilla::MostrarPlanilla() {
  // Texts, full values, verdicts and the headers' captions go to the grid at
  // once: one reset of the view, none of a cell or a caption after it.
  ContenidoGrilla contenido;
  contenido.separador = regional::SeparadorDecimal();
  const int filas = planilla_.Filas();
  contenido.filas.reserve(filas);
  contenido.completos.resize(filas);
  contenido.juicios.reserve(filas);
  for (int f = 0; f < filas; ++f) {
    contenido.juicios.append(planilla_.JuiciosDeFila(f));
    contenido.filas.append(planilla_.TextosDeFila(f, contenido.separador, &contenido.completos[f],
                                                  &contenido.juicios.back()));
  }
  contenido.encabezados.append({QString(), QStringLiteral("ID")});
  for (const ColumnaAnalisis& columna : ColumnasAnalisis())
    contenido.encabezados.append({columna.linea1, columna.linea2});
  grilla_->Llenar(std::move(contenido));
}

void EditorPlanilla::EncabezadosGrid() {
  columnaSeguida_ = -1;
  grilla_->SetColWidth(0, 0);
  for (const ColumnaAnalisis& columna : ColumnasAnalisis()) {
    grilla_->SetTextMatrix(0, columna.indice, columna.linea1);
    grilla_->SetTextMatrix(1, columna.indice, columna.linea2);
    grilla_->SetColWidth(columna.indice, columna.ancho);
    grilla_->SetColAlignment(columna.indice, columna.alineacion);
  }
  grilla_->Refresh();
}

void EditorPlanilla::MostrarFilas() {
  const QString separador = regional::SeparadorDecimal();
  grilla_->SetRows(planilla_.Filas() + grilla_->FixedRows());
  for (int fila = 0; fila < planilla_.Filas(); ++fila) {
    const QStringList textos = planilla_.TextosDeFila(fila, separador);
    for (int columna = 0; columna < textos.size(); ++columna)
      grilla_->SetTextMatrix(fila + grilla_->FixedRows(), columna, textos[columna]);
    MarcarFila(fila);
  }
  MarcarPendientes();
}

void EditorPlanilla::MarcarFila(int fila) {
  const QString separador = regional::SeparadorDecimal();
  const int enGrilla = fila + grilla_->FixedRows();
  for (const ColumnaAnalisis& columna : ColumnasAnalisis()) {
    if (columna.decimales < 0) continue;
    // A new flour type, or new limits, may judge a value past a bound that
    // its rounded text reads onto: the text follows the verdict.
    const Mostrado mostrado = planilla_.MostrarCelda(fila, columna, separador);
    if (grilla_->TextMatrix(enGrilla, columna.indice) != mostrado.texto)
      grilla_->SetTextMatrix(enGrilla, columna.indice, mostrado.texto);
    grilla_->SetCompleto(enGrilla, columna.indice, mostrado.completo);
  }
  grilla_->SetJuiciosDeFila(enGrilla, planilla_.JuiciosDeFila(fila), separador);
}

void EditorPlanilla::MarcarCelda(int fila, int indice) {
  const ColumnaAnalisis* columna = ColumnaPorIndice(indice);
  if (!columna || indice == IndiceTipoHarina()) {
    MarcarFila(fila);
    return;
  }
  // Only numbers have a whole value and a verdict.
  if (columna->tipo != TipoCampo::Numero) return;
  // The row's other values, and the flour type that judges them, are as
  // they were: only this cell's whole value and verdict can have changed.
  const QString separador = regional::SeparadorDecimal();
  const int enGrilla = fila + grilla_->FixedRows();
  if (columna->decimales >= 0)
    grilla_->SetCompleto(enGrilla, indice, planilla_.Completo(fila, indice, separador));
  grilla_->SetJuicio(enGrilla, indice, planilla_.Juzgar(fila, indice), separador);
}

void EditorPlanilla::InformarEspecificacion(int fila, int indice) {
  // For a new flour type, the row's first value out of its limits.
  const QString separador = regional::SeparadorDecimal();
  QList<int> columnas{indice};
  if (indice == IndiceTipoHarina())
    for (const ColumnaAnalisis& columna : ColumnasAnalisis()) columnas << columna.indice;
  for (const int c : columnas) {
    const QString linea = LineaFuera(planilla_.Juzgar(fila, c), NombreColumna(*ColumnaPorIndice(c)),
                                     planilla_.Texto(fila, c, separador), separador);
    if (!linea.isEmpty()) {
      emit Linea(linea);
      return;
    }
  }
  emit Pista();
}

void EditorPlanilla::JuzgarDeNuevo() {
  planilla_.RecargarLimites();
  if (!Cargada()) return;
  for (int fila = 0; fila < planilla_.Filas(); ++fila) MarcarFila(fila);
  grilla_->Refresh();
}
