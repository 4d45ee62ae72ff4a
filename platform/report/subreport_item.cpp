/*
 * Holds a child report named after the item and lays its output out inside the item's rectangle.
 */
#include "subreport_item.h"

#include "item_context.h"
#include "report.h"

#include <utility>

namespace rpt {

SubReportItem::SubReportItem(QString name, const QRectF &rectMm)
    : Item(std::move(name), rectMm), m_report(std::make_unique<Report>(this->name())) {}

SubReportItem::~SubReportItem() = default;

// The child's drawing operations are shifted to the item's top-left corner, and the child's height
// becomes the item's height.
double SubReportItem::layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) {
    const Block block = context.subReport(*m_report);
    const QPointF topLeft = origin + rect().topLeft();
    for (const DrawOp &op : block.ops)
        out.append(translated(op, topLeft));
    return block.height;
}

Item *SubReportItem::find(const QString &name) {
    if (Item *self = Item::find(name))
        return self;
    return m_report->item(name);
}

} // namespace rpt
