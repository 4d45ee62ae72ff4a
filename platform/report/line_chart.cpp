/*
 * Derives a line chart's value axis from its data and formats that axis's labels. valueAxis takes
 * the range of every present point and every reference, always including zero. It then tries steps
 * of 1, 2 and 5 times rising powers of ten until the rounded range spans at most eight intervals.
 * axisLabel recomputes the axis on each call and picks its decimals from the step.
 */
#include "line_chart.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace rpt {

namespace {

// The eight-interval cap, compared with a 1e-9 allowance so a quotient like 8.0000000001 still
// passes.
constexpr int kMostIntervals = 8;

} // namespace

int ChartAxis::intervals() const {
    // The span over the step, rounded to the nearest whole count; a zero or negative step gives 0.
    return step > 0 ? int(std::lround((maximum - minimum) / step)) : 0;
}

ChartAxis LineChart::valueAxis() const {
    // Both bounds start at zero, so the axis always includes 0 even when every value is positive
    // or every value is negative.
    double low = 0;
    double high = 0;
    for (const ChartLine &line : lines) {
        for (const std::optional<double> &v : line.values) {
            if (v) {
                low = std::min(low, *v);
                high = std::max(high, *v);
            }
        }
    }
    for (const ChartReference &r : references) {
        low = std::min(low, r.value);
        high = std::max(high, r.value);
    }
    // A flat range, such as every value being zero, is widened to one unit so that log10 below
    // gets a positive argument.
    if (high - low < 1e-9)
        high = low + 1;
    // The smallest round step that spans the values in few enough intervals.
    double power = std::pow(10.0, std::floor(std::log10(high - low)) - 2);
    // The search starts two decades below the span's order of magnitude and grows. For 0..37,
    // log10(37) floors to 1, so power starts at 0.1; at power 1, step 5 gives 0..40 in 8 intervals
    // and is returned.
    for (;; power *= 10) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * power;
            // The 1e-9 nudges keep a value that already lies on a step boundary from being pushed
            // one step further by rounding error.
            const double bottom = std::floor(low / step + 1e-9) * step;
            const double top = std::ceil(high / step - 1e-9) * step;
            if ((top - bottom) / step <= kMostIntervals + 1e-9)
                return {bottom, top, step};
        }
    }
}

QString LineChart::axisLabel(double value) const {
    const ChartAxis axis = valueAxis();
    // Decimals come from the step: 5 needs 0, 0.5 needs 1, and 0.02 needs 2, because
    // ceil(-log10(0.02)) is 2.
    const int decimals = std::max(0, int(std::ceil(-std::log10(axis.step) - 1e-9)));
    // A value a hair off zero prints as 0, not -0.
    const double shown = std::abs(value) < axis.step / 1000 ? 0.0 : value;
    return QLocale().toString(shown, 'f', decimals) + valueSuffix;
}

} // namespace rpt
