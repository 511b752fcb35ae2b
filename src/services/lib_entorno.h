#pragma once
// LibEntorno: this program's place among the maker's programs (the two parts of
// its INI section name, [LABORATORIO|HARINA]). The look its windows share is
// the widgets' (controles/ventanas.h).

#include <QString>

class LibEntorno {
 public:
  static QString PrefijoSeccion() { return QStringLiteral("Laboratorio"); }
  static QString SufijoSeccion() { return QStringLiteral("Harina"); }
};
