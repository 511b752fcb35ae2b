#pragma once
// Seleccion: which analyses the operator asked for, as the window's header
// fields say it: the day loaded in the sheet, the range of dates typed on the
// report tab (either bound may be open), and a flour type where it applies.
// It is read once from the fields (LeerSeleccion) and handed, typed, to the
// report, the export, the control chart and the certificate; each reads it
// by its own rule:
//  - the report and the export: the loaded day alone when there is one, else
//    the range (Dias); they select by days only, whatever the type;
//  - the control chart: the range when a bound is typed, else the last
//    analyses up to the loaded day; of the type only;
//  - the certificate: the loaded day, for the analysis of that type.
//
// Every function here is pure.

#include <QDate>
#include <QString>
#include <optional>

class Dialecto;

// A span of days, each bound included and either one open.
struct DiasSeleccion {
  std::optional<QDate> desde;
  std::optional<QDate> hasta;
  // True when no day can be in it (desde after hasta).
  bool Vacio() const { return desde && hasta && *desde > *hasta; }
  bool Abierto() const { return !desde && !hasta; }
};

struct Seleccion {
  // The day loaded in the sheet; nothing in the idle window.
  std::optional<QDate> dia;
  // The day as the operator typed it ("5/3/04"): the report's formula
  // carries the loaded day so.
  QString diaEscrito;
  // The range typed on the report tab.
  std::optional<QDate> desde;
  std::optional<QDate> hasta;
  // The flour type as written in the sheet; empty: every type.
  QString tipo;

  static Seleccion DelDia(const QDate& dia);
  static Seleccion DelRango(std::optional<QDate> desde, std::optional<QDate> hasta);

  // Whether a bound of the range is typed.
  bool ConRango() const { return desde.has_value() || hasta.has_value(); }
  // The days a report or an export covers: the loaded day, else the range.
  DiasSeleccion Dias() const;
};

// The selection the fields' texts say: dia is the loaded day's field (empty
// when no day is loaded), desde and hasta the report tab's; a field of blanks
// only is empty. Throws Falla (kTipoIncompatible, fechas::NoEsFecha) for a
// field that holds a text that is not a date.
Seleccion LeerSeleccion(const QString& dia, const QString& desde, const QString& hasta);

// The WHERE text (without WHERE) that restricts the column Fecha to the days
// on that engine, a bound day taking in every moment of it; empty for open
// days (every analysis).
QString CondicionDias(const Dialecto& dialecto, const DiasSeleccion& dias);
