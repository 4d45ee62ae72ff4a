#pragma once

#include "engine/consulta_agrupada.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

class Impressao;

// The layout and row builder of the financial movement of education: one row per entity,
// application code and bank account (part 1) or per entity, fund group, application code and
// bank account (part 2), with the opening balance, the inflows, the outflows and the balance.

// Closes the dataset, adds the layout's field definitions when it has none, and opens it.
void CriaLayoutQ4(ds::ClientDataSet &cds);

// The queries IncluiLinhasQ4 asks for a section: the opening balance, the inflows and the
// outflows, in that order (none for a section that produces no rows); marked for the summed
// postings when the filters state what they ask of them.
QList<ConsultaAgrupada> ConsultasQ4(int parte, int secao, const FiltroConsulta &filtroSaldo,
                                    const FiltroConsulta &filtroMovimento);

// Merges the rows of one section: the opening query appends a row per result, the inflow and
// outflow queries (both on the movement filter) fill the row with the same key or append one;
// then every row's balance and its debit/credit mark are worked out again. The queries are
// asked in the print; each amount is divided by the divisor and rounded to cents. Only part 1,
// and sections 6 and 7 of part 2, produce rows.
void IncluiLinhasQ4(Impressao &impressao, int parte, int secao, const QString &grupo,
                    const QString &titulo, const FiltroConsulta &filtroSaldo,
                    const FiltroConsulta &filtroMovimento, ds::ClientDataSet &cds,
                    int divisorUnidade);
