#pragma once

#include "document.h"
#include "item_context.h"

#include <QDateTime>
#include <QHash>

#include <map>
#include <utility>
#include <vector>

namespace rpt {

class Band;
class EntrySink;
class Report;

// Runs a report: reads its pipeline once to find the groups and their sums, then prints it
// band by band into pages. The page count is known when the pages are painted, so every page
// can say "Página n de m". Handlers run once per band printed, in print order.
class ReportRunner : private ItemContext {
public:
    explicit ReportRunner(Report &report);
    ~ReportRunner() override;

    Document run();

private:
    ReportRunner(Report &report, const QDateTime &printTime);

    void scan();
    void collectSums();
    void generate(EntrySink &sink);
    void emitBand(EntrySink &sink, Band &band, bool keepWithPrevious = false);
    void openGroup(EntrySink &sink, int group, int row);
    void closeGroup(EntrySink &sink, int group);

    DataPipeline *pipeline() const override;
    double sum(const SumItem &item) const override;
    QDateTime printTime() const override { return m_printTime; }
    Block subReport(Report &report) override;

    Report &m_report;
    QDateTime m_printTime;
    int m_rowCount = 0;
    int m_row = -1;
    // The outermost group that starts at each row (the group count when none does).
    std::vector<int> m_breakLevel;
    // For each group, the number of its break each row belongs to.
    std::vector<std::vector<int>> m_instance;
    // Group (-1: the whole report) of each sum item, and the sums per (group, field) and break.
    QHash<const SumItem *, int> m_sumGroup;
    std::map<std::pair<int, QString>, std::vector<double>> m_sums;
};

} // namespace rpt
