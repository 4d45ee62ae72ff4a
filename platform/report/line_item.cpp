/*
 * Lays a LineItem out as one LineRun along the chosen edge of its rectangle, shifted by the given
 * origin. The line is inset by half the thickness, so the whole stroke stays inside the rectangle.
 */
#include "line_item.h"

#include <utility>

namespace rpt {

LineItem::LineItem(QString name, const QRectF &rectMm, double thicknessMm, Edge edge)
    : Item(std::move(name), rectMm), m_thickness(thicknessMm), m_edge(edge) {}

double LineItem::layout(ItemContext &, QPointF origin, QList<DrawOp> &out) {
    const QRectF box = rect().translated(origin);
    // For example, a 0.2 mm rule on a top edge at y = 10 is drawn at 10.1, so its stroke covers 10
    // to 10.2.
    const double half = m_thickness / 2;
    LineRun run;
    run.width = m_thickness;
    run.color = m_color;
    switch (m_edge) {
    case Edge::Top:
        run.line = QLineF(box.left(), box.top() + half, box.right(), box.top() + half);
        break;
    case Edge::Bottom:
        run.line = QLineF(box.left(), box.bottom() - half, box.right(), box.bottom() - half);
        break;
    case Edge::Left:
        run.line = QLineF(box.left() + half, box.top(), box.left() + half, box.bottom());
        break;
    case Edge::Right:
        run.line = QLineF(box.right() - half, box.top(), box.right() - half, box.bottom());
        break;
    }
    // A zero or negative thickness emits no run, but the item still takes up its height.
    if (m_thickness > 0)
        out.append(run);
    // The full box height is returned whichever edge is drawn, so the rule occupies its whole
    // rectangle in the flow.
    return box.height();
}

} // namespace rpt
