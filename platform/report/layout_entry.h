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
    // A band that must not end a page: it goes onto the page of the next band placed after
    // it (a group header and its first line).
    bool keepWithNext = false;
};

} // namespace rpt
