#pragma once

#include "block.h"

namespace rpt {

// One step of a report run as the pager sees it: a band to place, or a mark that tells it
// how bands relate to pages.
struct LayoutEntry {
    enum class Kind {
        Band,      // place the block
        PageBreak, // start a new page unless the current one holds nothing yet
        KeepStart, // the bands up to the matching KeepEnd go on one page if they can
        KeepEnd,
        GroupOpen, // a group begins; its header block repeats on new pages if `repeat`
        GroupClose,
    };

    Kind kind = Kind::Band;
    Block block;
    bool repeat = false;
};

} // namespace rpt
