#pragma once

#include "statements/indices/evolucao_indices.h"
#include "statements/indices/grafico_evolucao.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TGraficoLinhas;

// The legend of a chart as rich text that wraps: each line's and reference's pen and name.
QString LegendaDoGrafico(const rpt::LineChart &grafico);

// The "Evolução" tab of the legal minimums' window: which indicator columns to draw, the chart
// of their percentages month by month with the minimums, the projection to 31 December beside
// it and the table of the months under it, in the unit of the evolution shown.
class TAbaEvolucao : public QWidget {
    Q_OBJECT
public:
    explicit TAbaEvolucao(QWidget *parent = nullptr);

    // Shows an evolution (null: none, and says so).
    void mostra(const EvolucaoIndices *evolucao);
    QList<LinhaEvolucao> linhasEscolhidas() const;
    void escolheLinhas(const QList<LinhaEvolucao> &linhas);

    QPushButton *BtnCalcularEvolucao = nullptr;
    QPushButton *BtnImprimirEvolucao = nullptr;
    TGraficoLinhas *grafico = nullptr;
    QTableWidget *tbProjecao = nullptr;
    QTableWidget *tbMeses = nullptr;
    QLabel *lblLegenda = nullptr;  // each line and reference with its colour and pen
    QLabel *lblPonto = nullptr;    // what the point under the mouse says
    QLabel *lblEvolucao = nullptr; // the months and unit shown, or why nothing is
    QList<std::pair<QCheckBox *, LinhaEvolucao>> escolhas;

private:
    void redesenha();
    void preencheProjecao();
    void preencheMeses();

    const EvolucaoIndices *m_evolucao = nullptr;
};
