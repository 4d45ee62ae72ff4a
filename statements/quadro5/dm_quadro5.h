#pragma once

#include "engine/relatorio_base.h"

#include "platform/report/subreport_item.h"
#include "statements/quadro5/ensino_q5.h"

// Statement 5's report data module: the three datasets of the statement and one landscape
// report over part C, whose heading holds part A (revenues) and part B (result) side by side.
class TdmQuadro5 : public TdmRelatorio {
public:
    TdmQuadro5();

    ds::ClientDataSet cdsQ5A{QStringLiteral("cdsQ5A")};
    ds::ClientDataSet cdsQ5B{QStringLiteral("cdsQ5B")};
    ds::ClientDataSet cdsQ5C{QStringLiteral("cdsQ5C")};

    rpt::SubReportItem *ppSubReportQ5A = nullptr;
    rpt::SubReportItem *ppSubReportQ5B = nullptr;

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;

    static QString grupoAplicacoesMinimas() {
        return QStringLiteral("APLICAÇÕES MÍNIMAS OBRIGATÓRIAS");
    }

protected:
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;
    void gera(Impressao &impressao) override;

private:
    void montaParteA(rpt::Report &r);
    void montaParteB(rpt::Report &r);
    void montaParteC();
    bool receitas() const; // part A's current block is not the minimum applications
    void ppGroupHeaderBand2BeforePrint(rpt::Band &band); // part A block
    void ppGroupFooterBand2BeforePrint(rpt::Band &band); // part A block total
    void ppGroupHeaderBand5BeforePrint(rpt::Band &band); // part C sub-block

    PipelineDataSet ppQ5A{cdsQ5A};
    PipelineDataSet ppQ5B{cdsQ5B};
    PipelineDataSet ppQ5C{cdsQ5C};
    QList<rpt::Item *> m_colunasReceita;
};
