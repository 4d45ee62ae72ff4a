#pragma once

#include "engine/relatorio_base.h"

// Statement 4's report data module: the statement dataset cdsQ4 and its report, entity after
// entity, each part on a page of its own and closed by its "TOTAL:" line; the group headers
// carry their look-ahead sums without a sign.
class TdmQuadro4 : public TdmRelatorio {
public:
    TdmQuadro4();

    ds::ClientDataSet cdsQ4{QStringLiteral("cdsQ4")};

    rpt::LabelItem *ppLblQuadro = nullptr;
    rpt::LabelItem *ppOrgao = nullptr;
    rpt::LabelItem *ppNome = nullptr;
    rpt::LabelItem *ppAdm = nullptr;

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;

protected:
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;
    void gera(Impressao &impressao) override;

private:
    bool parte1() const;
    void ppGroupHeaderBand6BeforePrint(rpt::Band &band); // part
    void ppGroupHeaderBand1BeforePrint(rpt::Band &band); // administration kind
    void ppGroupHeaderBand7BeforePrint(rpt::Band &band); // section
    void ppGroupHeaderBand3BeforePrint(rpt::Band &band); // fund group
    void ppGroupHeaderBand4BeforePrint(rpt::Band &band); // group text
    void ppGroupHeaderBand5BeforePrint(rpt::Band &band); // title text

    PipelineDataSet m_dados{cdsQ4};
};
