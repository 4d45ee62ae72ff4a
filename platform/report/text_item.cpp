/*
 * Lays a text item out in millimetres. It normalises line breaks, splits or wraps the text into
 * lines, and widens or grows the box as the style allows. It then emits one run per non-empty line
 * and returns the height the item takes in its band.
 */
#include "text_item.h"

#include "text_metrics.h"

#include <algorithm>
#include <cmath>

namespace rpt {

namespace {

// What a text may run over its box before it counts as cut: less than a hair of a glyph.
constexpr double cutTolerance = 0.05; // mm

// Turns CRLF, lone CR and the Unicode line separator into '\n', so every split sees one kind of
// break.
QString normalisedBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace

// An empty text draws nothing and keeps the box height.
double TextItem::layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) {
    QRectF box = rect().translated(origin);
    const QString content = normalisedBreaks(text(context));
    if (content.isEmpty())
        return box.height();

    const QFont font = m_style.font();
    const double lineHeight = TextMetrics::lineHeightMm(font);
    const bool isPageText = pageVariable() != PageVariable::None;
    const bool wrap = m_style.wordWrap && !isPageText;
    QStringList lines = wrap ? TextMetrics::wrap(content, font, box.width()) : content.split(u'\n');

    const Qt::Alignment horizontal = m_style.alignment & Qt::AlignHorizontal_Mask;
    // Example: a box 20 mm wide holding text 26 mm wide grows by 6 mm. Right-aligned text grows 6
    // mm to the left, centred text grows 3 mm on each side, and any other text grows to the right.
    if (m_style.autoSize && !wrap && !isPageText) {
        double widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, TextMetrics::widthMm(line, font));
        const double extra = widest - box.width();
        if (extra > 0) {
            if (horizontal & Qt::AlignRight)
                box.setLeft(box.left() - extra);
            else if (horizontal & Qt::AlignHCenter)
                box.adjust(-extra / 2, 0, extra / 2, 0);
            else
                box.setRight(box.right() + extra);
        }
    }

    double height = box.height();
    bool linesLeftOut = false;
    // Example: with auto-size and wrap, five lines at 3.5 mm need 17.5 mm, so a 10 mm box grows to
    // 17.5 mm.
    if (m_style.autoSize && wrap) {
        height = std::max(height, lines.size() * lineHeight);
    } else {
        // The 0.01 lets a box exactly N lines tall hold N lines despite rounding. At least one
        // line is always kept.
        const auto fitting =
            std::max<qsizetype>(1, qsizetype(std::floor((height + 0.01) / lineHeight)));
        if (lines.size() > fitting) {
            // Dropped blank lines do not count as a cut; a dropped line with text marks the last
            // kept line as cut.
            linesLeftOut = std::any_of(lines.cbegin() + fitting, lines.cend(),
                                       [](const QString &line) { return !line.isEmpty(); });
            lines = lines.mid(0, fitting);
        }
    }

    double top = box.top();
    const double used = lines.size() * lineHeight;
    // Vertical alignment applies only when the lines leave room.
    if (used < height) {
        if (m_style.alignment & Qt::AlignVCenter)
            top += (height - used) / 2;
        else if (m_style.alignment & Qt::AlignBottom)
            top += height - used;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Blank lines emit no run but still move the next line down.
        if (!line.isEmpty()) {
            TextRun run;
            run.rect = QRectF(box.left(), top, box.width(), lineHeight);
            run.text = line;
            run.font = font;
            run.alignment = horizontal ? horizontal : Qt::AlignLeft;
            run.color = m_style.color;
            run.variable = pageVariable();
            // Page texts are known only when painted, and fit the boxes made for them.
            run.cut =
                !isPageText && ((linesLeftOut && i == lines.size() - 1) ||
                                TextMetrics::widthMm(line, font) > box.width() + cutTolerance);
            out.append(run);
        }
        top += lineHeight;
    }
    return height;
}

} // namespace rpt
