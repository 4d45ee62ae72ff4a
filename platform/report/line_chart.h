#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace rpt {

// One line of a chart: a value per category (none where it has no point), drawn in its colour
// and pen style, and what each point says when a window's user points at it.
struct ChartLine {
    QString name;
    QColor color;
    Qt::PenStyle style = Qt::SolidLine;
    QList<std::optional<double>> values;
    QStringList tips;
};

// A horizontal line across the chart at a value to compare the lines with (a minimum).
struct ChartReference {
    QString name;
    double value = 0;
    QColor color;
};

// The value axis: from `minimum` to `maximum` in steps of `step`.
struct ChartAxis {
    double minimum = 0;
    double maximum = 1;
    double step = 1;
    int intervals() const;
};

// A line chart as data: categories along the horizontal axis, lines of values over them and
// reference lines. The report draws it (ChartItem); a window may show the same description with
// a chart toolkit, so that both agree on every line, point and axis.
struct LineChart {
    QStringList categories;
    QString valueTitle;  // over the value axis
    QString valueSuffix; // after each value of the axis (" %")
    QList<ChartLine> lines;
    QList<ChartReference> references;

    // From 0 (or a round value under the lowest value, when one is negative) to a round value
    // above the highest value or reference, in at most eight round steps (1, 2 or 5 times a
    // power of ten).
    ChartAxis valueAxis() const;
    // A value of the axis as it is labelled: in the default locale, with as many decimals as
    // the step needs, and the suffix.
    QString axisLabel(double value) const;
};

} // namespace rpt
