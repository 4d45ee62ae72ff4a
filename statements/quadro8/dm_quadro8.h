#pragma once

#include "engine/relatorio_base.h"

// Statement 8's report data module: the four text rows of cdsQ8 on a portrait page, each under
// its rule. The print path is the common one (wait window after the last-posting check).
class TdmQuadro8 : public TdmRelatorio {
public:
    TdmQuadro8();

    ds::ClientDataSet cdsQ8{QStringLiteral("cdsQ8")};

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;

protected:
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;
    void gera(Impressao &impressao) override;

private:
    PipelineDataSet m_dados{cdsQ8};
};
