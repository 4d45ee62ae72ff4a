#pragma once

#include "engine/relatorio_base.h"

// Statement 7's report data module: cdsQ7 with its four balances calculated as each row is
// read, printed landscape in the order of source group, link group and link code, with the
// totals of each source group and link code on their header lines.
class TdmQuadro7 : public TdmRelatorio {
public:
    TdmQuadro7();

    ds::ClientDataSet cdsQ7{QStringLiteral("cdsQ7")};

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;

protected:
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;
    void gera(Impressao &impressao) override;

private:
    void montaRelatorio();
    PipelineDataSet ppDados{cdsQ7};
};
