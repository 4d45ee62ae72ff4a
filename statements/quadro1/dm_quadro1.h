#pragma once

#include "engine/relatorio_base.h"

// Statement 1's report data module: the statement dataset cdsQ1 and its report, one part per
// page, title and total rows in bold.
class TdmQuadro1 : public TdmRelatorio {
public:
    TdmQuadro1();

    ds::ClientDataSet cdsQ1{QStringLiteral("cdsQ1")};

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;

    // Rebuilds RECTAB.CODRENUMERO (the ten digits of the dotted revenue code), which the
    // generator's name join matches against the posting's code followed by "00".
    static void AtualizaCodigoReceita();
    // How many revenue codes do not hold their number (what AtualizaCodigoReceita would set).
    static qint64 CodigosReceitaDesatualizados();

protected:
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;
    void gera(Impressao &impressao) override;
    void antesDeGerar(Impressao &impressao) override;

private:
    PipelineDataSet m_dados{cdsQ1};
};
