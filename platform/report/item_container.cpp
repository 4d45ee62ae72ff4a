/*
 * Owns the items of a band or region and lays them out top-down, so an item that grows pushes down
 * the items below it. Each item's ops are gathered in their own list and appended in insertion
 * order, which keeps the paint order apart from the layout order.
 */
#include "item_container.h"

#include <algorithm>
#include <numeric>

namespace rpt {

namespace {
constexpr double tolerance = 0.01; // mm
}

ItemContainer::ItemContainer() = default;

ItemContainer::~ItemContainer() = default;

Item *ItemContainer::findItem(const QString &name) const {
    for (const auto &item : m_items) {
        if (Item *found = item->find(name))
            return found;
    }
    return nullptr;
}

void ItemContainer::forEachItem(const std::function<void(Item &)> &visit) const {
    for (const auto &item : m_items)
        item->forEach(visit);
}

double ItemContainer::layoutItems(ItemContext &context, QPointF origin, double designHeight,
                                  QList<DrawOp> &out) const {
    // Items are laid out from the top down, so that each knows how far the ones above it
    // grew, and painted afterwards in the order they were added (a shading bar added first
    // stays behind the texts).
    std::vector<std::size_t> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps insertion order among items with the same top.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return m_items[a]->rect().top() < m_items[b]->rect().top();
    });

    struct Growth {
        double designBottom;
        double amount;
    };
    std::vector<Growth> growths;
    std::vector<QList<DrawOp>> drawn(m_items.size());
    double height = designHeight;
    double largestGrowth = 0;
    for (std::size_t index : order) {
        Item &item = *m_items[index];
        // A hidden item draws nothing and pushes nothing; the items below it keep their designed
        // places.
        if (!item.isVisible())
            continue;
        double shift = 0;
        for (const Growth &growth : growths) {
            // An item moves down by the largest growth among the items whose designed bottom is at
            // or above its top, within 0.01 mm: an item at top 10, under one at 0–10 that took 15
            // mm, moves 5 mm.
            if (growth.designBottom <= item.rect().top() + tolerance)
                shift = std::max(shift, growth.amount);
        }
        const double taken = item.layout(context, origin + QPointF(0, shift), drawn[index]);
        const double bottom = item.rect().top() + shift + taken;
        // The growth includes the item's own shift, so an item pushed down by others passes that
        // shift on to the items below it.
        const double grown = bottom - item.rect().bottom();
        if (grown > tolerance) {
            growths.push_back({item.rect().bottom(), grown});
            largestGrowth = std::max(largestGrowth, grown);
        }
        height = std::max(height, bottom);
    }
    for (const QList<DrawOp> &ops : drawn)
        out.append(ops);
    // The height is at least the designed height plus the largest growth, even when the grown item
    // still ends above the bottom: a 30 mm band with one item at 0–10 grown by 4 mm takes 34 mm.
    return std::max(height, designHeight + largestGrowth);
}

} // namespace rpt
