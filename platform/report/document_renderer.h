#pragma once

#include "document.h"

#include <QImage>
#include <QPicture>
#include <QString>

class QIODevice;
class QPagedPaintDevice;

namespace rpt {

// Paints a laid-out document: on any paged device (a PDF writer, a printer), as a PDF file,
// or page by page as pictures or images for a preview. Throws ReportError when the device or
// file cannot be painted on.
class DocumentRenderer {
public:
    // Sets the document's paper, orientation and margins on the device where it accepts them
    // (a printer may keep its own) and paints every page.
    static void render(const Document &document, QPagedPaintDevice &device);
    // Writes a PDF with the fonts embedded and the document's title and creator; to a path,
    // whole or not at all (files::writeAtomically).
    static void writePdf(const Document &document, QIODevice &device);
    static void writePdf(const Document &document, const QString &path);
    // A whole page, its origin at the page's top-left corner, in the picture's resolution.
    static QPicture pagePicture(const Document &document, int pageIndex);
    // A whole page on a white background at the given resolution.
    static QImage pageImage(const Document &document, int pageIndex, double dpi = 150);
};

} // namespace rpt
