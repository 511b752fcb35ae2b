#pragma once
// LibReportes: the report engine. EmitirReporte makes the report its request
// names, from the rows of the session's connection that its
// selection formula selects; "Rp_ZENTALIA", the analysis report, is built
// into the program (report/reporte_zentalia.h).
//
// A request carries the design's selection formula (formula_reporte.h), read
// at this edge into the rows to read (filtro_reporte.h), its formula
// assignments and the report's options.
//
// Unattended use: key "Salida" of section "Reportes" of RO000za.INI, a PDF
// path. When it is set the report is written there instead of being shown or
// printed; an existing file is replaced only by a complete report, and the
// operator is told where it was written (Operador::Informar).

#include <QString>
#include <QStringList>

#include "services/claves_ini.h"

// The report's options, the design's OpcionA, OpcionB and OpcionC; the sheet
// window asks with the defaults.
struct OpcionesReporte {
  // OpcionA. On: the report opens in the print preview, from which the
  // operator prints it or saves it as PDF; off: it goes straight to the
  // system's default printer.
  bool vistaPrevia = true;
  // OpcionB. On: the report ends with its summary (count, mean, minimum and
  // maximum of each number column).
  bool resumen = true;
  // OpcionC. On: every day of analyses starts a new page.
  bool diaPorPagina = false;
};

// A report as EmitirReporte is asked for it.
struct SolicitudReporte {
  QString reporte;  // "Rp_ZENTALIA"
  // The selection formula (formula_reporte.h); empty: every row.
  QString formula;
  // Formula assignments "name = 'text'": "empresa" and "NOMBREREP" are the
  // company and the title of the page header; any other name is not shown.
  QStringList asignaciones;
  OpcionesReporte opciones;
};

class LibReportes {
 public:
  static LibReportes& Instancia();

  // The program's folder; a relative output path is taken from it.
  QString RutaAplicacion;

  // Makes the report the request names, from the rows of the session's
  // connection that its formula selects.
  //
  // Returns true when the report was shown, printed or written, false when
  // the operator cancelled it while it was being made (nothing printed, no
  // file written). Throws Falla, with nothing printed or written:
  // kArgumentoInvalido for a report that does not exist, or a formula or
  // assignment that cannot be read (the message quotes it); kConexion or
  // kBaseDeDatos when the rows cannot be read, also halfway; kArchivo when
  // the PDF cannot be written or there is no printer.
  bool EmitirReporte(const SolicitudReporte& solicitud);

  // The path a key of section "Reportes" of RO000za.INI names (a relative
  // one taken from RutaAplicacion); empty when the key is not set.
  QString Salida(ClaveIni clave) const;

  // The latest launch, whatever came of it.
  const SolicitudReporte& UltimaSolicitud() const { return ultima_; }

 private:
  SolicitudReporte ultima_;
};
