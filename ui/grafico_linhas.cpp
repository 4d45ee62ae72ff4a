/*
 * Shows a rpt::LineChart in a QChartView. mostra clears the previous series and axes, builds a
 * category axis and a value axis from the description's scale, draws each reference as a flat
 * dashed series, and draws each line as one series per unbroken run of values. Hovering a point
 * calls aponta with the line's name and the rounded category index; aponta looks up the tip, shows
 * it as a tooltip and emits pontoApontado. m_grafico keeps the last chart shown so aponta can find
 * its tips, and series finds the drawn series again by name.
 */
#include "ui/grafico_linhas.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>

namespace {

QPen caneta(const QColor &cor, Qt::PenStyle estilo, double largura) {
    QPen pen(cor);
    pen.setWidthF(largura);
    pen.setStyle(estilo);
    return pen;
}

} // namespace

TGraficoLinhas::TGraficoLinhas(QWidget *parent) : QChartView(parent) {
    setObjectName(QStringLiteral("graficoLinhas"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(420, 300);
    chart()->setLocalizeNumbers(true);
    // The names are long: the chart's own legend would cut them short, so the window shows one
    // that wraps (LegendaDoGrafico).
    chart()->legend()->hide();
    chart()->setMargins(QMargins(4, 4, 4, 4));
}

void TGraficoLinhas::mostra(const rpt::LineChart &grafico) {
    m_grafico = grafico;
    m_apontado.clear();
    QChart *c = chart();
    // The series go with their removal; the axes are handed back, and deleted here.
    c->removeAllSeries();
    for (QAbstractAxis *eixo : c->axes()) {
        c->removeAxis(eixo);
        delete eixo;
    }
    // Nothing computed yet: an empty chart, not an axis of nothing.
    if (grafico.categories.isEmpty())
        return;

    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(grafico.categories);
    const rpt::ChartAxis escala = grafico.valueAxis();
    auto *eixoY = new QValueAxis;
    eixoY->setRange(escala.minimum, escala.maximum);
    // One tick more than intervals puts a gridline at both the minimum and the maximum.
    eixoY->setTickCount(escala.intervals() + 1);
    // Decimals follow the step's magnitude. A step of 0.1 gives ceil(1 - 1e-9) = 1 decimal, where
    // the epsilon keeps a log10 slightly above 1 from giving 2. A step of 5 or 100 gives 0.
    const int decimais = std::max(0, int(std::ceil(-std::log10(escala.step) - 1e-9)));
    eixoY->setLabelFormat(QStringLiteral("%.") + QString::number(decimais) + QStringLiteral("f") +
                          grafico.valueSuffix);
    eixoY->setTitleText(grafico.valueTitle);
    c->addAxis(eixoX, Qt::AlignBottom);
    c->addAxis(eixoY, Qt::AlignLeft);

    const auto junta = [&](QLineSeries *s) {
        c->addSeries(s);
        s->attachAxis(eixoX);
        s->attachAxis(eixoY);
    };
    // The references first, under the lines, across the whole width of the categories.
    const double fim = std::max<qsizetype>(1, grafico.categories.size()) - 0.5;
    for (const rpt::ChartReference &r : grafico.references) {
        auto *s = new QLineSeries;
        s->setName(r.name);
        s->setPen(caneta(r.color, Qt::DashLine, 1.2));
        s->append(-0.5, r.value);
        s->append(fim, r.value);
        junta(s);
    }
    for (const rpt::ChartLine &l : grafico.lines) {
        QLineSeries *trecho = nullptr;
        for (qsizetype i = 0; i < l.values.size(); ++i) {
            // A category without a value ends the stretch. The next value opens a new series with
            // the same name and pen, so no segment is drawn across the gap.
            if (!l.values[i]) {
                trecho = nullptr;
                continue;
            }
            if (!trecho) {
                trecho = new QLineSeries;
                trecho->setName(l.name);
                trecho->setPen(caneta(l.color, l.style, 2.2));
                trecho->setPointsVisible(true);
                // The name is copied into the lambda because l only lives for this loop.
                const QString nome = l.name;
                connect(trecho, &QLineSeries::hovered, this,
                        [this, nome](const QPointF &ponto, bool dentro) {
                            // hovered also fires when the mouse leaves; only entering shows the
                            // tip.
                            if (dentro)
                                aponta(nome, int(std::lround(ponto.x())));
                        });
                junta(trecho);
            }
            trecho->append(double(i), *l.values[i]);
        }
    }
}

QList<QLineSeries *> TGraficoLinhas::series(const QString &nome) const {
    QList<QLineSeries *> encontradas;
    for (QAbstractSeries *s : chart()->series()) {
        if (auto *linha = qobject_cast<QLineSeries *>(s); linha && linha->name() == nome)
            encontradas.append(linha);
    }
    return encontradas;
}

void TGraficoLinhas::aponta(const QString &linha, int categoria) {
    for (const rpt::ChartLine &l : m_grafico.lines) {
        // The first line with that name decides. A category outside its tips leaves m_apontado as
        // it was and emits nothing.
        if (l.name != linha || categoria < 0 || categoria >= l.tips.size())
            continue;
        m_apontado = l.tips[categoria];
        QToolTip::showText(QCursor::pos(), m_apontado, this);
        Q_EMIT pontoApontado(m_apontado);
        return;
    }
}
