#pragma once

#include "platform/report/field_item.h"
#include "platform/report/label_item.h"
#include "platform/report/list_pipeline.h"
#include "platform/report/report.h"

#include <QColor>
#include <QList>
#include <QString>

// The table of the comparison reports: one column per fiscal year, each row a title and per
// year a figure with the change from the year before under it, the rows under headings that
// name the years. More years than a page holds continue, the same rows again, on pages of
// their own. Above the table, a note on the years compared and those left out.
class TabelaComparativa {
public:
    static constexpr int kAnosPorPagina = 6;

    struct Celula {
        QString valor;
        QString variacao;
        QColor cor = Qt::black;
    };
    struct Linha {
        QString grupo; // the heading over the rows, beside the years
        QString titulo;
        int nivel = 0;         // indentation; level 0 prints bold
        QList<Celula> celulas; // one per year
    };

    // Lays the table out in the report's title, groups and detail band, over its own rows.
    explicit TabelaComparativa(rpt::Report &relatorio);

    // The rows for the years `anos` (a cell per year in each row).
    void preenche(const QList<int> &anos, const QList<Linha> &linhas);
    // The note over the table.
    void defineNota(const QString &nota) { m_nota->setCaption(nota); }

private:
    rpt::Report &m_relatorio;
    rpt::ListPipeline m_linhas;
    rpt::LabelItem *m_nota = nullptr;
    rpt::FieldItem *m_cabecalho = nullptr;
    rpt::FieldItem *m_titulo = nullptr;
    QList<rpt::FieldItem *> m_anos;
    QList<rpt::FieldItem *> m_valores;
    QList<rpt::FieldItem *> m_variacoes;
};

// Texts of the tables in the reader's locale: an amount ("1.234,56"), a percentage
// ("25,31 %"), and a change with its sign ("+1.234,56", "-0,42 p.p."); empty for none.
QString TextoValor(const std::optional<double> &v);
QString TextoPercentual(const std::optional<double> &v);
QString TextoVariacao(const std::optional<double> &v, const QString &sufixo = {});
