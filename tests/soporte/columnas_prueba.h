#pragma once
// The grid column of an analysis field, found in the program's table of
// fields: tests name columns by field and never keep their own numbering, so a
// column moved in the table moves in the tests too.

#include <QString>
#include <QtGlobal>

#include "analisis/columnas.h"

// The grid column (1 on) of the field of that name, in any of its spellings;
// a name the grid does not show stops the test binary.
inline int Columna(const char* campo) {
  const ColumnaAnalisis* columna = CampoPorNombre(QString::fromUtf8(campo));
  if (!columna || columna->indice == 0) qFatal("La planilla no muestra el campo %s", campo);
  return columna->indice;
}

// The analysis columns by field, as the table places them.
inline const int kTipoHarina = Columna("tipo_harina");
inline const int kHorario = Columna("HORARIO");
inline const int kHumedo = Columna("HUMEDO");
inline const int kSeco = Columna("SECO");
inline const int kCaract = Columna("CARACT");
inline const int kFallingNumber = Columna("FALLINGNUMBER");
inline const int kHumedad = Columna("HUMEDAD");
inline const int kCenizas = Columna("CENIZAS");
inline const int kColor = Columna("COLOR");
inline const int kControlPesaje = Columna("CONTROLPESAJE");
inline const int kObservaciones = Columna("OBSERVACIONES");
