#pragma once
// Anchors of the audit trail: copies of its head kept outside the database.
// The chain of huellas has no secret, so whoever can write the trail can cut
// its tail or rewrite it whole with the chain recomputed; an anchor, a row's
// key and the first digits of its huella written down elsewhere (a file, a
// printed certificate), is then what the trail no longer passes through.
//
// Pure: the text forms of a head and of an anchor line, reading them back,
// and the check of the trail's rows against anchors (Comprobacion), fed the
// rows by whoever reads them. It relies on a row's key, its huella and its
// moment only, never on how the huella is computed.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace anclas {

// How many hex digits of a huella a head carries.
inline constexpr int kCifras = 16;

// A point of the chain: a row's key and the first kCifras digits of its
// huella. Fila 0 is the empty trail.
struct Punto {
  qint64 fila = 0;
  QString cifras;  // lower-case hex; empty for the empty trail
  bool Vacio() const { return fila <= 0; }
};

// The point of the row (its huella's first kCifras digits).
Punto PuntoDe(qint64 fila, const QString& huella);

// "18.432": the key grouped by threes with the default locale's group
// separator.
QString FilaAgrupada(qint64 fila);

// "Registro de cambios: fila 18.432 · 3f9a0c1d2e3b4a5f", or
// "Registro de cambios: vacío" for the empty trail.
QString TextoCabeza(const Punto& punto);

// A head written down outside the database.
struct Ancla {
  QDateTime momento;  // when it was read; invalid for a head typed by the operator
  Punto punto;
  QString motivo;  // "apertura del día", "certificado 0000 11/12/2026 08:30"
  QString base;    // the database's description (LibDatos::CadenaConexion)
  int linea = 0;   // its line in the anchor file; 0 when typed
  // "el ancla del 13/12/2026 08:30:12 (fila 18.432 · 3f9a…)", or "la cabeza
  // tecleada (…)": how the operator is told which anchor is meant.
  QString Nombre() const;
};

// One line of the anchor file, without its line feed: the moment
// (yyyy-MM-dd HH:mm:ss), the row, its digits ("-" for the empty trail), the
// reason and the database's description, separated by tabs (tabs and line
// breaks inside the texts become blanks).
QString LineaDeAncla(const Ancla& ancla);

// A line read back; nothing for a line that is not one (blank, "#"
// comments, or damaged).
std::optional<Ancla> LeerLinea(QStringView linea);

// Whether two descriptions name the same database: every item but the user
// the station connected as, compared without regard to case.
bool MismaBase(const QString& una, const QString& otra);

struct Lectura {
  QList<Ancla> anclas;  // of the database asked for, in the file's order
  int ilegibles = 0;    // lines neither blank, nor comments, nor anchors
};
// The anchors of the database base among the file's text.
Lectura LeerAnclas(const QByteArray& texto, const QString& base);

// A head typed by the operator as a certificate prints it: the row (its
// group separators optional) and at least 8 of its hex digits, e.g.
// "18.432 3f9a0c1d" or the whole "Registro de cambios: fila 18.432 ·
// 3f9a0c1d2e3b4a5f". Nothing when it cannot be read so.
std::optional<Punto> LeerCabezaTecleada(const QString& texto);

// The check of the trail's rows against anchors. Fed every row from
// Desde() on, in the order of their keys; Hallazgos() then says, for each
// anchor the trail no longer passes through, which one and why (the row is
// gone, or its huella is another), and each row dated before the row it
// follows or before an anchor that shows the trail ended before it.
class Comprobacion {
 public:
  explicit Comprobacion(QList<Ancla> anclas);

  // The first row that must be fed; 0 when there is nothing to check.
  qint64 Desde() const;
  // momento as the trail stores it (yyyy-MM-dd HH:mm:ss.zzz).
  void Fila(qint64 id, const QString& huella, const QString& momento);
  QStringList Hallazgos() const;
  // How many anchors the trail passes through.
  int Cumplidas() const;

 private:
  QList<Ancla> anclas_;       // in the order of their rows
  QList<bool> vistas_;        // the anchor's row was fed
  qsizetype porHuella_ = 0;   // the first anchor whose row is still to come
  qsizetype porMomento_ = 0;  // the first anchor whose next row is still to come
  QStringList hallazgos_;
  qint64 ultima_ = 0;
  QString momentoUltima_;
  int cumplidas_ = 0;
};

// A moment may go back this much from one row to the next without being
// called a forgery: the hour a local clock falls back in autumn, and the
// seconds between a station's clock and the server's.
inline constexpr int kToleranciaSegundos = 3600 + 300;

}  // namespace anclas
