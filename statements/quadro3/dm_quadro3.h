#pragma once

#include "engine/relatorio_base.h"

// Statement 3's report data module: the dataset cdsQ3 and its report, grouped by part,
// subfunction, fund group and application, each group header carrying its five look-ahead
// sums, every other detail line shaded.
class TdmQuadro3 : public TdmRelatorio {
public:
    TdmQuadro3();

    ds::ClientDataSet cdsQ3{QStringLiteral("cdsQ3")};

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;
    void RelatorioBeforePrint() override;

protected:
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;
    void gera(Impressao &impressao) override;
    QStringList avisosDoQuadro(Impressao *impressao) override;

private:
    void montaCabecalhoColunas(double largura);
    void montaGrupos(double largura);
    void montaDetalhe(double largura);
    void montaTotal();
    void ppDetailBand1BeforePrint();

    PipelineDataSet m_dados{cdsQ3};
    rpt::Item *m_faixa = nullptr; // the grey bar behind a detail line
};
