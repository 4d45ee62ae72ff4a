#pragma once

#include "engine/relatorio_base.h"

#include "platform/report/subreport_item.h"

// Statement 5.1's report data module: the three datasets of the statement and one landscape
// report over part B, with part A (the revenues to apply) above it and part C (the balance
// pending) in the summary, before the signatures.
class TdmQuadro51 : public TdmRelatorio {
public:
    TdmQuadro51();

    ds::ClientDataSet cdsQ51A{QStringLiteral("cdsQ51A")};
    ds::ClientDataSet cdsQ51B{QStringLiteral("cdsQ51B")};
    ds::ClientDataSet cdsQ51C{QStringLiteral("cdsQ51C")};

    rpt::SubReportItem *ppSubReportQ51A = nullptr;
    rpt::SubReportItem *ppSubReportQ51C = nullptr;

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;

protected:
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;
    void gera(Impressao &impressao) override;

private:
    void montaParteA(rpt::Report &r);
    void montaParteB();
    void montaParteC(rpt::Report &r);

    PipelineDataSet ppQ51A{cdsQ51A};
    PipelineDataSet ppQ51B{cdsQ51B};
    PipelineDataSet ppQ51C{cdsQ51C};
};
