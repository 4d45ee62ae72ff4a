#include "pager.h"

#include <utility>

namespace rpt {

namespace {
constexpr double tolerance = 0.01; // mm
}

Pager::Pager(const PageSetup &pageSetup, FrameBand header, FrameBand footer, double footerHeightMm)
    : m_pageSetup(pageSetup), m_header(std::move(header)), m_footer(std::move(footer)),
      m_footerHeight(footerHeightMm),
      m_bodyBottom(pageSetup.bodyRectMm().bottom() - footerHeightMm) {}

void Pager::push(LayoutEntry entry) {
    if (entry.kind == LayoutEntry::Kind::KeepStart)
        ++m_keepDepth;
    if (m_keepDepth == 0) {
        process(entry);
        return;
    }
    // A kept group is held back until it is complete, so that its height is known.
    const bool closes = entry.kind == LayoutEntry::Kind::KeepEnd;
    m_kept.push_back(std::move(entry));
    if (closes && --m_keepDepth == 0) {
        const std::vector<LayoutEntry> kept = std::move(m_kept);
        m_kept.clear();
        placeRange(kept, 0, kept.size());
    }
}

QList<QList<DrawOp>> Pager::finish() {
    if (!m_kept.empty()) {
        const std::vector<LayoutEntry> kept = std::move(m_kept);
        m_kept.clear();
        m_keepDepth = 0;
        placeRange(kept, 0, kept.size());
    }
    releaseHeld();
    ensurePage();
    closePage();
    return std::exchange(m_pages, {});
}

void Pager::placeRange(const std::vector<LayoutEntry> &entries, std::size_t begin,
                       std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const LayoutEntry &entry = entries[i];
        if (entry.kind == LayoutEntry::Kind::KeepEnd)
            continue;
        if (entry.kind != LayoutEntry::Kind::KeepStart) {
            process(entry);
            continue;
        }
        std::size_t close = i + 1;
        for (int depth = 1; close < end; ++close) {
            if (entries[close].kind == LayoutEntry::Kind::KeepStart)
                ++depth;
            else if (entries[close].kind == LayoutEntry::Kind::KeepEnd && --depth == 0)
                break;
        }
        keepTogether(entries, i + 1, close);
        placeRange(entries, i + 1, close);
        i = close;
    }
}

void Pager::keepTogether(const std::vector<LayoutEntry> &entries, std::size_t begin,
                         std::size_t end) {
    // Headers held for their first line move with the group that holds that line.
    double height = heldHeight();
    for (std::size_t i = begin; i < end; ++i) {
        if (entries[i].kind == LayoutEntry::Kind::PageBreak)
            return; // the group breaks pages by itself
        if (entries[i].kind == LayoutEntry::Kind::Band)
            height += entries[i].block.height;
    }
    ensurePage();
    if (m_hasContent && m_y + height > m_bodyBottom + tolerance &&
        height <= freshPageHeight() + tolerance)
        breakPage();
}

void Pager::process(const LayoutEntry &entry) {
    if (!m_held.empty() || (entry.kind == LayoutEntry::Kind::Band && entry.keepWithNext))
        hold(entry);
    else
        apply(entry);
}

void Pager::hold(const LayoutEntry &entry) {
    if (entry.kind == LayoutEntry::Kind::PageBreak) {
        // The new page starts before the held bands, so that they open it with their line.
        if (m_pageOpen && m_hasContent)
            breakPage();
        return;
    }
    m_held.push_back(entry);
    if (entry.kind == LayoutEntry::Kind::Band && !entry.keepWithNext)
        releaseHeld();
}

void Pager::releaseHeld() {
    if (m_held.empty())
        return;
    const double height = heldHeight();
    const std::vector<LayoutEntry> held = std::exchange(m_held, {});
    ensurePage();
    // Bands that together exceed a fresh page could never share one: they go where they are.
    if (m_hasContent && m_y + height > m_bodyBottom + tolerance &&
        height <= freshPageHeight() + tolerance)
        breakPage();
    for (const LayoutEntry &entry : held)
        apply(entry);
}

double Pager::heldHeight() const {
    double height = 0;
    for (const LayoutEntry &entry : m_held) {
        if (entry.kind == LayoutEntry::Kind::Band)
            height += entry.block.height;
    }
    return height;
}

// The body height of a page that starts now, under the page header and the headers of the
// groups that print again on it.
double Pager::freshPageHeight() const {
    return m_bodyBottom - m_pageSetup.margins.top() - m_headerHeight - repeatedHeadersHeight();
}

void Pager::apply(const LayoutEntry &entry) {
    switch (entry.kind) {
    case LayoutEntry::Kind::Band:
        placeBand(entry.block);
        break;
    case LayoutEntry::Kind::PageBreak:
        if (m_pageOpen && m_hasContent)
            breakPage();
        break;
    case LayoutEntry::Kind::GroupOpen:
        m_groups.push_back({entry.block, entry.repeat});
        break;
    case LayoutEntry::Kind::GroupClose:
        if (!m_groups.empty())
            m_groups.pop_back();
        break;
    case LayoutEntry::Kind::KeepStart:
    case LayoutEntry::Kind::KeepEnd:
        break;
    }
}

void Pager::placeBand(const Block &block) {
    ensurePage();
    if (m_hasContent && m_y + block.height > m_bodyBottom + tolerance)
        breakPage();
    put(block);
    m_hasContent = true;
}

void Pager::put(const Block &block) {
    Block placed;
    placed.appendAt(block, QPointF(m_pageSetup.margins.left(), m_y));
    m_current.append(placed.ops);
    m_y += block.height;
}

void Pager::ensurePage() {
    if (!m_pageOpen)
        startPage();
}

void Pager::startPage() {
    m_current.clear();
    m_pageOpen = true;
    m_hasContent = false;
    m_y = m_pageSetup.margins.top();
    if (const std::optional<Block> header = m_header())
        put(*header);
    m_headerHeight = m_y - m_pageSetup.margins.top();
    for (const OpenGroup &group : m_groups) {
        if (group.repeat && group.header.height > 0)
            put(group.header);
    }
}

void Pager::closePage() {
    if (!m_pageOpen)
        return;
    if (const std::optional<Block> footer = m_footer()) {
        m_y = m_pageSetup.bodyRectMm().bottom() - m_footerHeight;
        put(*footer);
    }
    m_pages.append(m_current);
    m_current.clear();
    m_pageOpen = false;
}

void Pager::breakPage() {
    closePage();
    startPage();
}

double Pager::repeatedHeadersHeight() const {
    double height = 0;
    for (const OpenGroup &group : m_groups) {
        if (group.repeat)
            height += group.header.height;
    }
    return height;
}

} // namespace rpt
