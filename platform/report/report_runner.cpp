/*
 * Turns a report into pages in two passes over its pipeline. scan reads every row once and records
 * where groups break, which break of each group a row belongs to, and every summed total; generate
 * then walks the rows again and pushes bands and group markers into a sink. Because the totals
 * come from the first pass, scan must run before generate. run sends the entries to a Pager, and
 * subReport sends a child's entries to a StripSink.
 */
#include "report_runner.h"

#include "data_pipeline.h"
#include "pager.h"
#include "report.h"
#include "strip_sink.h"
#include "sum_item.h"

#include <QCoreApplication>

#include <cmath>

namespace rpt {

namespace {

// Two nulls count as one key, and a null never equals a value, so a break field that turns null
// starts a new group.
bool sameKey(const QVariant &a, const QVariant &b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

ReportRunner::ReportRunner(Report &report) : ReportRunner(report, report.printTime()) {}

// An invalid print time becomes the current time.
ReportRunner::ReportRunner(Report &report, const QDateTime &printTime)
    : m_report(report),
      m_printTime(printTime.isValid() ? printTime : QDateTime::currentDateTime()) {}

ReportRunner::~ReportRunner() = default;

Document ReportRunner::run() {
    // The before-print handler runs before the pipeline is scanned. An unused footer is passed
    // with a height of 0.
    m_report.runBeforePrint();
    scan();
    Band &footer = m_report.pageFooter();
    Pager pager(
        m_report.pageSetup(), [this] { return m_report.pageHeader().print(*this); },
        [this] { return m_report.pageFooter().print(*this); },
        footer.isUsed() ? footer.height() : 0.0, m_report.pageHeader().name(), footer.name());
    generate(pager);

    // An empty creator falls back to the application name, and an empty document title falls back
    // to the report name.
    QString creator = m_report.creator();
    if (creator.isEmpty())
        creator = QCoreApplication::applicationName();
    const QString title =
        m_report.documentTitle().isEmpty() ? m_report.name() : m_report.documentTitle();
    Document document(m_report.pageSetup(), title, creator);
    for (Page &page : pager.finish())
        document.addPage(std::move(page));
    return document;
}

Block ReportRunner::subReport(Report &report) {
    // The child keeps its own print time when that time is valid. The StripSink only stacks bands,
    // and generate never prints page headers or footers, so the child prints with no pages.
    ReportRunner child(report, report.printTime().isValid() ? report.printTime() : m_printTime);
    report.runBeforePrint();
    child.scan();
    StripSink strip;
    child.generate(strip);
    return strip.block();
}

// Items outside group bands get -1, which means the whole report. A named group resolves to the
// last group with that name, and a name no group has gives -1. Items with the same group and field
// share one list of totals.
void ReportRunner::collectSums() {
    m_sumGroup.clear();
    m_sums.clear();
    const auto &groups = m_report.groups();
    auto collect = [this, &groups](Band &band, int bandGroup) {
        band.forEach([&](Item &item) {
            const auto *sumItem = dynamic_cast<const SumItem *>(&item);
            if (!sumItem)
                return;
            int group = bandGroup;
            if (!sumItem->group().isEmpty()) {
                group = -1;
                for (std::size_t g = 0; g < groups.size(); ++g) {
                    if (groups[g]->name() == sumItem->group())
                        group = int(g);
                }
            }
            m_sumGroup.insert(sumItem, group);
            m_sums.emplace(std::make_pair(group, sumItem->field()), std::vector<double>());
        });
    };
    for (Band *band : {&m_report.pageHeader(), &m_report.title(), &m_report.detail(),
                       &m_report.summary(), &m_report.pageFooter()})
        collect(*band, -1);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        collect(groups[g]->header(), int(g));
        collect(groups[g]->footer(), int(g));
    }
}

void ReportRunner::scan() {
    collectSums();
    const auto &groups = m_report.groups();
    const int groupCount = int(groups.size());
    m_rowCount = 0;
    m_row = -1;
    m_breakLevel.clear();
    m_instance.assign(groups.size(), {});
    DataPipeline *data = m_report.pipeline();
    if (!data)
        return;

    std::vector<QVariant> previous(groups.size());
    std::vector<int> breaks(groups.size(), -1);
    for (data->first(); !data->eof(); data->next()) {
        // The first row opens every group. A later row starts from the groupCount sentinel and
        // drops to the first group whose key changed, so an outer change restarts all inner
        // groups.
        int level = m_rowCount == 0 ? 0 : groupCount;
        for (int g = 0; g < groupCount; ++g) {
            const QVariant key = data->value(groups[g]->breakField());
            if (level == groupCount && !sameKey(key, previous[g]))
                level = g;
            previous[g] = key;
        }
        m_breakLevel.push_back(level);
        // Example: with groups A and B and rows (1,x), (1,y), (2,y), the levels are 0, 1, 0, the
        // instances of A are 0, 0, 1, and the instances of B are 0, 1, 2.
        for (int g = 0; g < groupCount; ++g) {
            if (g >= level)
                ++breaks[g];
            m_instance[g].push_back(breaks[g]);
        }
        // Report-wide totals use slot 0. A null, non-numeric, infinite or NaN value adds nothing.
        for (auto &[key, sums] : m_sums) {
            const QVariant value = data->value(key.second);
            bool isNumber = false;
            const double number = value.isNull() ? 0.0 : value.toDouble(&isNumber);
            const std::size_t instance = key.first < 0 ? 0 : std::size_t(breaks[key.first]);
            if (sums.size() <= instance)
                sums.resize(instance + 1, 0.0);
            if (isNumber && std::isfinite(number))
                sums[instance] += number;
        }
        ++m_rowCount;
    }
}

// In the example above, row 1 opens only B. Row 1 then closes B and A, because the next row's
// level is 0.
void ReportRunner::generate(EntrySink &sink) {
    DataPipeline *data = m_report.pipeline();
    if (data)
        data->first();
    const int groupCount = int(m_report.groups().size());
    m_row = m_rowCount > 0 ? 0 : -1;
    emitBand(sink, m_report.title());
    for (int row = 0; row < m_rowCount; ++row) {
        m_row = row;
        for (int g = m_breakLevel[row]; g < groupCount; ++g)
            openGroup(sink, g, row);
        emitBand(sink, m_report.detail());
        const int nextLevel = row + 1 < m_rowCount ? m_breakLevel[row + 1] : 0;
        for (int g = groupCount - 1; g >= nextLevel; --g)
            closeGroup(sink, g);
        // The pipeline stays on the last row, which the summary's handler may read.
        if (row + 1 < m_rowCount)
            data->next();
    }
    // The summary concludes the last lines: it never opens a page alone.
    emitBand(sink, m_report.summary(), true);
}

// Nothing is pushed when the band yields no block.
void ReportRunner::emitBand(EntrySink &sink, Band &band, bool keepWithPrevious) {
    if (std::optional<Block> block = band.print(*this)) {
        LayoutEntry entry;
        entry.block = std::move(*block);
        entry.keepWithPrevious = keepWithPrevious;
        entry.name = band.name();
        entry.detail = band.kind() == Band::Kind::Detail;
        sink.push(std::move(entry));
    }
}

void ReportRunner::openGroup(EntrySink &sink, int group, int row) {
    Group &g = *m_report.groups()[group];
    // Entries go out in this order: GroupStart, a page break before every break but the group's
    // first, KeepStart, the header band, then GroupOpen.
    LayoutEntry start{LayoutEntry::Kind::GroupStart, {}, false};
    start.level = group;
    sink.push(std::move(start));
    if (g.startsNewPage() && m_instance[group][row] > 0)
        sink.push({LayoutEntry::Kind::PageBreak, {}, false});
    if (g.keepsTogether())
        sink.push({LayoutEntry::Kind::KeepStart, {}, false});
    LayoutEntry open{LayoutEntry::Kind::GroupOpen, {}, g.reprintsHeader()};
    open.name = g.header().name();
    if (std::optional<Block> header = g.header().print(*this)) {
        // The header is copied into GroupOpen before it is moved into the band entry.
        open.block = *header;
        // A header alone at the foot of a page would head nothing there.
        LayoutEntry band{LayoutEntry::Kind::Band, std::move(*header), false, true};
        band.name = open.name;
        sink.push(std::move(band));
    }
    sink.push(std::move(open));
}

// Runs in reverse of openGroup, so KeepEnd closes what KeepStart opened.
void ReportRunner::closeGroup(EntrySink &sink, int group) {
    Group &g = *m_report.groups()[group];
    emitBand(sink, g.footer());
    sink.push({LayoutEntry::Kind::GroupClose, {}, false});
    if (g.keepsTogether())
        sink.push({LayoutEntry::Kind::KeepEnd, {}, false});
}

DataPipeline *ReportRunner::pipeline() const {
    return m_report.pipeline();
}

// A group total comes from the current row's break, so the header and the footer both show the
// full total. An unknown pair, or a row outside the data, gives 0.
double ReportRunner::sum(const SumItem &item) const {
    const auto groupIt = m_sumGroup.constFind(&item);
    const int group = groupIt == m_sumGroup.constEnd() ? -1 : *groupIt;
    const auto sumsIt = m_sums.find({group, item.field()});
    if (sumsIt == m_sums.end())
        return 0.0;
    std::size_t instance = 0;
    if (group >= 0) {
        if (m_row < 0 || m_row >= m_rowCount)
            return 0.0;
        instance = std::size_t(m_instance[group][m_row]);
    }
    return instance < sumsIt->second.size() ? sumsIt->second[instance] : 0.0;
}

} // namespace rpt
