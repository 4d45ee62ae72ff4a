/*
 * Measures text on a 1200 dpi reference and converts pixels to millimetres. It also wraps
 * paragraphs at a width in millimetres, so that layout does not depend on the painting device.
 */
#include "text_metrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>

namespace rpt {

namespace {

constexpr double referenceDpi = 1200.0;
constexpr double pixelsPerMm = referenceDpi / 25.4;

// A 1x1 image is enough to serve as a device with the reference resolution. It is built once, on
// first use.
const QImage &referenceDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(referenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

double TextMetrics::lineHeightMm(const QFont &font) {
    return QFontMetricsF(font, &referenceDevice()).lineSpacing() / pixelsPerMm;
}

double TextMetrics::widthMm(const QString &text, const QFont &font) {
    return QFontMetricsF(font, &referenceDevice()).horizontalAdvance(text) / pixelsPerMm;
}

QStringList TextMetrics::wrap(const QString &text, const QFont &font, double widthMm) {
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        // An empty paragraph stays as a blank line. A width of zero or less leaves the paragraph
        // whole.
        if (paragraph.isEmpty() || widthMm <= 0) {
            lines.append(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, font, &referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthMm * pixelsPerMm);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Trailing spaces are removed so that the width and cut checks do not count them.
            while (piece.endsWith(u' '))
                piece.chop(1);
            lines.append(piece);
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace rpt
