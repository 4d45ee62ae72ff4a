/*
 * Returns a copy of an op moved by an offset: LineRun and PathRun move their geometry, every other
 * run type moves its rect.
 */
#include "draw_op.h"

namespace rpt {

DrawOp translated(const DrawOp &op, QPointF offset) {
    DrawOp moved = op;
    std::visit(
        [offset](auto &run) {
            using Run = std::decay_t<decltype(run)>;
            if constexpr (std::is_same_v<Run, LineRun>)
                run.line.translate(offset);
            else if constexpr (std::is_same_v<Run, PathRun>)
                run.path.translate(offset);
            else
                run.rect.translate(offset);
        },
        moved);
    return moved;
}

} // namespace rpt
