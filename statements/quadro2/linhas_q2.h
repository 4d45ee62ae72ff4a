#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/inclui_linhas.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

class Impressao;

// The layout and row builder of the earmarked-revenue statement: one detail row per fund
// group, application and revenue code (and economic category), no title or total rows.

// Adds the field definitions when the dataset has none and opens it. Rows already in the
// dataset stay: whoever owns it empties it.
void CriaLayoutQuadro2(ds::ClientDataSet &cds);

// The grouped query of one pass over one filter (a text starting with "WHERE"); marked for
// the summed postings when the filter states what it asks of them.
ConsultaAgrupada ConsultaQuadro2(PassoReceita passo, const FiltroConsulta &filtro);

// Appends and merges the rows of one section: one grouped query per filter, asked in the print,
// each amount divided by the divisor and rounded to cents. The forecast appends without
// looking; the other passes merge into the first row of the same part whose fund group,
// application, revenue code and category are equal, whatever its section.
void IncluiLinhasQuadro2(Impressao &impressao, int QUADRO, int SEQ, const QString &titulo,
                         const FiltroConsulta &filtroPrevisao,
                         const FiltroConsulta &filtroAtualizado,
                         const FiltroConsulta &filtroRealizado, const FiltroConsulta &filtroDeducao,
                         ds::ClientDataSet &cds, int divisorUnidade);
