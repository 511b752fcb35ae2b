/*
 * Builds the connection-options text from the four keys. The mode is trimmed, lowercased and
 * checked against libpq's six sslmode names, and then each path that is not empty is quoted and
 * added. The first bad key stops the reading, and its message comes back with opciones left empty.
 */
#include "services/opciones_tls.h"

#include <QStringList>

namespace {

const QStringList& Modos() {
  static const QStringList modos = {
      QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
      QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full"),
  };
  return modos;
}

// A value as libpq's connection string takes it: quoted, with its quotes and
// backslashes escaped, so that a path with blanks stays one value.
QString Citado(QString valor) {
  // Backslashes are doubled before quotes are escaped. The other order would double the backslash
  // just added for a quote, so "a'b" would come out as a\\'b.
  valor.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  valor.replace(QLatin1Char('\''), QStringLiteral("\\'"));
  return QLatin1Char('\'') + valor + QLatin1Char('\'');
}

}  // namespace

OpcionesTlsLeidas LeerOpcionesTls(const OpcionesTls& claves, const QString& archivoIni) {
  OpcionesTlsLeidas leidas;
  QStringList piezas;
  // " VERIFY-FULL " is accepted as verify-full. The message still shows the mode as it was typed.
  const QString modo = claves.modo.trimmed().toLower();
  if (!modo.isEmpty()) {
    if (!Modos().contains(modo)) {
      leidas.problema =
          QStringLiteral(
              "El modo «%1» de la clave SslModo de la sección [Datos] de %2 no "
              "existe. Escriba uno de estos: %3; o borre la clave.")
              .arg(claves.modo.trimmed(), archivoIni, Modos().join(QStringLiteral(", ")));
      return leidas;
    }
    piezas << QStringLiteral("sslmode=") + modo;
  }
  // The table holds references to the claves' fields, and its order is the order of the pieces in
  // the result.
  const struct {
    const QString& valor;
    const char* clave;
    const char* opcion;
  } rutas[] = {
      {claves.raiz, "SslRaiz", "sslrootcert"},
      {claves.certificado, "SslCertificado", "sslcert"},
      {claves.clavePrivada, "SslClavePrivada", "sslkey"},
  };
  for (const auto& ruta : rutas) {
    const QString valor = ruta.valor.trimmed();
    if (valor.isEmpty()) continue;
    if (valor.contains(QLatin1Char(';'))) {
      leidas.problema = QStringLiteral(
                            "La ruta de la clave %1 de la sección [Datos] de %2 tiene un «;», que "
                            "la conexión no puede llevar. Ponga el archivo en una carpeta sin «;» "
                            "en su nombre.")
                            .arg(QLatin1String(ruta.clave), archivoIni);
      return leidas;
    }
    piezas << QLatin1String(ruta.opcion) + QLatin1Char('=') + Citado(valor);
  }
  // For example "sslmode=require;sslrootcert='/etc/ca.pem'". When all keys are empty the result is
  // an empty text.
  leidas.opciones = piezas.join(QLatin1Char(';'));
  return leidas;
}
