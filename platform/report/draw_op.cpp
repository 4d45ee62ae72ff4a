#include "draw_op.h"

namespace rpt {

DrawOp translated(const DrawOp &op, QPointF offset) {
    DrawOp moved = op;
    std::visit(
        [offset](auto &run) {
            if constexpr (std::is_same_v<std::decay_t<decltype(run)>, LineRun>)
                run.line.translate(offset);
            else
                run.rect.translate(offset);
        },
        moved);
    return moved;
}

} // namespace rpt
