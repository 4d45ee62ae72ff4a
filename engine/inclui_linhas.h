#pragma once

#include "platform/dataset/client_dataset.h"

#include <QString>

// The row builder and formula evaluator of the revenue layout (QUADRO, SEQ, RECEITA, TITULO,
// PREV_INICIAL, PREV_ATUAL, ACUMULADO).

// Creates the layout's field definitions when the dataset has none, and opens it empty.
void CriaLayoutReceitas(ds::ClientDataSet &cds);

// Appends a title row (empty forecast filter) or the detail rows of one group: one grouped
// query per non-empty filter (the forecast pass always runs), each amount divided by the
// divisor and rounded to cents, merged by QUADRO and RECEITA. Only parts 1 and 2 are built.
void IncluiLinhas(int QUADRO, int SEQ, const QString &titulo, const QString &filtroPrevisao,
                  const QString &filtroAtualizado, const QString &filtroRealizado,
                  const QString &filtroDeducao, ds::ClientDataSet &cds, int divisorUnidade);

// Evaluates a row formula ("3+10+20+": each number followed by its operator) over the amount
// fields and writes the rounded totals into the first row whose `campo` equals `alvo`.
void CalculaFormula(const QString &campo, int alvo, ds::ClientDataSet &cds, const QString &formula);
