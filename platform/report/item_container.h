#pragma once

#include "item.h"

#include <memory>
#include <utility>
#include <vector>

namespace rpt {

// The items of a band or a region, painted in the order they were added.
class ItemContainer {
public:
    ItemContainer();
    virtual ~ItemContainer();
    ItemContainer(const ItemContainer &) = delete;
    ItemContainer &operator=(const ItemContainer &) = delete;

    template <class T, class... Args> T &add(Args &&...args) {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        T &added = *item;
        m_items.push_back(std::move(item));
        return added;
    }

    const std::vector<std::unique_ptr<Item>> &items() const { return m_items; }
    bool isEmpty() const { return m_items.empty(); }
    Item *findItem(const QString &name) const;
    template <class T> T *item(const QString &name) const {
        return dynamic_cast<T *>(findItem(name));
    }

protected:
    void forEachItem(const std::function<void(Item &)> &visit) const;
    // Lays out the visible items at origin and returns the height they take: designHeight,
    // or more when items grow. An item that grows pushes down the items that start below its
    // designed bottom.
    double layoutItems(ItemContext &context, QPointF origin, double designHeight,
                       QList<DrawOp> &out) const;

private:
    std::vector<std::unique_ptr<Item>> m_items;
};

} // namespace rpt
