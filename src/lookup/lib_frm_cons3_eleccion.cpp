// Lib_FrmCons3: how a lookup ends. Accepting takes the selected row (or every
// checked row) into the answer; cancelling, by button, Esc or the close box,
// answers nothing. In the list, Insert and Delete keep quantities, a typed
// character goes on to the active search box, and a header click sorts.

#include <QComboBox>

#include "lookup/cantidades.h"
#include "lookup/lib_frm_cons3.h"
#include "lookup/lista_consulta.h"
#include "services/convenciones.h"
#include "services/falla.h"
#include "services/operador.h"
#include "services/teclas.h"

namespace {

const QString kColumnaCantidad = QStringLiteral("**Cantidad**");

}  // namespace

QString Lib_FrmCons3::ValorDeColumna(int item, const QString& nombre) const {
  // A name that matches no column answers an empty text, never the value of
  // another column.
  const int c = IndiceColumna(nombre);
  if (c == 0) return {};
  return c == 1 ? lista_->Text(item) : lista_->SubItems(item, c - 1);
}

void Lib_FrmCons3::Aceptar() {
  if (!Valores) Valores = QStringList();
  if (CheckBoxes) {
    if (CampoDevuelto.isEmpty()) CampoDevuelto = lista_->ColumnHeaderText(1);
    for (int item = 0; item < lista_->ListItemsCount(); ++item)
      if (lista_->Checked(item)) Valores->append(ValorDeColumna(item, CampoDevuelto));
  } else if (const int item = lista_->SelectedItem(); item >= 0) {
    QString valor;
    if (CmpsDevueltos)
      for (const QString& nombre : *CmpsDevueltos) {
        valor = ValorDeColumna(item, nombre);
        Valores->append(valor);
      }
    if (!CampoDevuelto.trimmed().isEmpty()) valor = ValorDeColumna(item, CampoDevuelto);
    ValorDevuelto = valor;
  }
  done(QDialog::Accepted);
}

void Lib_FrmCons3::reject() {
  ValorDevuelto = QString();
  CmpsDevueltos.reset();
  Valores.reset();
  QDialog::reject();
}

bool Lib_FrmCons3::TeclaEnLista(int codigo, int shift, const QString& texto) {
  PasosReportados pasos(kTeclaEnLista);
  switch (codigo) {
    case teclas::kEnter:
      Aceptar();
      return true;
    case teclas::kInsertar:
    case teclas::kSuprimir:
      if (UsaCantidades) pasos.Paso([&] { Cantidad(codigo, shift); });
      return true;
    case teclas::kRetroceso: {
      QComboBox* caja = CajaActiva();
      QString resto = caja->currentText();
      resto.chop(1);
      caja->setEditText(resto);
      caja->setFocus(Qt::OtherFocusReason);
      return true;
    }
    default:
      break;
  }
  // A character typed in the list goes on to the active search box, as typed.
  if (shift & (teclas::kCtrl | teclas::kAlt)) return false;
  if (texto.isEmpty() || !texto.at(0).isPrint()) return false;
  QComboBox* caja = CajaActiva();
  caja->setEditText(caja->currentText() + texto);
  caja->setFocus(Qt::OtherFocusReason);
  return true;
}

void Lib_FrmCons3::Cantidad(int codigo, int shift) {
  const int item = lista_->SelectedItem();
  if (item < 0) throw Falla(Falla::kArgumentoInvalido, QStringLiteral("No hay una fila elegida."));
  const int columna = IndiceColumna(kColumnaCantidad) - 1;
  if (columna < 0)
    throw Falla(Falla::kArgumentoInvalido,
                QStringLiteral("La consulta no tiene la columna %1.").arg(kColumnaCantidad));
  const QString actual = lista_->SubItems(item, columna);
  std::optional<cantidades::Cambio> cambio;
  if (codigo == teclas::kInsertar && shift == teclas::kShift) {
    cambio = cantidades::Respuesta(
        ElOperador().PedirTexto(QStringLiteral("Carga de Datos"),
                                QStringLiteral("Ingrese la Cantidad del Articulo..."), actual));
  } else if (codigo == teclas::kInsertar && shift == 0) {
    cambio = cantidades::MasUno(actual);
  } else if (codigo == teclas::kSuprimir && shift == 0) {
    cambio = cantidades::MenosUno(actual);
  }
  if (!cambio) return;
  lista_->SetSubItems(item, columna, cambio->cantidad);
  if (cambio->marcada) lista_->SetChecked(item, *cambio->marcada);
}

void Lib_FrmCons3::OrdenarPorColumna(int seccion) {
  lista_->Ordenar(seccion, lista_->SortOrder() == 0 ? 1 : 0);
}
