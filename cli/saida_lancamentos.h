#pragma once

#include "cli/exporta_dados.h"
#include "engine/saida_relatorio.h"

// The batch tool's output step for "--lancamentos CAMPO@FILTRO": instead of the statement, the
// postings behind one cell of it, the row chosen by a filter in the datasets' own language
// ("SEQ = 4 AND RECEITA = '11120111'") on the first dataset that has the field. Written in the
// chosen format (not PDF). Throws EnsinoError when the filter selects no row or several, or the
// cell is not made of postings.
class SaidaLancamentos : public SaidaRelatorio {
public:
    SaidaLancamentos(QString celula, QString formato, QString destino,
                     CabecalhoExportacao cabecalho);
    void apresenta(TdmRelatorio &modulo) override;
    QStringList arquivosGravados() const { return m_gravados; }

private:
    QString m_celula;
    QString m_formato;
    QString m_destino;
    CabecalhoExportacao m_cabecalho;
    QStringList m_gravados;
};
