#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace rpt {

// How a text item prints. An empty family means the reports' narrow sans (ReportFonts).
struct TextStyle {
    QString family;
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool autoSize = false;
    QColor color = Qt::black;

    QFont font() const;
};

} // namespace rpt
