#pragma once

#include "engine/relatorio_base.h"

// Statement 2's report data module: the statement dataset cdsQ2 and its report, one part per
// page, sections, fund groups and applications with their sums on their header lines.
class TdmQuadro2 : public TdmRelatorio {
public:
    TdmQuadro2();

    ds::ClientDataSet cdsQ2{QStringLiteral("cdsQ2")};
    // The forecast basis of the settings file ("O" or "C"), handed to the generator.
    QString baseCalculo = QStringLiteral("O");
    // The part heading under the column headings.
    rpt::LabelItem *ppLblTitulo = nullptr;

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;

    void ppGroupHeaderBand1BeforePrint();

protected:
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;
    void gera(Impressao &impressao) override;

private:
    void montaGrupos();
    PipelineDataSet m_dados{cdsQ2};
};
