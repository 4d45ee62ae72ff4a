#pragma once

#include "engine/colunas_aplicacao.h"
#include "engine/relatorio_base.h"

#include "platform/report/subreport_item.h"
#include "statements/quadro5/ensino_q5.h"

// Statement 6's report data module: the three datasets of the statement and one landscape
// report over part C (the expenses), whose heading holds part A (the revenue base) and part B
// (the 25% minimum) side by side.
class TdmQuadro6 : public TdmRelatorio {
public:
    TdmQuadro6();

    ds::ClientDataSet cdsQ6A{QStringLiteral("cdsQ6A")};
    ds::ClientDataSet cdsQ6B{QStringLiteral("cdsQ6B")};
    ds::ClientDataSet cdsQ6C{QStringLiteral("cdsQ6C")};

    rpt::SubReportItem *ppSubReportQ6A = nullptr;
    rpt::SubReportItem *ppSubReportQ6B = nullptr;

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;
    // Statement 1 runs with Statement 6's fiscal year too.
    void defineExercicio(const QString &ano) override;

    void ppGroupFooterBand2BeforePrint(rpt::Band &band); // part A sub-block total
    void ppGroupHeaderBand4BeforePrint(rpt::Band &band); // part C block
    void ppGroupFooterBand4BeforePrint(rpt::Band &band);
    void ppGroupHeaderBand5BeforePrint(rpt::Band &band); // part C sub-block
    void ppDetailBand1BeforePrint(rpt::Band &band);

protected:
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;
    void gera(Impressao &impressao) override;

private:
    void montaParteA(rpt::Report &r);
    void montaParteB(rpt::Report &r);
    void montaParteC();
    QString campoC(const char *campo) const; // a text of part C's current row, trimmed

    PipelineDataSet ppQ6A{cdsQ6A};
    PipelineDataSet ppQ6B{cdsQ6B};
    PipelineDataSet ppQ6C{cdsQ6C};
    QList<rpt::Item *> m_dotacao; // the appropriation columns of part C's bands
};
