#pragma once

#include "engine/consulta_agrupada.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

class Impressao;

// The row builder and formula evaluator of the revenue layout (QUADRO, SEQ, RECEITA, TITULO,
// PREV_INICIAL, PREV_ATUAL, ACUMULADO).

// Creates the layout's field definitions when the dataset has none, and opens it empty.
void CriaLayoutReceitas(ds::ClientDataSet &cds);

// The value columns, in the order their passes merge.
enum class PassoReceita { Previsao, Atualizado, Realizado, Deducao };

// The amount and its alias of a pass of the revenue layouts (Statements 1 and 2): the forecasts
// as SUM(P.DEBIT)-SUM(P.CREDI) ("PREVISAO", "ATUALIZAD0", the last character the digit zero),
// the collection and its deductions as SUM(P.CREDI)-SUM(P.DEBIT) ("ACUMULADO").
void DefineValorDoPasso(ConsultaAgrupada &consulta, PassoReceita passo);

// The grouped query of one pass over one filter, per revenue code and name; marked for the
// summed postings when the filter states what it asks of them.
ConsultaAgrupada ConsultaReceitas(PassoReceita passo, const FiltroConsulta &filtro);

// Appends a title row (empty forecast filter) or the detail rows of one group: one grouped
// query per non-empty filter (the forecast pass always runs), asked in the print, each amount
// divided by the divisor and rounded to cents, merged by QUADRO and RECEITA. Only parts 1 and 2
// are built.
void IncluiLinhas(Impressao &impressao, int QUADRO, int SEQ, const QString &titulo,
                  const FiltroConsulta &filtroPrevisao, const FiltroConsulta &filtroAtualizado,
                  const FiltroConsulta &filtroRealizado, const FiltroConsulta &filtroDeducao,
                  ds::ClientDataSet &cds, int divisorUnidade);

// Evaluates a row formula ("3+10+20+": each number followed by its operator) over the amount
// fields and writes the rounded totals into the first row whose `campo` equals `alvo`; a total
// keeps the rows it adds up as its sources when the print records them.
void CalculaFormula(Impressao &impressao, const QString &campo, int alvo, ds::ClientDataSet &cds,
                    const QString &formula);
