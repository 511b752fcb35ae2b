#pragma once
// What the certificate of one analysis needs from the database, read behind
// one call: who recorded the analysis, the audit trail's head, and the
// quality limits as the database holds them now (a certificate states the
// limits in force, whatever the sheet read at its first load). The
// certificate itself is ArmarCertificado's (certificado.h).
//
// LeerCertificado throws Falla (kConexion, kBaseDeDatos) when the database
// cannot be read.

#include <QString>
#include <QStringList>

#include "analisis/seleccion.h"
#include "report/certificado.h"
#include "services/tabla_analisis.h"

class Conexion;

struct PedidoCertificado {
  // The analysis's day: the day loaded in the sheet.
  Seleccion seleccion;
  QString tabla = kTablaAnalisis;
  qint64 id = 0;  // the analysis's key
  // Grid columns 1 to 11 at [indice - 1], numbers with the separator given
  // to LeerCertificado.
  QStringList celdas;
  // The header's responsible person: the certificate's when the analysis
  // records nobody.
  QString operador;
  QString empresa;
  // Whether the remarks are printed ([Reportes] ObservacionesEnCertificado).
  bool conObservaciones = false;
};

// The statement that reads who recorded the analysis of that key.
QString SentenciaResponsable(const QString& tabla, qint64 id);

Certificado LeerCertificado(Conexion& conexion, const PedidoCertificado& pedido,
                            const QString& separador);
