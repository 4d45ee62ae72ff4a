#pragma once

#include "engine/executor_consultas.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

// The dataset layout and row builder of the expenditure statement (Statement 3): one detail row
// per function, subfunction, fund group, application group and code and economic category.

// The five value columns, in the order the row builder fills them.
enum class ColunaDespesa { Inicial, Atualizado, Empenhado, Liquidado, Pago };

// The dataset field (and query alias) of a value column: "INICIAL", "ATUALIZADO"...
QString CampoDespesa(ColunaDespesa coluna);

// Adds the layout's field definitions when the dataset has none; the rows are kept.
void CriaLayoutDespesas(ds::ClientDataSet &cds);

// Runs one grouped query per filter over the postings and merges the result rows into the
// dataset: the initial appropriation appends, the other columns replace the value of the row
// with the same part and group columns (whatever its section), else append. Each amount is
// divided by the divisor and rounded to cents. Parts other than 1 to 4 add nothing.
void IncluiLinhasDespesas(int QUADRO, int SEQ, const QString &titulo, const QString &filtroInicial,
                          const QString &filtroAtualizado, const QString &filtroEmpenhado,
                          const QString &filtroLiquidado, const QString &filtroPago,
                          ds::ClientDataSet &cds, int divisorUnidade);

// The grouped query of one value column with its WHERE clause, as the row builder runs it.
ConsultaAgrupada ConsultaDespesa(ColunaDespesa coluna, const QString &filtro);
