#pragma once

#include "document.h"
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
// The run is laid out once it is complete: a band that keeps with the previous ones (the
// summary) and finds no room under them takes the last group of lines with it to the next
// page, the largest one that leaves figures on the page before and fits on a new one.
class Pager : public EntrySink {
public:
    // Lays out a page header or footer when a page opens or closes; nothing when hidden. Pages
    // are laid out once the run is complete (and may be laid out again), so a frame band sees
    // the last row, not the rows of its page: it shows no row's fields.
    using FrameBand = std::function<std::optional<Block>()>;

    // The names are those the pages record for the header and the footer.
    Pager(const PageSetup &pageSetup, FrameBand header, FrameBand footer, double footerHeightMm,
          QString headerName, QString footerName);

    void push(LayoutEntry entry) override;
    // Lays the run out, closes the last page (opening one when nothing was placed) and hands
    // over the pages.
    QList<Page> finish();

private:
    struct OpenGroup {
        Block header;
        QString name;
        bool repeat;
    };

    // One layout of the run; a page break is put before the entry `breakBefore` (none: -1).
    QList<Page> layout(std::ptrdiff_t breakBefore);
    // Pages without a detail line, and the summary alone at the top of one: what moving the
    // last lines with the summary is meant to mend.
    int faults(const QList<Page> &pages) const;
    // Where the last group of lines may start, the largest first: the last break of each
    // group, then the last detail line.
    std::vector<std::ptrdiff_t> lastLinesStarts() const;

    void feed(const LayoutEntry &entry);
    void placeRange(const std::vector<LayoutEntry> &entries, std::size_t begin, std::size_t end);
    void keepTogether(const std::vector<LayoutEntry> &entries, std::size_t begin, std::size_t end);
    void process(const LayoutEntry &entry);
    void apply(const LayoutEntry &entry);
    void hold(const LayoutEntry &entry);
    void releaseHeld();
    double heldHeight() const;
    double freshPageHeight() const;
    void placeBand(const LayoutEntry &entry);
    void put(const Block &block, const QString &name, bool detail = false, bool repeated = false);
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
    QString m_headerName;
    QString m_footerName;
    std::vector<LayoutEntry> m_entries;

    // The state of one layout.
    QList<Page> m_pages;
    Page m_current;
    bool m_pageOpen = false;
    bool m_hasContent = false;
    bool m_alone = false; // a band that keeps with the previous ones opened a page
    double m_y = 0;
    double m_headerHeight = 0;
    std::vector<OpenGroup> m_groups;

    int m_keepDepth = 0;
    std::vector<LayoutEntry> m_kept;
    // Bands that keep with the next one, and what came with them, not placed yet.
    std::vector<LayoutEntry> m_held;
};

} // namespace rpt
