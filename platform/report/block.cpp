/*
 * Merges another block's draw operations into this one, each shifted by an offset.
 */
#include "block.h"

namespace rpt {

void Block::appendAt(const Block &other, QPointF offset) {
    ops.reserve(ops.size() + other.ops.size());
    for (const DrawOp &op : other.ops)
        ops.append(translated(op, offset));
}

} // namespace rpt
