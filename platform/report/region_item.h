#pragma once

#include "item.h"
#include "item_container.h"

namespace rpt {

// A group of items shown or hidden as a whole (a signature block). Its items are positioned
// from the region's top-left corner.
class RegionItem : public Item, public ItemContainer {
public:
    RegionItem(QString name, const QRectF &rectMm);

    double layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) override;
    Item *find(const QString &name) override;
    void forEach(const std::function<void(Item &)> &visit) override;
};

} // namespace rpt
