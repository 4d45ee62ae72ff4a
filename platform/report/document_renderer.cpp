/*
 * Paints a Document onto Qt devices: any paged device, a PDF file, or one page as a QPicture or
 * QImage. Every path goes through PagePainter, which turns millimetres into device dots by
 * subtracting an origin and scaling each axis, and dispatches each op by its variant type.
 * render() sets the page layout and reads the paint rect back before painting, calls newPage()
 * between pages, and throws ReportError when the painter or a new page cannot start.
 */
#include "document_renderer.h"

#include "report_error.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_error.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace rpt {

namespace {

// Paints the ops of one page; `origin` is the page point (mm) at the painter's origin.
class PagePainter {
public:
    // originMm is the paper point that lands on the painter's (0,0); the scales are device dots
    // per millimetre on each axis.
    PagePainter(QPainter &painter, QPointF originMm, double dotsPerMmX, double dotsPerMmY)
        : m_painter(painter), m_origin(originMm), m_scaleX(dotsPerMmX), m_scaleY(dotsPerMmY) {}

    void paint(const Document &document, int pageIndex) {
        for (const DrawOp &op : document.page(pageIndex)) {
            if (const auto *text = std::get_if<TextRun>(&op))
                paintText(*text, document.text(*text, pageIndex));
            else if (const auto *line = std::get_if<LineRun>(&op))
                paintLine(*line);
            else if (const auto *fill = std::get_if<FillRun>(&op))
                paintFill(*fill);
            else if (const auto *image = std::get_if<ImageRun>(&op))
                m_painter.drawImage(device(image->rect), image->image);
            else if (const auto *path = std::get_if<PathRun>(&op))
                paintPath(*path);
        }
    }

private:
    QPointF device(QPointF mm) const {
        // With origin (10,10) and 4 dots/mm, the page point (15,20) maps to (20,40).
        return QPointF((mm.x() - m_origin.x()) * m_scaleX, (mm.y() - m_origin.y()) * m_scaleY);
    }
    QRectF device(const QRectF &mm) const {
        return QRectF(device(mm.topLeft()), device(mm.bottomRight()));
    }

    void paintText(const TextRun &run, const QString &text) {
        const QRectF box = device(run.rect);
        m_painter.setFont(run.font);
        m_painter.setPen(run.color);
        // Only the horizontal part of the run's alignment is kept; every text is one line centred
        // vertically, and TextDontClip lets an uncut text spill past its box.
        const int flags = int(run.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                          Qt::TextSingleLine | Qt::TextDontClip;
        // The layout says which texts are wider than their item, so that a page is cut alike
        // on every device: such a text is cut at the item's sides, as a column is.
        if (!run.cut) {
            m_painter.drawText(box, flags, text);
            return;
        }
        // Saved and restored so the clip does not reach the ops painted after this text.
        m_painter.save();
        // The clip is widened by the box's own height above and below, so only the left and right
        // sides cut the text and its ascenders and descenders survive.
        m_painter.setClipRect(box.adjusted(0, -box.height(), 0, box.height()));
        m_painter.drawText(box, flags, text);
        m_painter.restore();
    }

    void paintLine(const LineRun &run) {
        QPen pen(run.color);
        // Widths are millimetres scaled by the vertical dots per millimetre, for lines of any
        // direction.
        pen.setWidthF(run.width * m_scaleY);
        // A flat cap ends the line exactly at its endpoints instead of extending it by half its
        // width.
        pen.setCapStyle(Qt::FlatCap);
        m_painter.setPen(pen);
        m_painter.drawLine(QLineF(device(run.line.p1()), device(run.line.p2())));
    }

    // The path goes to the device as a path, so that a PDF keeps it as vector lines.
    void paintPath(const PathRun &run) {
        if (run.width > 0 && run.style != Qt::NoPen) {
            QPen pen(run.color);
            pen.setWidthF(run.width * m_scaleY);
            pen.setStyle(run.style);
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setCapStyle(Qt::RoundCap);
            m_painter.setPen(pen);
        } else {
            m_painter.setPen(Qt::NoPen);
        }
        m_painter.setBrush(run.fill.isValid() ? QBrush(run.fill) : QBrush(Qt::NoBrush));
        // The same mapping as device(), written as a transform so the whole path, curves included,
        // is mapped at once: x·scaleX − originX·scaleX.
        const QTransform toDevice(m_scaleX, 0, 0, m_scaleY, -m_origin.x() * m_scaleX,
                                  -m_origin.y() * m_scaleY);
        m_painter.drawPath(toDevice.map(run.path));
        m_painter.setBrush(Qt::NoBrush);
    }

    void paintFill(const FillRun &run) {
        // A border needs both a valid colour and a positive width; otherwise the rectangle is
        // filled with no outline.
        if (run.border.isValid() && run.borderWidth > 0) {
            QPen pen(run.border);
            pen.setWidthF(run.borderWidth * m_scaleY);
            m_painter.setPen(pen);
        } else {
            m_painter.setPen(Qt::NoPen);
        }
        m_painter.setBrush(run.fill.isValid() ? QBrush(run.fill) : QBrush(Qt::NoBrush));
        m_painter.drawRect(device(run.rect));
        m_painter.setBrush(Qt::NoBrush);
    }

    QPainter &m_painter;
    QPointF m_origin;
    double m_scaleX;
    double m_scaleY;
};

QSize pagePixels(const Document &document, double dotsPerMm) {
    // The page size in whole pixels, at least 1 by 1 so a zero-sized page still makes an image; a
    // 210 mm width at 150 dpi (5.906 dots/mm) rounds to 1240 px.
    const QSizeF size = document.pageSetup().sizeMm() * dotsPerMm;
    return QSize(qMax(1, qRound(size.width())), qMax(1, qRound(size.height())));
}

} // namespace

void DocumentRenderer::render(const Document &document, QPagedPaintDevice &device) {
    // The layout is set before the painter begins, so the paint rect read below is the one the
    // device ends up with.
    device.setPageLayout(document.pageSetup().pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    painter.setRenderHint(QPainter::Antialiasing);
    // A paged device's painter starts at the paint rect's top-left, inside the margins;
    // subtracting that point keeps the document's coordinates measured from the paper's corner, so
    // with a 15 mm left margin an op at x = 20 mm paints 5 mm into the paint rect.
    const QPointF origin = device.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
    PagePainter pages(painter, origin, device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
    for (int i = 0; i < document.pageCount(); ++i) {
        // The first page exists as soon as painting begins, so newPage() is asked only from the
        // second page on; the painter is ended before throwing.
        if (i > 0 && !device.newPage()) {
            painter.end();
            throw ReportError(QStringLiteral("Não foi possível abrir uma nova página."));
        }
        pages.paint(document, i);
    }
    painter.end();
}

void DocumentRenderer::writePdf(const Document &document, QIODevice &device) {
    QPdfWriter writer(&device);
    writer.setTitle(document.title());
    writer.setCreator(document.creator());
    // At 1200 dpi a device dot is about 0.02 mm, and render() derives its millimetre scale from
    // this resolution.
    writer.setResolution(1200);
    render(document, writer);
}

void DocumentRenderer::writePdf(const Document &document, const QString &path) {
    try {
        // A FileError keeps its own message; a ReportError raised while painting is replaced by
        // one that names the path.
        files::writeAtomically(path, [&](QIODevice &device) { writePdf(document, device); });
    } catch (const files::FileError &e) {
        throw ReportError(e.message());
    } catch (const ReportError &) {
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    }
}

QPicture DocumentRenderer::pagePicture(const Document &document, int pageIndex) {
    QPicture picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A picture has no margins, so its origin is the page's corner, and the bounding rect set
    // after painting covers the whole page rather than only what was drawn.
    const double dotsPerMmX = picture.logicalDpiX() / 25.4;
    const double dotsPerMmY = picture.logicalDpiY() / 25.4;
    PagePainter(painter, QPointF(0, 0), dotsPerMmX, dotsPerMmY).paint(document, pageIndex);
    painter.end();
    const QSizeF size = document.pageSetup().sizeMm();
    picture.setBoundingRect(
        QRect(0, 0, qRound(size.width() * dotsPerMmX), qRound(size.height() * dotsPerMmY)));
    return picture;
}

QImage DocumentRenderer::pageImage(const Document &document, int pageIndex, double dpi) {
    // A dpi of zero or less falls back to 150; the resolution is stored in dots per metre, so 150
    // dpi gives 5.906 dots/mm and 5906.
    const double dotsPerMm = (dpi > 0 ? dpi : 150) / 25.4;
    QImage image(pagePixels(document, dotsPerMm), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    // A new QImage holds uninitialised pixels; filling it white gives the page its paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PagePainter(painter, QPointF(0, 0), dotsPerMm, dotsPerMm).paint(document, pageIndex);
    painter.end();
    return image;
}

} // namespace rpt
