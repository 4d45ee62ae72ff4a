#pragma once

#include "engine/relatorio_base.h"
#include "statements/comparativo/comparativo_quadros.h"
#include "statements/indices/comparativo_indices.h"

class TabelaComparativa;

// The name the files saved from a comparison take: the report, the years, the days and months
// (the quarter, nothing for whole years) and the unit ("Quadro1_Comparativo_2017-2019_T2_R$1").
QString NomeArquivoComparativo(const QString &relatorio, const QList<int> &anos,
                               const PeriodoDoAno &periodo, int divisor);

// The reports of fiscal years side by side, on the statements' common frame (the entity, its
// brasão, the unit, the footer and the signatures): a landscape table with one column per
// year and the changes from one year to the next, and over it the years compared, their
// period and the years left out with their reason. The header's fiscal year is that of the
// database open when it prints.
class TdmComparativo : public TdmRelatorio {
public:
    ~TdmComparativo() override;

    // The rows the report prints, for the files saved from it (PreencheComparativoIndices,
    // PreencheComparativoQuadro).
    ds::ClientDataSet cdsComparativo{QStringLiteral("cdsComparativo")};

    QList<DatasetImpresso> datasetsImpressos() override;
    VariaveisPeriodo &periodo() override;
    QString nomeArquivo() override { return m_nomeArquivo; }
    // Its footer names this report only: it follows no layout of the court's spreadsheet.
    void acrescentaVersao(const QString &sufixo) override;

protected:
    explicit TdmComparativo(const MolduraQuadro &moldura);
    void gera(Impressao &) override {}
    QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &) const override { return {}; }

    // False, with the message set, when no year was compared.
    bool temAnos(qsizetype anos);
    // The table of `anos` and the note over it; the period and unit of the last year's, and the
    // report to the output step (the preview in the desktop program, the files in the batch
    // tool).
    void entrega(const QList<int> &anos, const PeriodoDoAno &periodo, int divisor,
                 const QList<ExercicioAusente> &ausentes, const QString &leitura);

    std::unique_ptr<TabelaComparativa> m_tabela;

private:
    VariaveisPeriodo m_periodo;
    QString m_nomeArquivo;
};

// "Índices Legais - Comparativo": each indicator column's percentage per year in its verdict's
// colour, under the indicator with its minimum, and the change in percentage points.
class TdmComparativoIndices : public TdmComparativo {
public:
    TdmComparativoIndices();

    // Lays out the report for the comparison and hands it to the output step. False, with
    // FMsgErro set, when no year was compared.
    bool apresenta(const ComparativoIndices &comparativo);

    static QString titulo() { return QStringLiteral("Índices Legais - Comparativo"); }
};

// A statement's main lines side by side ("Quadro 1 - Comparativo", the statement's title in
// the subtitle): each line's figure per year and the change in the unit and in percent.
class TdmComparativoQuadro : public TdmComparativo {
public:
    TdmComparativoQuadro();

    // As TdmComparativoIndices::apresenta.
    bool apresenta(const ComparativoQuadro &comparativo);

    // "Quadro 1 - Comparativo".
    static QString titulo(const QString &quadro);
};
