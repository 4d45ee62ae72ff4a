#pragma once

#include "platform/report/line_chart.h"

#include <QChartView>
#include <QList>
#include <QString>

class QLineSeries;

// A line chart on screen, from the same description the report draws: one series per line
// (one per stretch of values, when a category without a value breaks it), each reference as a
// dashed line across the chart, the categories and the value axis as the report has them, and
// what a point says when the mouse is over it.
class TGraficoLinhas : public QChartView {
    Q_OBJECT
public:
    explicit TGraficoLinhas(QWidget *parent = nullptr);

    void mostra(const rpt::LineChart &grafico);
    const rpt::LineChart &grafico() const { return m_grafico; }

    // The series drawn for a line or a reference, by its name, in order (a line broken by a
    // category without a value has one per stretch).
    QList<QLineSeries *> series(const QString &nome) const;
    // What the point of that category of that line says (its tip); what the hover shows.
    void aponta(const QString &linha, int categoria);
    QString textoApontado() const { return m_apontado; }

Q_SIGNALS:
    void pontoApontado(const QString &texto);

private:
    rpt::LineChart m_grafico;
    QString m_apontado;
};
