#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"
#include "statements/quadro3/linhas_q3.h"

// Statement 3, budget expenditures of function 12: appropriations and the expenditure
// committed, liquidated and paid, one detail row per subfunction, fund group, application and
// economic category. Statements 5, 5.1, 6 and 7 read its rows by part (QUADRO).
class TEnsinoQ3 {
public:
    static VariaveisPeriodo periodo;

    // Fills the dataset with both parts for the period variables in force. The origin "3" (the
    // statement printing itself) leaves modalities 71, 73 and 74 and category 3.3.90.47.12 out of
    // the expenditure columns; any other origin keeps them. The dataset is not emptied first.
    // Its queries are asked in the print.
    static void GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS,
                           const QString &origem = QString());
    // Every grouped query GeraQuadro asks with the period variables `p` for that origin.
    static QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p,
                                             const QString &origem = QString());

    // Merges the rows of one part (1 to 4) from five WHERE clauses, one per value column.
    static void IncluiLinhas(Impressao &impressao, int QUADRO, int SEQ, const QString &titulo,
                             const FiltroConsulta &filtroInicial,
                             const FiltroConsulta &filtroAtualizado,
                             const FiltroConsulta &filtroEmpenhado,
                             const FiltroConsulta &filtroLiquidado,
                             const FiltroConsulta &filtroPago, ds::ClientDataSet &CDS);

    // The clause appended to the expenditure filters for an origin (empty unless "3").
    static QString clausulaExclusao(const QString &origem);
    // The WHERE clause of one value column of part 1 or 2, up to the end date of `p`.
    static FiltroConsulta filtro(ColunaDespesa coluna, int quadro, const QString &exclusao,
                                 const VariaveisPeriodo &p);

    // The expenditure postings (committed, up to the end date, both parts) that the statement's
    // own print leaves out only because its exclusion clause compares NULLs: no modality on the
    // budget line (or no budget line at all), or no economic category. The other statements,
    // which run it without the clause, count them. Asked in `impressao` (its reading of the
    // postings answers) when there is one, else of the host.
    struct DespesaDeixada {
        long long lancamentos = 0;
        double valor = 0; // committed, in reais
    };
    static DespesaDeixada DespesaSemModalidade(Impressao *impressao = nullptr);
    // Its queries with the period variables `p`.
    static QList<ConsultaAgrupada> consultasSemModalidade(const VariaveisPeriodo &p);
};
