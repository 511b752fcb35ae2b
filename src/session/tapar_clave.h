#pragma once
// Covering the password of the start-up parameter string in the program's own
// arguments, in place: any local user may read a process's command line (ps,
// /proc/<pid>/cmdline), so once the string has been read the value of
// "@Password" there is overwritten with "*". The arguments are taken as the
// string is read (joined by blanks, items up to ";", the key matched without
// regard to case or blanks around it), so a value a launcher split at its
// blanks is covered whole. The string should have been read first
// (FijarParametros): what remains in the arguments is no longer the password.

// Whether anything was covered.
bool TaparClave(int argc, char** argv);
