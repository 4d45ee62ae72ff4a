#pragma once

#include "engine/executor_consultas.h"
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

protected:
    QStringList colunasDosLancamentos() const override {
        return {QStringLiteral("BALCO"), QStringLiteral("CODRE")};
    }
    QStringList contasDosLancamentos() const override {
        return {QStringLiteral("521"), QStringLiteral("6212"), QStringLiteral("6213")};
    }
    void gera() override;
    void antesDeGerar() override {
        AtualizaCodigoReceita();
        ExecutorConsultas::cadastrosAlterados();
    }

private:
    PipelineDataSet m_dados{cdsQ1};
};
