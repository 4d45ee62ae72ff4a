#pragma once

#include "entry_sink.h"

namespace rpt {

// Stacks the bands of a sub-report one under the other, ignoring anything about pages.
class StripSink : public EntrySink {
public:
    void push(LayoutEntry entry) override;
    const Block &block() const { return m_block; }

private:
    Block m_block;
};

} // namespace rpt
