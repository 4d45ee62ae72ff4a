#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <variant>

namespace rpt {

// Texts that depend on the page are filled in when the page is painted, once the page count
// is known: the text holds "%1" for the page number and "%2" for the page count.
enum class PageVariable { None, Page };

// What a laid-out page is made of. Coordinates are millimetres: from the page's top-left
// corner once placed on a page, from the band's top-left corner before.
// Where a printed field came from: the pipeline's name, the field and the row as it was
// printed. What a viewer needs to tell which figure was pointed at.
struct CellSource {
    QString pipeline;
    QString field;
    QVariantMap row;
};

struct TextRun {
    QRectF rect; // one line of text
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    PageVariable variable = PageVariable::None;
    // Wider than its item, or a line more than the item holds: what prints is cut at the
    // item's edges (or left out).
    bool cut = false;
    std::shared_ptr<const CellSource> source; // null for anything but a field of a named pipeline
};

struct LineRun {
    QLineF line;
    double width = 0.2;
    QColor color = Qt::black;
};

struct FillRun {
    QRectF rect;
    QColor fill;
    QColor border; // invalid: no border
    double borderWidth = 0;
};

struct ImageRun {
    QRectF rect; // already fitted to the image's aspect ratio
    QImage image;
};

// Lines and shapes that are not one straight rule: a chart's lines, its dashed references and
// its point marks. The pen style's dashes are in pen widths, as the painter draws them.
struct PathRun {
    QPainterPath path;
    double width = 0.2;
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    QColor fill; // invalid: not filled
};

using DrawOp = std::variant<TextRun, LineRun, FillRun, ImageRun, PathRun>;

DrawOp translated(const DrawOp &op, QPointF offset);

} // namespace rpt
