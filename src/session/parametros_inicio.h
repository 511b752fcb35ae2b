#pragma once
// Reading the start-up parameter string, in one pass over it (pure code).
//
// An item is a key, "=", a value and ";"; the last item may lack its ";". A key
// is "@" and letters, digits or "_", matched without regard to case or the
// blanks around it, and only as a whole key ("@Usuario" is never read out of
// "@UsuarioLogeado"). The value is everything after the key's "=" (any later
// "=" is part of it) up to the ";", blanks trimmed at both ends. Empty items
// (";;") are allowed; keys the program does not read are passed over.
//
// Anything else is refused rather than guessed at, because a guess opens
// another database or sends another password: an item that is not a key (a
// value holding ";", a word without "@"), or a key the program reads given
// twice with different values. The refusal names the item by its place and by
// the key before it, never by its text, which may be part of a password.

#include <QString>

class ParametrosInicio {
 public:
  explicit ParametrosInicio(const QString& parametros);

  // Empty when every item was read; else what is wrong and what to do, in
  // Spanish, for the operator.
  const QString& Problema() const { return problema_; }
  // The value of a key ("@DbName"); empty when the key is not given or the
  // string was refused.
  QString Valor(const QString& clave) const;

 private:
  // The five keys read, in the order of kClaves (parametros_inicio.cpp).
  QString valores_[5];
  QString problema_;
};

// ParametrosInicio(parametros).Valor(clave).
QString LeerParametro(const QString& clave, const QString& parametros);

// The text after the first "/", or the text unchanged when it has none
// ("PC1/SQL1" gives "SQL1", "PC1/" gives "").
QString QuitarPrefijoServidor(const QString& servidor);
