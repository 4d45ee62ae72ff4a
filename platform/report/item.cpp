/*
 * A plain item is found only by its own name, never by an empty one, and visits only itself.
 */
#include "item.h"

#include <utility>

namespace rpt {

Item::Item(QString name, const QRectF &rectMm) : m_name(std::move(name)), m_rect(rectMm) {}

Item::~Item() = default;

Item *Item::find(const QString &name) {
    return !name.isEmpty() && name == m_name ? this : nullptr;
}

void Item::forEach(const std::function<void(Item &)> &visit) {
    visit(*this);
}

} // namespace rpt
