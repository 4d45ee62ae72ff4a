#pragma once

#include "layout_entry.h"

namespace rpt {

// Where a report run sends its bands: the pager for a whole report, a plain stack for a
// sub-report.
class EntrySink {
public:
    virtual ~EntrySink();
    virtual void push(LayoutEntry entry) = 0;
};

} // namespace rpt
