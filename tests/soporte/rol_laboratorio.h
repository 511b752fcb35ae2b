#pragma once
// RolDelLaboratorio: an operator's login role on the test server, made as the
// README's grants make one: a member of a group role that holds the grants
// (the analyses and limits written, the trail only read), signing in with
// its password over SCRAM. Both are named after the test's database, so tests
// running side by side never share one, and both are dropped when the object
// goes, after the session's connection (which may be signed in as the role)
// is closed.

#include <QSqlDatabase>
#include <QString>

class EntornoPrueba;

class RolDelLaboratorio {
 public:
  // clave: the role's password; a random one when empty.
  explicit RolDelLaboratorio(EntornoPrueba& e, const QString& clave = {});
  ~RolDelLaboratorio();
  RolDelLaboratorio(const RolDelLaboratorio&) = delete;
  RolDelLaboratorio& operator=(const RolDelLaboratorio&) = delete;

  const QString& Nombre() const { return rol_; }
  // A connection of its own to the test database as the role, opened.
  QSqlDatabase Conectar() const;

 private:
  EntornoPrueba& e_;
  QString grupo_;
  QString rol_;
  QString clave_;
};
