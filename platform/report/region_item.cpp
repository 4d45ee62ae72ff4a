/*
 * Lays a region's items out from the region's top-left corner, within the region's height. Lookups
 * and visits take the region itself first, then its items.
 */
#include "region_item.h"

#include <utility>

namespace rpt {

RegionItem::RegionItem(QString name, const QRectF &rectMm) : Item(std::move(name), rectMm) {}

double RegionItem::layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) {
    return layoutItems(context, origin + rect().topLeft(), rect().height(), out);
}

Item *RegionItem::find(const QString &name) {
    // A region whose own name matches is returned before any of its items.
    if (Item *self = Item::find(name))
        return self;
    return findItem(name);
}

void RegionItem::forEach(const std::function<void(Item &)> &visit) {
    visit(*this);
    forEachItem(visit);
}

} // namespace rpt
