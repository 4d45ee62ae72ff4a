#pragma once

#include "platform/report/line_chart.h"
#include "statements/indices/evolucao_indices.h"

#include <QColor>
#include <QList>
#include <QString>

// The evolution as a chart: one line per indicator and column chosen, the percentage applied at
// the end of each month, and each minimum as a reference line. The report draws this
// description and the window shows it, so both draw the same lines from the same figures.

// One column of one indicator.
struct LinhaEvolucao {
    QString codigo; // "MDE", "FUNDEB_MAGISTERIO", "FUNDEB_TOTAL", "REPASSE_DECENDIAL"
    QString coluna; // "empenhado", "liquidado", "pago"; the transfer's "valor"
    bool operator==(const LinhaEvolucao &) const = default;
};

// Every line there is to choose, indicator by indicator, column by column.
QList<LinhaEvolucao> LinhasDaEvolucao();
// What the chart draws unless told otherwise: the committed column of each minimum, and the
// transfer.
QList<LinhaEvolucao> LinhasPadraoDaEvolucao();

// A line's verdict in one month; null when the month has no such indicator or column.
const ResultadoIndice *ResultadoDaLinha(const MesEvolucao &mes, const LinhaEvolucao &linha);

// "MDE", "FUNDEB magistério", "FUNDEB total", "Repasse decendial".
QString NomeCurtoIndice(const QString &codigo);
// "MDE - Empenhado"; the transfer, which has one value, "Repasse decendial (estimativa)".
QString NomeLinhaEvolucao(const LinhaEvolucao &linha);
// An indicator's colour, the same in the window and on paper.
QColor CorIndice(const QString &codigo);
// A month on the axis: "jan" ... "dez"; a last month that ends before its last day says so
// ("mar (até 15)").
QString RotuloMes(const QDate &ate);
// An amount in the unit: "R$ 1.234,56", or "R$ 1,23 mil" in thousands.
QString TextoMoeda(double valor, int divisor);

rpt::LineChart GraficoDaEvolucao(const EvolucaoIndices &evolucao,
                                 const QList<LinhaEvolucao> &linhas);
