#pragma once

#include <QString>

// The program's version as major.minor.release.build: the four 16-bit halves of the file
// version's most- and least-significant words, in decimal.
QString TextoVersao(quint32 versaoAlta, quint32 versaoBaixa);
// The running program's version (from the build's version number).
QString VersaoExecutavel();

// What `--version` prints: the program's name, its version and the commit it was built from,
// "norv-ensino-cli 8.1.0.1 (commit 0123456789ab)"; without the commit when it is unknown.
QString TextoVersaoPrograma(const QString &programa, const QString &commit);
// Whether the command line asks for the version: "--version" as its first argument.
bool PedeVersao(int argc, const char *const *argv);
// Writes TextoVersaoPrograma and a line break on stdout. Returns the exit status: 0, or 1
// when the line could not be written (a full disk, a closed pipe).
int MostraVersao(const QString &programa, const QString &commit);
