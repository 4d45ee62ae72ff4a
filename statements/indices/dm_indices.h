#pragma once

#include "engine/relatorio_base.h"
#include "statements/indices/indices_legais.h"

// The report of the legal minimums: one portrait page on the common frame, "Índices Legais da
// Educação", one line per indicator and column with its percentage against the minimum, the
// verdict (met in green, not met in red) and what is missing beside it. The print path is the
// statements' (last-posting check, wait window, output step).
class TdmIndices : public TdmRelatorio {
public:
    TdmIndices();

    // One row per indicator and column: CODIGO, TITULO, MINIMO, COLUNA, PERCENTUAL (NULL
    // without a base), SITUACAO ("cumprido", "nao cumprido", "sem base"), FALTA.
    ds::ClientDataSet cdsIndices{QStringLiteral("cdsIndices")};
    // The indicators of the last print.
    QList<IndiceLegal> indices;

    // The indicators only, for a window that shows them itself: the same last-posting check
    // and wait window as a print, without the output step. False when refused (FMsgErro and
    // FComponenteFocus set).
    bool calcula(const QDate &dataIniDate, const QDate &dataFimDate);

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;

    static QString titulo() { return QStringLiteral("Índices Legais da Educação"); }
    static QColor corCumprido() { return QColor(0x1b, 0x7a, 0x2e); }
    static QColor corNaoCumprido() { return QColor(0xc6, 0x28, 0x28); }

protected:
    void gera() override;

private:
    VariaveisPeriodo m_periodo;
    PipelineDataSet m_dados{cdsIndices};
};

// Fills the dataset of the report from the indicators (the layout created when it has none).
void PreencheIndices(ds::ClientDataSet &cds, const QList<IndiceLegal> &indices);
