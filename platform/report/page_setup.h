#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

namespace rpt {

// Paper, orientation and margins (mm) of a report; A4 landscape with 6.35 mm margins unless
// told otherwise.
struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QMarginsF margins{6.35, 6.35, 6.35, 6.35};

    QSizeF sizeMm() const;
    QRectF bodyRectMm() const; // the page inside its margins
    QPageLayout pageLayout() const;
};

} // namespace rpt
