/*
 * Prints one band, first deciding whether it prints at all.
 */
#include "band.h"

#include <utility>

namespace rpt {

Band::Band(Kind kind, QString name) : m_kind(kind), m_name(std::move(name)) {}

std::optional<Block> Band::print(ItemContext &context) {
    if (!isUsed())
        return std::nullopt;
    if (m_beforePrint)
        m_beforePrint(*this);
    if (!m_visible)
        return std::nullopt;
    Block block;
    // With fitsItems the designed height is passed as 0, so the items' layout alone sets the
    // band's height.
    block.height = layoutItems(context, QPointF(0, 0), m_fitsItems ? 0.0 : m_height, block.ops);
    // No visible items means height 0 and no block.
    if (m_fitsItems && block.height <= 0)
        return std::nullopt;
    return block;
}

} // namespace rpt
