/*
 * Defines one key for flour-type spellings, trimmed and case-folded. MismoTipo compares by it, and
 * EscriturasDe filters by it, keeping each matching spelling once, in first-seen order.
 */
#include "analisis/tipo_harina.h"

QString ClaveDeTipo(const QString& tipo) { return tipo.trimmed().toCaseFolded(); }

bool MismoTipo(const QString& a, const QString& b) { return ClaveDeTipo(a) == ClaveDeTipo(b); }

QStringList EscriturasDe(const QString& tipo, const QStringList& escritos) {
  const QString clave = ClaveDeTipo(tipo);
  QStringList escrituras;
  for (const QString& escrito : escritos)
    if (ClaveDeTipo(escrito) == clave && !escrituras.contains(escrito)) escrituras << escrito;
  return escrituras;
}
