// Lib_FrmCons3: the search boxes. Typing selects the first row that starts
// with the text, over the rows already listed; F5 filters on the database and
// reloads; "&Nueva Busqueda" goes back to the statement the window opened
// with.

#include <QComboBox>
#include <QKeyEvent>
#include <algorithm>

#include "analisis/entrada.h"
#include "lookup/filtro_consulta.h"
#include "lookup/lib_frm_cons3.h"
#include "lookup/lista_consulta.h"
#include "services/convenciones.h"
#include "services/lib_datos.h"
#include "services/operador.h"
#include "services/teclas.h"

bool Lib_FrmCons3::eventFilter(QObject* objeto, QEvent* evento) {
  const qsizetype indice = cajas_.indexOf(qobject_cast<QComboBox*>(objeto));
  if (indice < 0) return QDialog::eventFilter(objeto, evento);
  const int caja = static_cast<int>(indice);
  if (evento->type() == QEvent::FocusIn) cajaActiva_ = caja;
  if (evento->type() != QEvent::KeyPress) return false;
  const auto* tecla = static_cast<QKeyEvent*>(evento);
  bool usada = false;
  EnFrontera(kTeclaEnCaja, [&] { usada = TeclaEnCaja(caja, teclas::CodigoVirtual(tecla->key())); });
  return usada;
}

QComboBox* Lib_FrmCons3::CajaActiva() const { return cajas_.value(cajaActiva_, cajas_[0]); }

void Lib_FrmCons3::BuscarTecleado(int caja) {
  const int posicion = Busqueda(caja, cajas_[caja]->currentText().trimmed());
  if (posicion != 0) {
    lista_->SetSelectedItem(posicion - 1);
    lista_->EnsureVisible(posicion - 1);
  }
}

int Lib_FrmCons3::Busqueda(int columna, const QString& texto) {
  return lista_->Modelo().Buscar(std::max(columna, 0), texto) + 1;
}

bool Lib_FrmCons3::TeclaEnCaja(int caja, int codigo) {
  switch (codigo) {
    case teclas::kF5:
      FiltrarF5(caja);
      return true;
    case teclas::kArriba:
    case teclas::kAbajo:
    case teclas::kRePag:
    case teclas::kAvPag:
      lista_->setFocus(Qt::OtherFocusReason);
      return true;
    default:
      return false;
  }
}

void Lib_FrmCons3::FiltrarF5(int indice) {
  QComboBox* caja = cajas_[indice];
  // No statement is ever built from a text a NUL would cut: the operator
  // corrects the box, which keeps the text.
  if (TieneCaracteresDeControl(caja->currentText())) {
    ElOperador().Avisar(Operador::Estilo::Exclamacion, QStringLiteral("Aviso al operador"),
                        QStringLiteral("La búsqueda tiene caracteres de control (invisibles), "
                                       "que no se pueden buscar: bórrelos y escriba el texto de "
                                       "nuevo.\nNo se buscó nada."));
    return;
  }
  // Each condition is kept apart and the statement rebuilt from the first
  // one: whatever clauses it has, the conditions land where it takes them.
  // Box i filters column i, found by its place: two columns may share a name.
  filtros_.append({indice, caja->currentText()});
  // Without a connection there is no engine to spell the statement for: it
  // stays as it was, and the reload below tells the operator why it fails.
  Intentar([&] {
    Sql = filtro_consulta::Filtrada(LibDatos::Instancia().Conexion().dialecto(), sqlInicial_,
                                    lista_->Modelo().Encabezados(), filtros_);
  });
  caja->setEditText(QString());
  // A statement the database refuses is reported by the load, which leaves
  // the list empty until "&Nueva Busqueda".
  Form_Load();
}

void Lib_FrmCons3::NuevaBusqueda() {
  Sql = sqlInicial_;
  filtros_.clear();
  Form_Load();
  cajas_[0]->setFocus(Qt::OtherFocusReason);
}

int Lib_FrmCons3::IndiceColumna(const QString& encabezado) const {
  const QString buscado = encabezado.trimmed();
  for (int posicion = 1; posicion <= lista_->ColumnHeadersCount(); ++posicion)
    if (lista_->ColumnHeaderText(posicion).trimmed().compare(buscado, Qt::CaseInsensitive) == 0)
      return posicion;
  return 0;
}
