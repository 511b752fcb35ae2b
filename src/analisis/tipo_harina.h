#pragma once
// How two spellings of a flour type are told to be the same type: the
// program's one rule, wherever types meet (the limits that judge an analysis,
// the report, the export, the control chart, the limits editor). Blanks
// around it and the case of every letter do not count: "SEMOLÍN" and
// " semolín " are one type. The engines fold case each its own way (SQLite's
// UPPER only ASCII letters, PostgreSQL's by the database's locale), so no
// statement compares flour types: the program folds them here, and a
// statement names the spellings it wants (SpellingsDe).

#include <QString>
#include <QStringList>

// The type's key: two spellings are one type when their keys are equal.
QString ClaveDeTipo(const QString& tipo);

bool MismoTipo(const QString& a, const QString& b);

// The spellings among escritos that are the type tipo, each once.
QStringList EscriturasDe(const QString& tipo, const QStringList& escritos);
