#pragma once

#include "platform/dataset/client_dataset.h"

#include <QString>

// The layout and row builder of the financial movement of education: one row per entity,
// application code and bank account (part 1) or per entity, fund group, application code and
// bank account (part 2), with the opening balance, the inflows, the outflows and the balance.

// Closes the dataset, adds the layout's field definitions when it has none, and opens it.
void CriaLayoutQ4(ds::ClientDataSet &cds);

// Merges the rows of one section: the opening query appends a row per result, the inflow and
// outflow queries (both on the movement filter) fill the row with the same key or append one;
// then every row's balance and its debit/credit mark are worked out again. Each amount is
// divided by the divisor and rounded to cents. Only part 1, and sections 6 and 7 of part 2,
// produce rows.
void IncluiLinhasQ4(int parte, int secao, const QString &grupo, const QString &titulo,
                    const QString &filtroSaldo, const QString &filtroMovimento,
                    ds::ClientDataSet &cds, int divisorUnidade);
