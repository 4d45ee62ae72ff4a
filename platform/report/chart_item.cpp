/*
 * Draws a LineChart as millimetre draw operations. layout first measures the legend rows and the
 * value axis labels to carve the plot rectangle out of the item's box. It then emits, in painting
 * order, the title, the grid with its labels, the axes, the category labels, the reference lines,
 * each data line with its points, the reference names on a translucent backing, and the legend.
 * The x and y lambdas map a category index and a value into the plot, and the item reports its
 * designed height whatever it draws.
 */
#include "chart_item.h"

#include "report_fonts.h"
#include "text_metrics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rpt {

namespace {

// Font sizes in points for the axis labels and the legend.
constexpr double kTickPoints = 7;
constexpr double kLegendPoints = 7.5;
constexpr double kLineWidth = 0.45;  // mm
constexpr double kPointRadius = 0.7; // mm
constexpr double kSwatch = 7;        // a legend entry's sample of its line, mm
const QColor kGrid(215, 215, 215);

TextRun text(const QRectF &rect, const QString &content, const QFont &font, Qt::Alignment alignment,
             const QColor &color = Qt::black) {
    TextRun run;
    run.rect = rect;
    run.text = content;
    run.font = font;
    run.alignment = alignment;
    run.color = color;
    return run;
}

LineRun rule(const QLineF &line, double width, const QColor &color) {
    LineRun run;
    run.line = line;
    run.width = width;
    run.color = color;
    return run;
}

PathRun stroke(QPainterPath path, const QColor &color, Qt::PenStyle style,
               double width = kLineWidth) {
    PathRun run;
    run.path = std::move(path);
    run.width = width;
    run.color = color;
    run.style = style;
    return run;
}

// points is true for data lines, whose legend sample carries a dot, and false for references.
struct LegendEntry {
    QString name;
    QColor color;
    Qt::PenStyle style;
    bool points;
};

} // namespace

ChartItem::ChartItem(QString name, const QRectF &rectMm) : Item(std::move(name), rectMm) {}

double ChartItem::layout(ItemContext &, QPointF origin, QList<DrawOp> &out) {
    const QRectF box = rect().translated(origin);
    const QFont tickFont = ReportFonts::font(QString(), kTickPoints, false, false);
    const QFont legendFont = ReportFonts::font(QString(), kLegendPoints, false, false);
    const double tickLine = TextMetrics::lineHeightMm(tickFont);
    const double legendLine = TextMetrics::lineHeightMm(legendFont);

    // The legend: every line, then every reference, flowing in rows under the chart.
    QList<LegendEntry> entries;
    for (const ChartLine &l : m_chart.lines)
        entries.append({l.name, l.color, l.style, true});
    for (const ChartReference &r : m_chart.references)
        entries.append({r.name, r.color, Qt::DashLine, false});
    // Rows start with one empty row. An entry opens a new row when it does not fit, unless the row
    // is still empty, so an entry wider than the box gets a row to itself.
    QList<QList<std::pair<LegendEntry, double>>> rows(1);
    double used = 0;
    for (const LegendEntry &e : entries) {
        // Swatch, 1.5 mm gap, the text, then 5 mm spacing: a 20 mm name takes 33.5 mm.
        const double width = kSwatch + 1.5 + TextMetrics::widthMm(e.name, legendFont) + 5;
        if (used > 0 && used + width > box.width()) {
            rows.append(QList<std::pair<LegendEntry, double>>());
            used = 0;
        }
        rows.last().append(std::make_pair(e, width));
        used += width;
    }
    // 2 mm separates the legend from the plot area.
    const double legendHeight = entries.isEmpty() ? 0 : rows.size() * legendLine + 2;

    const ChartAxis axis = m_chart.valueAxis();
    // The widest of the labels at all intervals + 1 ticks sets the left margin.
    double labelWidth = 0;
    for (int i = 0; i <= axis.intervals(); ++i)
        labelWidth = std::max(
            labelWidth,
            TextMetrics::widthMm(m_chart.axisLabel(axis.minimum + i * axis.step), tickFont));
    const double titleHeight = m_chart.valueTitle.isEmpty() ? 0 : tickLine + 1;
    // The top leaves half a tick line so the top label is not clipped; the bottom leaves room for
    // the category labels and the legend.
    const QRectF plot(QPointF(box.left() + labelWidth + 2, box.top() + titleHeight + tickLine / 2),
                      QPointF(box.right() - 1, box.bottom() - legendHeight - tickLine - 1));
    // A box too small for a plot draws nothing but still takes its height.
    if (plot.width() <= 0 || plot.height() <= 0)
        return box.height();
    // The axis minimum maps to the plot's bottom and the maximum to its top: with 0 to 100 over 50
    // mm, 40 sits 20 mm above the bottom.
    const auto y = [&](double value) {
        return plot.bottom() -
               (value - axis.minimum) / (axis.maximum - axis.minimum) * plot.height();
    };
    // At least 1, so a chart without categories still divides the width.
    const qsizetype count = std::max<qsizetype>(1, m_chart.categories.size());
    // Each category is centred in an equal slot: 4 categories over 80 mm centre at 10, 30, 50 and
    // 70 mm.
    const auto x = [&](qsizetype i) { return plot.left() + (i + 0.5) * plot.width() / count; };

    if (!m_chart.valueTitle.isEmpty())
        out.append(text(QRectF(box.left(), box.top(), box.width(), tickLine), m_chart.valueTitle,
                        tickFont, Qt::AlignLeft, Qt::darkGray));
    // The grid and the value axis's labels; zero in a darker line when the axis passes it.
    for (int i = 0; i <= axis.intervals(); ++i) {
        const double value = axis.minimum + i * axis.step;
        const double at = y(value);
        // The step/1000 tolerance catches a zero that accumulated floating-point error such as
        // 1e-16.
        const bool zero = std::abs(value) < axis.step / 1000;
        // The zero line is darkened only when the axis goes below zero; otherwise zero lies on the
        // bottom axis.
        out.append(rule(QLineF(plot.left(), at, plot.right(), at), zero ? 0.2 : 0.1,
                        zero && axis.minimum < 0 ? QColor(Qt::gray) : kGrid));
        out.append(text(QRectF(box.left(), at - tickLine / 2, labelWidth, tickLine),
                        m_chart.axisLabel(value), tickFont, Qt::AlignRight));
    }
    out.append(rule(QLineF(plot.left(), plot.top(), plot.left(), plot.bottom()), 0.2, Qt::black));
    out.append(
        rule(QLineF(plot.left(), plot.bottom(), plot.right(), plot.bottom()), 0.2, Qt::black));
    const double slot = plot.width() / count;
    for (qsizetype i = 0; i < m_chart.categories.size(); ++i)
        out.append(text(QRectF(x(i) - slot / 2, plot.bottom() + 0.5, slot, tickLine),
                        m_chart.categories[i], tickFont, Qt::AlignHCenter));

    // The references under the lines.
    for (const ChartReference &r : m_chart.references) {
        QPainterPath path;
        path.moveTo(plot.left(), y(r.value));
        path.lineTo(plot.right(), y(r.value));
        out.append(stroke(path, r.color, Qt::DashLine, 0.3));
    }
    // Each line through its points; a category without a value breaks it.
    for (const ChartLine &l : m_chart.lines) {
        QPainterPath path;
        QPainterPath points;
        bool drawing = false;
        // Values past the number of categories are not drawn.
        for (qsizetype i = 0; i < l.values.size() && i < count; ++i) {
            // An empty value ends the current segment, so the next value starts a new one with
            // moveTo.
            if (!l.values[i]) {
                drawing = false;
                continue;
            }
            const QPointF p(x(i), y(*l.values[i]));
            if (drawing)
                path.lineTo(p);
            else
                path.moveTo(p);
            drawing = true;
            points.addEllipse(p, kPointRadius, kPointRadius);
        }
        out.append(stroke(path, l.color, l.style));
        // Point marks are filled with no outline.
        PathRun marks = stroke(points, l.color, Qt::NoPen, 0);
        marks.fill = l.color;
        out.append(marks);
    }

    // Each reference named at its right end over everything, on a veil of white, so that a line
    // passing there leaves the name legible and still shows through.
    for (const ChartReference &r : m_chart.references) {
        // The name sits just above its reference line and is right-aligned, 1 mm short of the
        // plot's right edge.
        const QRectF name(plot.left(), y(r.value) - tickLine - 0.2, plot.width() - 1, tickLine);
        const double width = TextMetrics::widthMm(r.name, tickFont) + 1;
        FillRun background;
        background.rect =
            QRectF(name.right() - width + 0.5, name.top() + 0.3, width, tickLine - 0.6);
        // Alpha 170 of 255 keeps the white partly see-through.
        background.fill = QColor(255, 255, 255, 170);
        out.append(background);
        out.append(text(name, r.name, tickFont, Qt::AlignRight, r.color));
    }

    // The legend, each row centred.
    double top = box.bottom() - legendHeight + 2;
    for (const auto &row : rows) {
        double width = 0;
        for (const auto &[e, w] : row)
            width += w;
        // The row is centred by splitting the box width left over after its entries' widths.
        double left = box.left() + (box.width() - width) / 2;
        for (const auto &[e, w] : row) {
            const double middle = top + legendLine / 2;
            QPainterPath sample;
            sample.moveTo(left, middle);
            sample.lineTo(left + kSwatch, middle);
            // Data lines use the chart's line width; references use the thinner 0.3 mm with their
            // dashes, as in the plot.
            out.append(stroke(sample, e.color, e.style, e.points ? kLineWidth : 0.3));
            if (e.points) {
                QPainterPath mark;
                mark.addEllipse(QPointF(left + kSwatch / 2, middle), kPointRadius, kPointRadius);
                PathRun dot = stroke(mark, e.color, Qt::NoPen, 0);
                dot.fill = e.color;
                out.append(dot);
            }
            out.append(text(QRectF(left + kSwatch + 1.5, top, w - kSwatch - 1.5, legendLine),
                            e.name, legendFont, Qt::AlignLeft));
            left += w;
        }
        top += legendLine;
    }
    return box.height();
}

} // namespace rpt
