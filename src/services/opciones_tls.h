#pragma once
// The TLS part of a PostgreSQL connection's options, from the [Datos] keys
// SslModo (libpq's sslmode) and the certificate paths (sslrootcert, sslcert,
// sslkey), as text for QSqlDatabase::setConnectOptions (pure code).
//
// A mode libpq does not know, or a path the options cannot carry (";" is the
// options' separator), is refused with a Spanish message naming the INI file,
// rather than left out: a lab that asks for verify-full must never get a
// connection that verifies nothing. Empty keys add nothing (libpq's own
// default, "prefer", then holds).

#include <QString>

struct OpcionesTls {
  QString modo;
  QString raiz;          // the authority's certificate the server's must chain to
  QString certificado;   // this station's certificate, for servers that ask for one
  QString clavePrivada;  // its key file
};

struct OpcionesTlsLeidas {
  QString opciones;  // "sslmode=… sslrootcert='…'" pieces joined by ";"; may be empty
  QString problema;  // empty when the keys could be read
};

OpcionesTlsLeidas LeerOpcionesTls(const OpcionesTls& claves, const QString& archivoIni);
