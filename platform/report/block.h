#pragma once

#include "draw_op.h"

#include <QList>

namespace rpt {

// A laid-out band (or a whole sub-report): what it draws, relative to its top-left corner,
// and the height it takes.
struct Block {
    QList<DrawOp> ops;
    double height = 0;

    void appendAt(const Block &other, QPointF offset);
};

} // namespace rpt
