#include "platform/text/decimal_text.h"

#include <charconv>
#include <cmath>

namespace txt {

QString plainDecimal(double value, int decimals) {
    if (!std::isfinite(value))
        return {};
    // 309 digits before the point at most, the places after it, the sign and the point.
    char buffer[340];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return {};
    QString text = QString::fromLatin1(buffer, end - buffer);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative amount rounds to zero, which has no sign.
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace txt
