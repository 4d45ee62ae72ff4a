#pragma once

#include "engine/relatorio_base.h"

#include "platform/report/subreport_item.h"

// Statement 9's report data module: part A generated into cdsQ9A1 and copied into cdsQ9A2, so
// that its rows up to SEQ 21 print on the left and the others on the right, side by side above
// part B (cdsQ9B), over which the landscape report runs.
class TdmQuadro9 : public TdmRelatorio {
public:
    TdmQuadro9();

    ds::ClientDataSet cdsQ9A1{QStringLiteral("cdsQ9A1")};
    ds::ClientDataSet cdsQ9A2{QStringLiteral("cdsQ9A2")};
    ds::ClientDataSet cdsQ9B{QStringLiteral("cdsQ9B")};

    rpt::SubReportItem *ppSubReportQ9A1 = nullptr;
    rpt::SubReportItem *ppSubReportQ9A2 = nullptr;

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;

protected:
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;
    void gera(Impressao &impressao) override;

private:
    void montaParteA(rpt::Report &r, PipelineDataSet &dados, const QString &sufixo, bool titulo);
    void montaParteB();

    PipelineDataSet ppQ9A1{cdsQ9A1};
    PipelineDataSet ppQ9A2{cdsQ9A2};
    PipelineDataSet ppQ9B{cdsQ9B};
};
