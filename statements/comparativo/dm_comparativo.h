#pragma once

#include "engine/relatorio_base.h"
#include "statements/comparativo/comparativo_quadros.h"
#include "statements/indices/comparativo_indices.h"

// The reports of fiscal years side by side, on the statements' common frame (the entity, its
// brasão, the unit, the footer and the signatures): a landscape table with one column per
// year and the changes from one year to the next, and under it the years left out with their
// reason. The header's fiscal year is that of the database open when it prints.

// "Índices Legais - Comparativo": each indicator column's percentage per year, with its
// minimum and the verdict's colour, and the change in percentage points; then the base and
// the amount applied per year.
class TdmComparativoIndices : public TdmRelatorio {
public:
    TdmComparativoIndices();
    ~TdmComparativoIndices() override;

    // The rows the report prints (PreencheComparativoIndices).
    ds::ClientDataSet cdsComparativo{QStringLiteral("cdsComparativo")};

    // Lays out the report for the comparison and hands it to the output step (the preview in
    // the desktop program, the files in the batch tool). False, with FMsgErro set, when no
    // year was compared.
    bool apresenta(const ComparativoIndices &comparativo);

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;
    // Its footer names this report only: it follows no layout of the court's spreadsheet.
    void acrescentaVersao(const QString &sufixo) override;

    static QString titulo() { return QStringLiteral("Índices Legais - Comparativo"); }

protected:
    void gera(Impressao &) override {}
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &) const override { return {}; }

private:
    VariaveisPeriodo m_periodo;
    class Layout;
    std::unique_ptr<Layout> m_layout;
};

// A statement's main lines side by side ("Quadro 1 - Comparativo", the statement's title as
// subtitle): each line's figure per year and the change in the unit and in percent.
class TdmComparativoQuadro : public TdmRelatorio {
public:
    TdmComparativoQuadro();
    ~TdmComparativoQuadro() override;

    // The rows the report prints (PreencheComparativoQuadro).
    ds::ClientDataSet cdsComparativo{QStringLiteral("cdsComparativo")};

    // As TdmComparativoIndices::apresenta.
    bool apresenta(const ComparativoQuadro &comparativo);

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;
    void acrescentaVersao(const QString &sufixo) override;

    // "Quadro 1 - Comparativo".
    static QString titulo(const QString &quadro);

protected:
    void gera(Impressao &) override {}
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &) const override { return {}; }

private:
    VariaveisPeriodo m_periodo;
    class Layout;
    std::unique_ptr<Layout> m_layout;
};
