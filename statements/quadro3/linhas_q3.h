#pragma once

#include "engine/consulta_agrupada.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

class Impressao;

// The dataset layout and row builder of the expenditure statement (Statement 3): one detail row
// per function, subfunction, fund group, application group and code and economic category.

// The five value columns, in the order the row builder fills them.
enum class ColunaDespesa { Inicial, Atualizado, Empenhado, Liquidado, Pago };

// The dataset field (and query alias) of a value column: "INICIAL", "ATUALIZADO"...
QString CampoDespesa(ColunaDespesa coluna);

// Adds the layout's field definitions when the dataset has none; the rows are kept.
void CriaLayoutDespesas(ds::ClientDataSet &cds);

// The grouped query of one value column over one filter; marked for the summed postings when
// the filter states what it asks of them.
ConsultaAgrupada ConsultaDespesa(ColunaDespesa coluna, const FiltroConsulta &filtro);

// Runs one grouped query per filter over the postings, in the print, and merges the result rows
// into the dataset: the initial appropriation appends, the other columns replace the value of
// the row with the same part and group columns (whatever its section), else append. Each amount
// is divided by the divisor and rounded to cents. Parts other than 1 to 4 add nothing.
void IncluiLinhasDespesas(Impressao &impressao, int QUADRO, int SEQ, const QString &titulo,
                          const FiltroConsulta &filtroInicial,
                          const FiltroConsulta &filtroAtualizado,
                          const FiltroConsulta &filtroEmpenhado,
                          const FiltroConsulta &filtroLiquidado, const FiltroConsulta &filtroPago,
                          ds::ClientDataSet &cds, int divisorUnidade);
