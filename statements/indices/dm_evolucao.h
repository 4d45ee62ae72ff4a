#pragma once

#include "engine/relatorio_base.h"
#include "platform/report/chart_item.h"
#include "platform/report/list_pipeline.h"
#include "statements/indices/evolucao_indices.h"
#include "statements/indices/grafico_evolucao.h"

#include <QDate>
#include <QList>

// The legal minimums month by month, "Evolução dos Índices Legais": a landscape report on the
// common frame with the chart of the lines chosen and the minimums, the projection to 31
// December on the forecast revenue, and the table of the months. The evolution covers the
// fiscal year from January up to the month of the last posting (or an earlier end); each month
// is the legal minimums of 1 January to its last day.
class TdmEvolucao : public TdmRelatorio {
public:
    TdmEvolucao();

    // One row per month and indicator column: MES (1 to 12), DE, ATE, then the legal minimums'
    // fields (CODIGO ... FALTA).
    ds::ClientDataSet cdsEvolucao{QStringLiteral("cdsEvolucao")};
    // One row per indicator with a forecast base: CODIGO, TITULO, MINIMO, BASE_PREVISTA,
    // MINIMO_ANUAL, EMPENHADO_APLICADO, EMPENHADO_FALTA, LIQUIDADO_..., PAGO_..., DOTACAO,
    // DOTACAO_SUFICIENTE, DOTACAO_FALTA; the amounts that rest on the forecast are NULL
    // without one.
    ds::ClientDataSet cdsProjecao{QStringLiteral("cdsProjecao")};

    // The lines the chart draws.
    QList<LinhaEvolucao> linhasDoGrafico = LinhasPadraoDaEvolucao();

    // Computes the evolution up to `ate` (invalid: 31 December), and no further than the month
    // of the last posting, in each unit divisor asked, with the wait window. False when it
    // refuses (FMsgErro and FComponenteFocus set): no posting at all, or an end outside the
    // fiscal year. Database errors go to the caller.
    bool calcula(const QDate &ate, const QList<int> &divisores);
    // The evolution last computed in that unit divisor; null when there is none.
    const EvolucaoIndices *evolucao(int divisor) const;
    // Hands the report of the evolution in the chosen unit to the output step; false, with the
    // message set, when it has not been computed in that unit.
    bool apresenta();

    // The print path of the batch tool: computes in the chosen unit up to the end date (the
    // start is always 1 January) and hands the report on.
    bool imprime(const QString &dataIniText, const QString &dataFimText, const QDate &dataIniDate,
                 const QDate &dataFimDate) override;

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;
    // Its footer names this report only: it follows no layout of the court's spreadsheet.
    void acrescentaVersao(const QString &sufixo) override;
    void RelatorioBeforePrint() override;

    static QString titulo() { return QStringLiteral("Evolução dos Índices Legais"); }

protected:
    // Fills the datasets, the chart and the table from the evolution in the chosen unit (the
    // figures are computed by calcula, not in the print).
    void gera(Impressao &impressao) override;
    // The queries of every month up to the period's end: the reading of the postings is cut at
    // all their dates, and answers them all.
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;

private:
    void preenche();
    void montaProjecao(rpt::Report &r);
    void montaMeses();

    QList<EvolucaoIndices> m_evolucoes;
    VariaveisPeriodo m_periodo;
    PipelineDataSet m_projecao{cdsProjecao};
    rpt::ListPipeline m_meses;
    rpt::ChartItem *m_grafico = nullptr;
    rpt::LabelItem *m_tituloProjecao = nullptr;
    rpt::LabelItem *m_notaPrevisao = nullptr;
    QList<std::pair<rpt::LabelItem *, QString>> m_cabecalhosIndices; // heading, indicator
};

// Fills the datasets of the report from an evolution (the layouts created when they have none).
void PreencheEvolucao(ds::ClientDataSet &cdsEvolucao, ds::ClientDataSet &cdsProjecao,
                      const EvolucaoIndices &evolucao);
