#pragma once
// bench_planilla on PostgreSQL: what the server's trigger costs a stored cell
// against the trail's row written by the program itself, as the program did
// before the server wrote the trail. Both are the statements of one stored
// cell, each prepared once and run with bound values on a connection of its
// own, to a database of its own (the second without the triggers), in
// alternating order; prints the medians and their ratio.

#include <QString>

// Measures vueltas rounds of forty cells each against the server on
// 127.0.0.1 at puerto, signing in as usuario. Ends the run on a failure.
void MedirCeldaEnServidor(int vueltas, int puerto, const QString& usuario);
