/*
 * Gathers what a certificate needs from the database: the analysis's recorded responsible person,
 * the current quality limits and the audit trail's head. It passes them with the request's cells
 * to ArmarCertificado.
 */
#include "report/lector_certificado.h"

#include "analisis/lector_limites.h"
#include "services/anclas_registro.h"
#include "services/conexion.h"
#include "services/recordset.h"

QString SentenciaResponsable(const QString& tabla, qint64 id) {
  return QStringLiteral("SELECT responsable FROM %1 WHERE ID = %2").arg(tabla).arg(id);
}

Certificado LeerCertificado(Conexion& conexion, const PedidoCertificado& pedido,
                            const QString& separador) {
  Recordset fila = conexion.Execute(SentenciaResponsable(pedido.tabla, pedido.id));
  // No row, or a blank one, leaves it empty and the header's operator is used below.
  const QString responsable = fila.Eof() ? QString() : fila.Valor(0).toString().trimmed();
  fila.Close();

  AnalisisCertificado analisis;
  analisis.empresa = pedido.empresa;
  // Without a selected day the certificate gets an invalid date.
  analisis.fecha = pedido.seleccion.dia.value_or(QDate());
  analisis.responsable = responsable.isEmpty() ? pedido.operador : responsable;
  analisis.celdas = pedido.celdas;
  analisis.conObservaciones = pedido.conObservaciones;
  // The limits are read anew from the database on each call.
  Certificado certificado = ArmarCertificado(analisis, LeerLimites(conexion), separador);
  certificado.cabeza = anclas::CabezaDelRegistro(conexion);
  return certificado;
}
