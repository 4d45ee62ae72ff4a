#pragma once

#include <QString>

// The program's version as major.minor.release.build: the four 16-bit halves of the file
// version's most- and least-significant words, in decimal.
QString TextoVersao(quint32 versaoAlta, quint32 versaoBaixa);
// The running program's version (from the build's version number).
QString VersaoExecutavel();
