/*
 * Emits a single FillRun covering the item's rectangle shifted by the origin, with its fill and
 * border, and reports the rectangle's height.
 */
#include "rect_item.h"

#include <utility>

namespace rpt {

RectItem::RectItem(QString name, const QRectF &rectMm, const QColor &fill)
    : Item(std::move(name), rectMm), m_fill(fill) {}

double RectItem::layout(ItemContext &, QPointF origin, QList<DrawOp> &out) {
    FillRun run;
    run.rect = rect().translated(origin);
    run.fill = m_fill;
    run.border = m_border;
    run.borderWidth = m_borderWidth;
    out.append(run);
    return rect().height();
}

} // namespace rpt
