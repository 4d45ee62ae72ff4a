#pragma once

#include "engine/origem_celulas.h"

class Impressao;

#include <QStringList>

// Host data that the statements' queries count twice, named before a print instead of merged in
// silence (the figures stay those of the queries):
// - revenue codes of RECTAB that give the same numeric code (1112.01.11.00 and 1112-01-11-00):
//   the name join repeats each posting of that revenue once per code;
// - bank accounts listed more than once in DESCON: the account join repeats each posting of the
//   account once per entry;
// - a source group, link group or link code of CONDIA_TCE left blank in some postings and NULL
//   in others: the statements take both as one blank code (their sums merge), which may not be
//   what the host meant. Told from the print's reading of the postings when it holds the
//   column, else asked of the host.
// Each warning names the codes and the statements whose figures they touch (the datasets filled
// from queries over that table; when those are not among `impressos`, the print's own datasets,
// it says that the print reads them); only codes that postings use are named. Empty when there
// is nothing doubtful. Runs on the host database; its errors go to the caller.
QStringList AvisosDadosDuvidosos(const OrigensDasCelulas &origens, const QStringList &impressos,
                                 Impressao *impressao = nullptr);
