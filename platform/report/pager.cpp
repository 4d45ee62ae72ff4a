/*
 * Pages a report run. push buffers the entries, and finish replays them through layout one or more
 * times, keeping the result with the fewest faults. Each replay passes entries through feed, which
 * collects kept groups until complete; process then holds bands that keep with the next one, and
 * apply and placeBand finally put blocks on the current page. All page state is reset at the start
 * of every layout. startPage places the page header and the repeated group headers, and closePage
 * places the footer at its reserved position.
 */
#include "pager.h"

#include <algorithm>
#include <map>
#include <utility>

namespace rpt {

namespace {
// Lets a band overrun the body bottom by a hundredth of a millimetre, so rounding does not push a
// band that exactly fits onto the next page.
constexpr double tolerance = 0.01; // mm
}

// The body bottom is the bottom margin line minus the footer height; every body band must end
// above it.
Pager::Pager(const PageSetup &pageSetup, FrameBand header, FrameBand footer, double footerHeightMm,
             QString headerName, QString footerName)
    : m_pageSetup(pageSetup), m_header(std::move(header)), m_footer(std::move(footer)),
      m_footerHeight(footerHeightMm),
      m_bodyBottom(pageSetup.bodyRectMm().bottom() - footerHeightMm),
      m_headerName(std::move(headerName)), m_footerName(std::move(footerName)) {}

void Pager::push(LayoutEntry entry) {
    m_entries.push_back(std::move(entry));
}

QList<Page> Pager::finish() {
    // The first layout forces no page break. faults reads m_alone, which each layout resets, so it
    // must run right after the layout whose pages it scores.
    QList<Page> best = layout(-1);
    int bestFaults = faults(best);
    // A summary alone at the top of a page: the last lines go with it, the largest group of
    // them that mends it.
    if (m_alone) {
        // Candidates come in ascending index order, so the earliest start, which moves the most
        // lines, is tried first. Only a strict improvement replaces the best result, so earlier
        // candidates win ties.
        for (const std::ptrdiff_t start : lastLinesStarts()) {
            QList<Page> pages = layout(start);
            const int f = faults(pages);
            if (f < bestFaults) {
                best = std::move(pages);
                bestFaults = f;
            }
            if (bestFaults == 0)
                break;
        }
    }
    // Dropping the buffered entries means later pushes start a new run.
    m_entries.clear();
    return best;
}

// Every piece of per-layout state is reset here, so repeated layouts of the same entries do not
// interfere with each other.
QList<Page> Pager::layout(std::ptrdiff_t breakBefore) {
    m_pages.clear();
    m_current = {};
    m_pageOpen = false;
    m_hasContent = false;
    m_alone = false;
    m_y = 0;
    m_headerHeight = 0;
    m_groups.clear();
    m_keepDepth = 0;
    m_kept.clear();
    m_held.clear();

    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // The forced break is fed like any other entry, so it is held or kept exactly as a real
        // page break at that point would be.
        if (std::ptrdiff_t(i) == breakBefore)
            feed({LayoutEntry::Kind::PageBreak, {}, false});
        feed(m_entries[i]);
    }
    // A kept group still open at the end of the run, with no closing KeepEnd, is placed as it is.
    if (!m_kept.empty()) {
        const std::vector<LayoutEntry> kept = std::move(m_kept);
        m_kept.clear();
        m_keepDepth = 0;
        placeRange(kept, 0, kept.size());
    }
    // Bands still held for a next band that never came are placed at the end.
    releaseHeld();
    // Opening a page before closing it ensures an empty run still yields one page, with its header
    // and footer.
    ensurePage();
    closePage();
    return std::exchange(m_pages, {});
}

int Pager::faults(const QList<Page> &pages) const {
    // The summary alone at the top of a page counts as one fault, and each page with no detail
    // line counts as another. Headers, repeated headers and frame bands do not count as detail
    // lines.
    int count = m_alone ? 1 : 0;
    for (const Page &page : pages) {
        if (std::none_of(page.entries.cbegin(), page.entries.cend(),
                         [](const PageEntry &e) { return e.detail; }))
            ++count;
    }
    return count;
}

std::vector<std::ptrdiff_t> Pager::lastLinesStarts() const {
    // The map is keyed by group level, and each level keeps only its last GroupStart. For example,
    // level 0 starting last at 3, level 1 at 10 and the last detail at 14 give the candidates 3,
    // 10 and 14.
    std::map<int, std::ptrdiff_t> lastBreak; // per group depth
    std::ptrdiff_t lastDetail = -1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const LayoutEntry &entry = m_entries[i];
        if (entry.kind == LayoutEntry::Kind::GroupStart)
            lastBreak[entry.level] = std::ptrdiff_t(i);
        else if (entry.kind == LayoutEntry::Kind::Band && entry.detail)
            lastDetail = std::ptrdiff_t(i);
    }
    std::vector<std::ptrdiff_t> starts;
    for (const auto &[level, index] : lastBreak)
        starts.push_back(index);
    if (lastDetail >= 0)
        starts.push_back(lastDetail);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

void Pager::feed(const LayoutEntry &entry) {
    // KeepStart raises the depth before the check, so the marker itself is collected with its
    // group.
    if (entry.kind == LayoutEntry::Kind::KeepStart)
        ++m_keepDepth;
    if (m_keepDepth == 0) {
        process(entry);
        return;
    }
    // A kept group is held back until it is complete, so that its height is known.
    const bool closes = entry.kind == LayoutEntry::Kind::KeepEnd;
    m_kept.push_back(entry);
    // Only the KeepEnd that closes the outermost group releases the collection; nested groups stay
    // inside it.
    if (closes && --m_keepDepth == 0) {
        const std::vector<LayoutEntry> kept = std::move(m_kept);
        // The moved-from vector is cleared so it is reliably empty for the next group.
        m_kept.clear();
        placeRange(kept, 0, kept.size());
    }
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
        // Finds the matching KeepEnd by counting depth; when there is none, close stops at end.
        std::size_t close = i + 1;
        for (int depth = 1; close < end; ++close) {
            if (entries[close].kind == LayoutEntry::Kind::KeepStart)
                ++depth;
            else if (entries[close].kind == LayoutEntry::Kind::KeepEnd && --depth == 0)
                break;
        }
        // The whole group is checked first, then its inner entries are placed recursively, so
        // nested groups get their own check once they are reached.
        keepTogether(entries, i + 1, close);
        placeRange(entries, i + 1, close);
        // Setting i to close, plus the loop's increment, skips past the matching KeepEnd.
        i = close;
    }
}

void Pager::keepTogether(const std::vector<LayoutEntry> &entries, std::size_t begin,
                         std::size_t end) {
    // Headers held for their first line move with the group that holds that line.
    double height = heldHeight();
    for (std::size_t i = begin; i < end; ++i) {
        // A page break inside the group means it does not need to fit on one page, so no check is
        // made.
        if (entries[i].kind == LayoutEntry::Kind::PageBreak)
            return; // the group breaks pages by itself
        if (entries[i].kind == LayoutEntry::Kind::Band)
            height += entries[i].block.height;
    }
    ensurePage();
    // The group moves to a new page only when the page already has content, the group overruns the
    // body bottom and it would fit on a fresh page. Otherwise its bands break one by one in
    // placeBand.
    if (m_hasContent && m_y + height > m_bodyBottom + tolerance &&
        height <= freshPageHeight() + tolerance)
        breakPage();
}

void Pager::process(const LayoutEntry &entry) {
    // Once anything is held, every later entry queues behind it, so entries keep their order.
    if (!m_held.empty() || (entry.kind == LayoutEntry::Kind::Band && entry.keepWithNext))
        hold(entry);
    else
        apply(entry);
}

void Pager::hold(const LayoutEntry &entry) {
    // A page break is acted on at once rather than queued. The held bands then open the new page.
    if (entry.kind == LayoutEntry::Kind::PageBreak) {
        // The new page starts before the held bands, so that they open it with their line.
        if (m_pageOpen && m_hasContent)
            breakPage();
        return;
    }
    m_held.push_back(entry);
    // A header whose group ends without a band of its own after it (its lines hidden) heads
    // nothing more: it is placed where it is, not carried on to the next group.
    if ((entry.kind == LayoutEntry::Kind::Band && !entry.keepWithNext) ||
        entry.kind == LayoutEntry::Kind::GroupClose)
        releaseHeld();
}

void Pager::releaseHeld() {
    if (m_held.empty())
        return;
    // The height is measured before the held list is emptied.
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
    // Uses the current page's header height and the repeated headers of the groups open now. For
    // example, a body bottom of 190, a top margin of 6.35, a 15 mm header and one 8 mm repeated
    // header leave 160.65.
    return m_bodyBottom - m_pageSetup.margins.top() - m_headerHeight - repeatedHeadersHeight();
}

void Pager::apply(const LayoutEntry &entry) {
    switch (entry.kind) {
    case LayoutEntry::Kind::Band:
        placeBand(entry);
        break;
    case LayoutEntry::Kind::PageBreak:
        // A page with only its header and repeated headers counts as having no content. So
        // consecutive breaks, or a break on a fresh page, produce no blank page.
        if (m_pageOpen && m_hasContent)
            breakPage();
        break;
    case LayoutEntry::Kind::GroupOpen:
        // The group's header block is kept so that startPage can print it again on later pages.
        m_groups.push_back({entry.block, entry.name, entry.repeat});
        break;
    case LayoutEntry::Kind::GroupClose:
        if (!m_groups.empty())
            m_groups.pop_back();
        break;
    case LayoutEntry::Kind::KeepStart:
    case LayoutEntry::Kind::KeepEnd:
    // GroupStart only marks a place for lastLinesStarts; it places nothing.
    case LayoutEntry::Kind::GroupStart:
        break;
    }
}

void Pager::placeBand(const LayoutEntry &entry) {
    ensurePage();
    // A band that does not fit moves to a new page, unless the page has no content yet. A band
    // taller than a page therefore stays where it is and runs over the bottom.
    if (m_hasContent && m_y + entry.block.height > m_bodyBottom + tolerance)
        breakPage();
    // A band that keeps with the previous ones, landing first on a page, marks the layout for
    // finish to retry.
    if (entry.keepWithPrevious && !m_hasContent)
        m_alone = true;
    put(entry.block, entry.name, entry.detail);
    m_hasContent = true;
}

void Pager::put(const Block &block, const QString &name, bool detail, bool repeated) {
    Block placed;
    // The block is shifted right by the left margin and down to the current y.
    placed.appendAt(block, QPointF(m_pageSetup.margins.left(), m_y));
    m_current.ops.append(placed.ops);
    // The page records each entry's name, position, height and whether it is detail or a repeated
    // header.
    m_current.entries.append({name, m_y, block.height, detail, repeated});
    m_y += block.height;
}

void Pager::ensurePage() {
    if (!m_pageOpen)
        startPage();
}

void Pager::startPage() {
    m_current = {};
    m_pageOpen = true;
    m_hasContent = false;
    // Body placement starts at the top margin; the header height is then what the header took from
    // there.
    m_y = m_pageSetup.margins.top();
    if (const std::optional<Block> header = m_header())
        put(*header, m_headerName);
    m_headerHeight = m_y - m_pageSetup.margins.top();
    for (const OpenGroup &group : m_groups) {
        // Only groups that repeat and have a header of positive height print it again, marked as
        // repeated and not as detail.
        if (group.repeat && group.header.height > 0)
            put(group.header, group.name, false, true);
    }
}

void Pager::closePage() {
    if (!m_pageOpen)
        return;
    if (const std::optional<Block> footer = m_footer()) {
        // The footer always goes at its reserved position, whatever y the body reached.
        m_y = m_pageSetup.bodyRectMm().bottom() - m_footerHeight;
        put(*footer, m_footerName);
    }
    // Exchanging leaves the current page empty for the next startPage.
    m_pages.append(std::exchange(m_current, {}));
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
