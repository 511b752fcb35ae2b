#pragma once
// LibIni: reads keys of the INI file. The file is looked for in the program's
// folder, then in the configuration folder; a key missing from the first is
// looked for in the second. Section and key names are compared without regard
// to case, lines that are neither a section, a key nor a comment are ignored,
// and the file is read on every call and never written. The file may be UTF-8,
// the Windows code page, or UTF-16 or UTF-32 as Windows Notepad saves it; NUL
// characters are dropped from it.
//
// (QSettings is not used: on Linux it compares keys with case, turns values
// with commas into lists and escapes a "|" in a section name.)

#include <QString>
#include <optional>

#include "services/claves_ini.h"

class LibIni {
 public:
  static LibIni& Instancia();

  // A key of the program's own file (claves_ini.h): its text, or its declared
  // default when no file has it. Every reader of the program reads so.
  QString Leer(ClaveIni clave) const;

  // Whether a yes-or-no key is set to yes: "Si", "Sí", "S", "1", "Verdadero",
  // "True" or "Yes", in any case; anything else, its default included, is no.
  bool Afirma(ClaveIni clave) const;
  static bool Afirmativo(const QString& texto);

  // The key's text (trimmed, surrounding double quotes removed), or the default
  // when no file has the key.
  QString LeerValor(const QString& archivo, const QString& seccion, const QString& clave,
                    const QString& porDefecto) const;

  // The same lookup in the text of one INI file; empty when it has no such key.
  static std::optional<QString> Buscar(const QString& contenido, const QString& seccion,
                                       const QString& clave);
};
