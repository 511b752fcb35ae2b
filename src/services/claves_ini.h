#pragma once
// Every key of RO000za.INI the program reads, declared once: its section, its
// name and the value taken when no file sets it. A reader names the key by
// its ClaveIni (LibIni::Leer) and never spells a section or a key itself, so
// this list is the whole of the file's keys; the test of the documentation
// walks it and fails on a key the README, the example file or the manual
// page does not name.

#include <QList>
#include <QString>

enum class ClaveIni {
  FlatToolbars,
  IconoDelSistema,
  Motor,
  Puerto,
  EsperaBloqueo,
  SslModo,
  SslRaiz,
  SslCertificado,
  SslClavePrivada,
  Salida,
  SalidaGrafico,
  SalidaCsv,
  SalidaXlsx,
  SalidaCertificado,
  ObservacionesEnCertificado,
};

struct DeclaracionIni {
  ClaveIni clave;
  QString seccion;     // as the file writes it, without brackets
  QString nombre;      // the key's name
  QString porDefecto;  // what a missing key reads as; empty for none
};

// The file every key is read from.
inline const QString kArchivoIni = QStringLiteral("RO000za.INI");

// Every key, in the order of the ClaveIni enumerators.
const QList<DeclaracionIni>& ClavesIni();

const DeclaracionIni& Declaracion(ClaveIni clave);
