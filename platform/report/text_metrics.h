#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace rpt {

// Text measured in millimetres on a fixed high-resolution reference, so that a page is laid
// out the same whatever device it is painted on later.
class TextMetrics {
public:
    static double lineHeightMm(const QFont &font);
    static double widthMm(const QString &text, const QFont &font);
    // The text broken into lines that fit the width, at word boundaries where it can; explicit
    // line breaks are kept.
    static QStringList wrap(const QString &text, const QFont &font, double widthMm);
};

} // namespace rpt
