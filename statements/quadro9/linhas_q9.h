#pragma once

#include "platform/dataset/client_dataset.h"

#include <QString>

#include <optional>

class Impressao;

// The two tables of the education summary: part A, the revenues and the minimum applications
// they give rise to, each amount kept as the text the report prints; part B, the applications
// made, each amount beside its percentage. Rows keep the order in which they are appended.

// QUADRO, SEQ, GRUPO (100), TITULO (100), VALOR (25). Closes the dataset, adds the definitions
// when it has none (creating it), and opens it.
void CriaLayoutResumoReceitas(ds::ClientDataSet &cds);
// QUADRO 0; the amount rounded to cents and written "#,##0.00" in the user's locale; without
// one, VALOR stays empty (a line of text only).
void AcrescentaResumoReceitas(ds::ClientDataSet &cds, int seq, const QString &grupo,
                              const QString &titulo, std::optional<double> valor = {});
// The text of a part A amount: 1.234,57 on a Brazilian workstation.
QString FormataValorResumo(double valor);

// QUADRO, ORDEM, GRUPO (255), TITULO (255), EMPENHADO, EMPENHADO_PER, LIQUIDADO,
// LIQUIDADO_PER, PAGO, PAGO_PER.
void CriaLayoutResumoAplicacoes(ds::ClientDataSet &cds);

// The six values of a part B row; a NULL one stays NULL when stored.
struct ValoresResumo {
    std::optional<double> empenhado;
    std::optional<double> empenhadoPer;
    std::optional<double> liquidado;
    std::optional<double> liquidadoPer;
    std::optional<double> pago;
    std::optional<double> pagoPer;
};
// QUADRO 2; each value rounded to cents.
void AcrescentaResumoAplicacoes(ds::ClientDataSet &cds, int ordem, const QString &grupo,
                                const QString &titulo, const ValoresResumo &valores);

// The six fields of the first row of an application table (Statements 5 and 6) that passes
// the selection, as they are (a NULL percentage stays NULL); 0 in each when none passes.
ValoresResumo CopiaLinhaAplicacao(Impressao &impressao, ds::ClientDataSet &origem,
                                  const QString &selecao);
// Each of the six fields added up over the rows that pass (a NULL counts as 0); 0 when none
// passes.
ValoresResumo SomaLinhasAplicacao(Impressao &impressao, ds::ClientDataSet &origem,
                                  const QString &selecao);
