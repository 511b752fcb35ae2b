// frmHarina: the certificate of analysis of the current row (Shift+F6). The
// certificate itself is the report layer's; the window only picks the
// analysis and says what came of it.

#include <QLineEdit>

#include "report/hoja_certificado.h"
#include "report/lector_certificado.h"
#include "services/anclas_registro.h"
#include "services/lib_datos.h"
#include "services/lib_ini.h"
#include "services/regional.h"
#include "session/configuracion.h"
#include "sheet/barra_estado.h"
#include "sheet/editor_planilla.h"
#include "sheet/frm_harina.h"

void frmHarina::ImprimeCertificado() {
  if (!hoja_->Cargada()) {
    MostrarLinea(this, QStringLiteral("Sin planilla cargada no hay análisis que certificar: "
                                      "cargue un día y elija una fila."));
    return;
  }
  if (!hoja_->GuardarEntrada(0)) return;
  const Planilla& planilla = hoja_->planilla();
  const int fila = hoja_->FilaActual();
  if (fila < 0) {
    MostrarLinea(this, QStringLiteral("Elija la fila de un análisis para su certificado."));
    return;
  }
  const QString separador = regional::SeparadorDecimal();
  PedidoCertificado pedido;
  bool enBlanco = true;
  for (int indice = 1; indice <= ColumnasAnalisis().size(); ++indice) {
    pedido.celdas << planilla.Valor(fila, indice, separador);
    enBlanco = enBlanco && pedido.celdas.back().trimmed().isEmpty();
  }
  if (enBlanco) {
    MostrarLinea(this, QStringLiteral("Esta fila no tiene valores: no hay nada que certificar."));
    return;
  }
  // The sheet's own day: the range of the report tab has no say in it.
  pedido.seleccion = Seleccion::DelDia(planilla.Fecha());
  pedido.seleccion.tipo = pedido.celdas.value(IndiceTipoHarina() - 1).trimmed();
  if (pedido.seleccion.tipo.isEmpty()) {
    MostrarLinea(this, QStringLiteral("El análisis no tiene tipo de harina: escríbalo para "
                                      "certificarlo."));
    return;
  }
  pedido.tabla = planilla.Tabla();
  pedido.id = planilla.FilaEn(fila).id;
  pedido.operador = Campo(QStringLiteral("responsable"))->text();
  pedido.empresa = ValorConfiguracion(QStringLiteral("NOMBRE"));
  pedido.conObservaciones = LibIni::Instancia().Afirma(ClaveIni::ObservacionesEnCertificado);
  const Certificado certificado =
      LeerCertificado(LibDatos::Instancia().Conexion(), pedido, separador);
  // The head the certificate prints is written down outside the database
  // before the certificate goes out; a failure is told with the result.
  const QString falla = anclas::Anclar(
      certificado.cabeza, QStringLiteral("certificado %1 %2 %3")
                              .arg(certificado.tipoHarina, certificado.fecha, certificado.horario)
                              .simplified());
  const QString ruta = EmitirCertificado(certificado);
  QString linea = QStringLiteral("Certificado de %1 %2: %3")
                      .arg(certificado.tipoHarina, certificado.horario, certificado.veredicto)
                      .simplified();
  if (!ruta.isEmpty()) linea += QStringLiteral(" · guardado en ") + ruta;
  if (!falla.isEmpty()) linea += QStringLiteral(" · ") + falla;
  MostrarLinea(this, linea);
}
