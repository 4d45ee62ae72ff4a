#pragma once

#include "entry_sink.h"
#include "page_setup.h"

#include <QList>

#include <functional>
#include <optional>
#include <vector>

namespace rpt {

// Places the bands of a run onto pages: the page header at the top of every page, the page
// footer in the space kept for it at the bottom, the body in between. A band that does not
// fit in what is left of a page moves whole to the next one; bands are never split. A band
// taller than a whole page is placed on a page of its own and runs over its bottom. Bands
// marked to keep with the next one are held until that band comes and then move with it.
class Pager : public EntrySink {
public:
    // Lays out a page header or footer when a page opens or closes; nothing when hidden.
    using FrameBand = std::function<std::optional<Block>()>;

    Pager(const PageSetup &pageSetup, FrameBand header, FrameBand footer, double footerHeightMm);

    void push(LayoutEntry entry) override;
    // Closes the last page (opening one when nothing was placed) and hands over the pages.
    QList<QList<DrawOp>> finish();

private:
    struct OpenGroup {
        Block header;
        bool repeat;
    };

    void placeRange(const std::vector<LayoutEntry> &entries, std::size_t begin, std::size_t end);
    void keepTogether(const std::vector<LayoutEntry> &entries, std::size_t begin, std::size_t end);
    void process(const LayoutEntry &entry);
    void apply(const LayoutEntry &entry);
    void hold(const LayoutEntry &entry);
    void releaseHeld();
    double heldHeight() const;
    double freshPageHeight() const;
    void placeBand(const Block &block);
    void put(const Block &block);
    void ensurePage();
    void startPage();
    void closePage();
    void breakPage();
    double repeatedHeadersHeight() const;

    PageSetup m_pageSetup;
    FrameBand m_header;
    FrameBand m_footer;
    double m_footerHeight;
    double m_bodyBottom;

    QList<QList<DrawOp>> m_pages;
    QList<DrawOp> m_current;
    bool m_pageOpen = false;
    bool m_hasContent = false;
    double m_y = 0;
    double m_headerHeight = 0;
    std::vector<OpenGroup> m_groups;

    int m_keepDepth = 0;
    std::vector<LayoutEntry> m_kept;
    // Bands that keep with the next one, and what came with them, not placed yet.
    std::vector<LayoutEntry> m_held;
};

} // namespace rpt
