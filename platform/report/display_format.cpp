/*
 * Formats report values as text. Numbers go through a spreadsheet-style pattern of up to three
 * sections separated by semicolons (positive, negative, zero); everything else goes through the
 * current locale. The constructor splits and parses the pattern once, and format chooses plain or
 * patterned output. formatNumber picks a section, rounds the digits as text with roundedDigits,
 * then pads, groups, trims and decorates them using the locale's separators and signs.
 */
#include "display_format.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rpt {

namespace {

// The digits of |value| rounded half away from zero at `decimals` places. They are read from
// the value's decimal text at 15 significant digits, so that binary noise (0.125 held as
// 0.12499999...) does not decide the rounding of an amount that arrived rounded to cents.
struct Digits {
    QByteArray integer; // no leading zeros; empty for zero
    QByteArray fraction;
    bool isZero() const {
        return integer.isEmpty() &&
               std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
    }
};

// Example 0.125 at 2 decimals: text "1.25000000000000e-01", digits "125000000000000", exponent -1,
// point at 0; the dropped digit is '5', so "12" becomes "13" and the result is integer "" with
// fraction "13".
Digits roundedDigits(double value, int decimals) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 14);
    const QByteArray text(buffer, int(result.ptr - buffer)); // d.ddddddddddddddde±xx
    const qsizetype e = text.indexOf('e');
    // The first digit and the 14 after the point, with the point removed: 15 significant digits.
    QByteArray digits = text.left(1) + text.mid(2, e - 2);
    const int exponent = text.mid(e + 1).toInt();

    int pointPosition = exponent + 1; // digits before the decimal point
    // 0.001 has exponent -3: two zeros are prepended so the digits read "001…" after the point.
    if (pointPosition < 0) {
        digits.prepend(QByteArray(-pointPosition, '0'));
        pointPosition = 0;
    }
    // 1e20 needs 21 integer digits, so 6 zeros are appended to the 15.
    if (pointPosition > digits.size())
        digits.append(QByteArray(pointPosition - digits.size(), '0'));

    QByteArray fraction = digits.mid(pointPosition);
    QByteArray combined = digits.left(pointPosition);
    bool roundUp = false;
    if (fraction.size() > decimals) {
        // Only the first dropped digit decides. The sign was removed, so the rounding is half away
        // from zero.
        roundUp = fraction.at(decimals) >= '5';
        fraction.truncate(decimals);
    }
    fraction.append(QByteArray(decimals - fraction.size(), '0'));
    combined.append(fraction);
    // The carry runs leftwards: "999" becomes "000", then a '1' is prepended to give "1000".
    if (roundUp) {
        qsizetype i = combined.size() - 1;
        for (; i >= 0; --i) {
            if (combined[i] == '9') {
                combined[i] = '0';
            } else {
                combined[i] = char(combined[i] + 1);
                break;
            }
        }
        if (i < 0)
            combined.prepend('1');
    }

    Digits out;
    out.integer = combined.left(combined.size() - decimals);
    out.fraction = combined.right(decimals);
    qsizetype firstSignificant = 0;
    // Leading zeros are stripped, so 0.5 has an empty integer part, as isZero expects.
    while (firstSignificant < out.integer.size() && out.integer.at(firstSignificant) == '0')
        ++firstSignificant;
    out.integer = out.integer.mid(firstSignificant);
    return out;
}

bool isNumber(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isInteger(const QVariant &value) {
    return isNumber(value) && value.typeId() != QMetaType::Double &&
           value.typeId() != QMetaType::Float;
}

// A semicolon inside quotes stays in its section, and the quote characters are kept for
// parseSection: "0.00;(0.00);'-'" gives three sections.
QList<QString> splitSections(const QString &pattern) {
    QList<QString> sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    sections.append(current);
    return sections;
}

} // namespace

DisplayFormat::DisplayFormat(const QString &pattern) : m_pattern(pattern) {
    if (pattern.isEmpty())
        return;
    // Sections past the third are ignored.
    for (const QString &text : splitSections(pattern).mid(0, 3))
        m_sections.append(parseSection(text));
}

// Literals go to the prefix before the first digit or point and to the suffix after. '0' forces a
// digit and '#' allows one, so "#,##0.0#" gives grouping, one integer digit, and one to two
// decimals.
DisplayFormat::Section DisplayFormat::parseSection(const QString &text) {
    Section section;
    bool seenDigit = false;
    bool seenPoint = false;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigit || seenPoint ? section.suffix : section.prefix).append(c);
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            seenDigit = true;
            if (seenPoint) {
                ++section.maxDecimals;
                if (c == u'0')
                    section.minDecimals = section.maxDecimals;
            } else if (c == u'0') {
                ++section.minIntegerDigits;
            }
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else if (c == u',') {
            if (!seenPoint)
                section.grouping = true;
        } else {
            (seenDigit || seenPoint ? section.suffix : section.prefix).append(c);
        }
    }
    // A section with no text, like the middle one in "0;;-", is marked empty so formatNumber falls
    // back from it.
    section.empty = text.isEmpty();
    return section;
}

QString DisplayFormat::format(const QVariant &value, const QString &pattern) {
    return DisplayFormat(pattern).format(value);
}

QString DisplayFormat::format(const QVariant &value) const {
    if (value.isNull() || !value.isValid())
        return {};
    if (!isNumber(value))
        return formatPlain(value);
    const double number = value.toDouble();
    // NaN and infinities print blank.
    if (!std::isfinite(number))
        return {};
    if (m_sections.isEmpty())
        return formatPlain(value);
    return formatNumber(number);
}

QString DisplayFormat::formatNumber(double value) const {
    // Negatives use section 1 only when it exists with text; otherwise section 0 with the locale's
    // minus sign.
    const bool hasNegativeSection = m_sections.size() >= 2 && !m_sections.at(1).empty;
    int index = value < 0 && hasNegativeSection ? 1 : 0;
    // With "0.00;(0.00)", -0.004 rounds to zero, falls back to section 0 and prints "0.00" with no
    // sign.
    Digits digits = roundedDigits(value, m_sections.at(index).maxDecimals);
    if (digits.isZero()) {
        // A negative value that rounds to zero prints as zero, never as "-0,00".
        if (m_sections.size() >= 3 && !m_sections.at(2).empty)
            index = 2;
        else if (index == 1)
            index = 0;
        // Rounded again because the chosen section may allow another number of decimals.
        digits = roundedDigits(0.0, m_sections.at(index).maxDecimals);
    }
    const Section &section = m_sections.at(index);
    const QLocale locale;

    QString integer = QString::fromLatin1(digits.integer);
    if (integer.size() < section.minIntegerDigits)
        integer.prepend(QString(section.minIntegerDigits - integer.size(), u'0'));
    if (section.grouping) {
        const QString separator = locale.groupSeparator();
        // Separators are inserted from the right every three digits: "1234567" becomes "1,234,567"
        // with the locale's separator.
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, separator);
    }
    QString fraction = QString::fromLatin1(digits.fraction);
    // Trailing zeros are dropped down to minDecimals: "0.0#" prints 1.50 as "1.5".
    while (fraction.size() > section.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString text;
    // A negative section supplies its own marks through its prefix and suffix, so the minus sign
    // is added only under section 0.
    if (value < 0 && index == 0 && !digits.isZero())
        text.append(locale.negativeSign());
    text.append(section.prefix);
    text.append(integer);
    if (!fraction.isEmpty()) {
        text.append(locale.decimalPoint());
        text.append(fraction);
    }
    text.append(section.suffix);
    return text;
}

// Used without a pattern: no group separators, doubles to 15 significant digits, dates and
// date-times in the locale's short format.
QString DisplayFormat::formatPlain(const QVariant &value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (isInteger(value))
        return locale.toString(value.toLongLong());
    if (isNumber(value))
        return locale.toString(value.toDouble(), 'g', 15);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), QLocale::ShortFormat);
    default:
        return value.toString();
    }
}

} // namespace rpt
