#pragma once

#include "block.h"

#include <QString>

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
        GroupStart, // where a break of a group begins, before anything of it (`level`: its depth)
    };

    Kind kind = Kind::Band;
    Block block;
    bool repeat = false;
    // A band that must not end a page: it goes onto the page of the next band placed after
    // it (a group header and its first line).
    bool keepWithNext = false;
    // A band that must not begin a page (the summary under the last lines): when it does not
    // fit under them, the last group of lines goes with it to the next page.
    bool keepWithPrevious = false;
    // The band's name, and whether it is a detail line (what a page is printed for), as each
    // page records what it holds.
    QString name;
    bool detail = false;
    int level = 0;
};

} // namespace rpt
