/*
 * Stacks each band block under the previous one and drops every other entry.
 */
#include "strip_sink.h"

namespace rpt {

void StripSink::push(LayoutEntry entry) {
    if (entry.kind != LayoutEntry::Kind::Band)
        return;
    m_block.appendAt(entry.block, QPointF(0, m_block.height));
    m_block.height += entry.block.height;
}

} // namespace rpt
