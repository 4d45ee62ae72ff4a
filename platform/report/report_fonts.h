#pragma once

#include <QFont>
#include <QString>

namespace rpt {

// Fonts as the reports ask for them. The host's layouts name printer fonts ("Roman 20cpi",
// "Draft 10cpi"); those, an empty name and families that are not installed print in the
// nearest narrow sans that is ("Liberation Sans Narrow", else "DejaVu Sans Condensed").
class ReportFonts {
public:
    static QString narrowFamily();
    static QString family(const QString &requested);
    static QFont font(const QString &family, double pointSize, bool bold, bool italic);
};

} // namespace rpt
