#pragma once

#include "engine/relatorio_base.h"
#include "statements/indices/indices_legais.h"

// The report of the legal minimums: one portrait page on the common frame, "Índices Legais da
// Educação", each indicator with its minimum and statement, then one line per column with the
// base, the amount applied, the percentage, the verdict (met in green, not met in red; marked
// partial before the end of the year) and what is missing, in the chosen unit; notes under the
// table say how the figures are reached and which one is an estimate. The print path is the
// statements' (last-posting check, wait window, output step).
class TdmIndices : public TdmRelatorio {
public:
    TdmIndices();

    // One row per indicator and column: CODIGO, TITULO, MINIMO, QUADRO, COLUNA, BASE,
    // APLICADO, PERCENTUAL (NULL without a base), SITUACAO ("cumprido", "nao cumprido", "sem
    // base"), PARCIAL, FALTA.
    ds::ClientDataSet cdsIndices{QStringLiteral("cdsIndices")};
    // The indicators of the last print.
    QList<IndiceLegal> indices;

    // The indicators only, for a window that shows them itself: the same last-posting check
    // and wait window as a print, without the output step. False when refused (FMsgErro and
    // FComponenteFocus set).
    bool calcula(const QDate &dataIniDate, const QDate &dataFimDate);

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;

    // Its footer names this report only: it follows no layout of the court's spreadsheet.
    void acrescentaVersao(const QString &sufixo) override;
    // Headings in the chosen unit; the note on a partial period.
    void RelatorioBeforePrint() override;

    static QString titulo() { return QStringLiteral("Índices Legais da Educação"); }
    static QString subtitulo() {
        return QStringLiteral("Aplicações mínimas constitucionais e legais");
    }
    static QColor corCumprido() { return QColor(0x1b, 0x7a, 0x2e); }
    static QColor corNaoCumprido() { return QColor(0xc6, 0x28, 0x28); }
    // A verdict's colour on paper: green, red, and grey where there is no base.
    static QColor corDaSituacao(SituacaoIndice situacao);

protected:
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const override;
    void gera(Impressao &impressao) override;
    // The refusal speaks of the indicators, not of a statement.
    QString textoUltimoLancamento() const override;

private:
    VariaveisPeriodo m_periodo;
    PipelineDataSet m_dados{cdsIndices};
    // Headings with the unit in them ("Falta (%1)").
    QList<std::pair<rpt::LabelItem *, QString>> m_cabecalhosEmMoeda;
    rpt::LabelItem *m_notaParcial = nullptr;
};

// Fills the dataset of the report from the indicators (the layout created when it has none).
void PreencheIndices(ds::ClientDataSet &cds, const QList<IndiceLegal> &indices);
// The fields of one row per indicator and column, after those a dataset defines before them,
// and their values in the row being appended.
void DefineCamposIndice(ds::ClientDataSet &cds);
void PreencheCamposIndice(ds::ClientDataSet &cds, const IndiceLegal &indice,
                          const ColunaIndice &coluna);
