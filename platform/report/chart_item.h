#pragma once

#include "item.h"
#include "line_chart.h"

namespace rpt {

// A line chart drawn into its rectangle as vector lines and texts: the value axis on the left
// with a light grid, the categories under the plot, each line with its points, the references
// dashed with their names at the right, and a legend under it all.
class ChartItem : public Item {
public:
    ChartItem(QString name, const QRectF &rectMm);

    const LineChart &chart() const { return m_chart; }
    void setChart(LineChart chart) { m_chart = std::move(chart); }

    double layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) override;

private:
    LineChart m_chart;
};

} // namespace rpt
