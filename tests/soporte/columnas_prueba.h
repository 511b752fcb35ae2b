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
