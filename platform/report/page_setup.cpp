/*
 * Turns the paper id, orientation and margins into page and body geometry in millimetres.
 */
#include "page_setup.h"

namespace rpt {

QSizeF PageSetup::sizeMm() const {
    // QPageSize reports portrait dimensions; landscape swaps width and height.
    const QSizeF portrait = QPageSize(size).size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        return portrait.transposed();
    return portrait;
}

QRectF PageSetup::bodyRectMm() const {
    // The body rectangle is measured from the page corner, so its top-left is (left margin, top
    // margin).
    return QRectF(QPointF(0, 0), sizeMm()).marginsRemoved(margins);
}

QPageLayout PageSetup::pageLayout() const {
    return QPageLayout(QPageSize(size), orientation, margins, QPageLayout::Millimeter);
}

} // namespace rpt
