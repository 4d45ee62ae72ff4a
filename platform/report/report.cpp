/*
 * Holds the report's bands and groups and finds bands and items by name. bands fixes the order
 * used by every lookup: page header, title, group headers outermost first, detail, group footers
 * innermost first, summary and page footer.
 */
#include "report.h"

#include <utility>

namespace rpt {

Report::Report(QString name) : m_name(std::move(name)) {}

Report::~Report() = default;

Group &Report::addGroup(const QString &name, const QString &breakField) {
    // Each group lives in its own allocation, so the returned reference stays valid when more
    // groups are added.
    m_groups.push_back(std::make_unique<Group>(name, breakField));
    return *m_groups.back();
}

Group *Report::group(const QString &name) const {
    for (const auto &group : m_groups) {
        // The first group with a matching name wins; no match gives null.
        if (group->name() == name)
            return group.get();
    }
    return nullptr;
}

QList<Band *> Report::bands() {
    QList<Band *> all{&m_pageHeader, &m_title};
    for (const auto &group : m_groups)
        all.append(&group->header());
    all.append(&m_detail);
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
        all.append(&(*it)->footer());
    all.append(&m_summary);
    all.append(&m_pageFooter);
    return all;
}

Band *Report::band(const QString &name) {
    for (Band *band : bands()) {
        if (band->name() == name)
            return band;
    }
    return nullptr;
}

Item *Report::item(const QString &name) {
    for (Band *band : bands()) {
        // Bands are searched in print order, so the first matching item in that order is the one
        // returned.
        if (Item *found = band->findItem(name))
            return found;
    }
    return nullptr;
}

void Report::runBeforePrint() {
    // Without a handler, nothing runs.
    if (m_beforePrint)
        m_beforePrint(*this);
}

} // namespace rpt
