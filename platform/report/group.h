#pragma once

#include "band.h"

#include <QString>

namespace rpt {

// Rows with the same value of a field, printed between a header and a footer band. A group
// may start each of its breaks on a new page, keep itself together on one page (moving to the
// next page when it does not fit in what is left of the current one), and print its header
// again at the top of a page it continues on.
class Group {
public:
    Group(QString name, QString breakField);

    const QString &name() const { return m_name; }
    const QString &breakField() const { return m_breakField; }
    Band &header() { return m_header; }
    Band &footer() { return m_footer; }

    bool startsNewPage() const { return m_newPage; }
    void setStartsNewPage(bool newPage) { m_newPage = newPage; }
    bool keepsTogether() const { return m_keepTogether; }
    void setKeepTogether(bool keep) { m_keepTogether = keep; }
    bool reprintsHeader() const { return m_reprintHeader; }
    void setReprintHeader(bool reprint) { m_reprintHeader = reprint; }

private:
    QString m_name;
    QString m_breakField;
    Band m_header;
    Band m_footer;
    bool m_newPage = false;
    bool m_keepTogether = false;
    bool m_reprintHeader = false;
};

} // namespace rpt
