#pragma once
// PrepararAsignador: the memory allocator set up for a program that prints
// all day. The report paints its pages on threads made for each report; the
// C library gives new threads arenas of their own, up to eight per core, and
// keeps each arena's memory for the process once the thread is gone, so a
// station grew by some 20 MB over eight reports (bench_reporte) and gave
// none of it back, trimmed or not. Two arenas (the window's thread and one
// shared by the painters) keep it near the size after its first report, and
// cost the painting nothing measurable. Called first thing in main.

void PrepararAsignador();
