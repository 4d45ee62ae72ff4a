#pragma once

#include "platform/report/line_chart.h"
#include "statements/indices/comparativo_indices.h"
#include "ui/escolha_periodo.h"

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TEscolhaAnos;
class TGraficoLinhas;

// The chart of the years side by side: one line per indicator (the column `coluna` of those
// that have it, the transfer's one value), a point per year read, each minimum as a reference.
rpt::LineChart GraficoDosAnos(const ComparativoIndices &comparativo, const QString &coluna);

// The "Anos" tab of the legal minimums' window: which of the installation's fiscal years to
// compare and the days and months of each (a quarter, dates, or each whole year when none are
// given); the indicators year by year with the change in percentage points, each percentage in
// its verdict's colour; the years that could not be read, named with their reason; and the
// chart of each indicator across the years.
class TAbaAnos : public QWidget {
    Q_OBJECT
public:
    explicit TAbaAnos(QWidget *parent = nullptr);

    // Shows a comparison (null: none, and says so).
    void mostra(const ComparativoIndices *comparativo);

    EscolhaPeriodo periodo; // its unit is the window's, above the tabs
    TEscolhaAnos *lstAnos = nullptr;
    QPushButton *BtnCalcularAnos = nullptr;
    QPushButton *BtnImprimirAnos = nullptr;
    QComboBox *cbColunaGrafico = nullptr;
    QTableWidget *tbAnos = nullptr;
    QLabel *lblAnos = nullptr;     // the years, days and unit shown, or what to do
    QLabel *lblAusentes = nullptr; // the years left out and why
    TGraficoLinhas *grafico = nullptr;
    QLabel *lblLegenda = nullptr;
    QLabel *lblPonto = nullptr;

private:
    void preencheTabela();
    void redesenha();

    const ComparativoIndices *m_comparativo = nullptr;
};
