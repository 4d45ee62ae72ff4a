/*
 * Turns arbitrary QVariants into the one stored form each FieldType uses, and compares, formats
 * and parses those forms. toFieldValue hands each type to a helper that returns nullopt when the
 * value cannot become that type and an invalid QVariant when it becomes NULL. Parsing uses fixed
 * C-locale formats first and the current locale only for typed floats, while display text always
 * follows the current locale. All date-times are built by naiveDateTime, so stored, parsed and
 * converted values share one time spec and compare consistently.
 */
#include "platform/dataset/field_value.h"

#include <QLocale>
#include <QMetaType>

#include <cmath>
#include <limits>

namespace ds {

namespace {

bool isIntegral(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(int typeId) {
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

bool isText(int typeId) {
    return typeId == QMetaType::QString || typeId == QMetaType::QByteArray ||
           typeId == QMetaType::QChar;
}

std::optional<QVariant> toInteger(const QVariant &v, int typeId) {
    double d = 0;
    if (isIntegral(typeId)) {
        bool ok = false;
        // Checked against int limits, so a qlonglong or unsigned value beyond int range is refused
        // rather than wrapped.
        const qlonglong n = v.toLongLong(&ok);
        if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        return QVariant(int(n));
    }
    if (typeId == QMetaType::Bool)
        return QVariant(v.toBool() ? 1 : 0);
    if (isFloating(typeId)) {
        d = v.toDouble();
    } else if (isText(typeId)) {
        const auto parsed = parseNumber(v.toString());
        if (!parsed)
            return std::nullopt;
        d = *parsed;
    } else {
        return std::nullopt;
    }
    // Doubles and parsed text must be finite, whole and within int. For example 3.0 gives 3, while
    // 3.5, NaN and 1e10 give nullopt.
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return std::nullopt;
    return QVariant(int(d));
}

std::optional<QVariant> toFloat(const QVariant &v, int typeId) {
    if (isIntegral(typeId) || isFloating(typeId))
        return QVariant(v.toDouble());
    if (typeId == QMetaType::Bool)
        return QVariant(v.toBool() ? 1.0 : 0.0);
    if (!isText(typeId))
        return std::nullopt;
    const QString text = v.toString();
    if (const auto parsed = parseNumber(text))
        return QVariant(*parsed);
    // Text typed by a person follows the locale ("12,5").
    bool ok = false;
    const double d = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return QVariant(d);
}

std::optional<QVariant> toBoolean(const QVariant &v, int typeId) {
    if (typeId == QMetaType::Bool)
        return QVariant(v.toBool());
    if (isIntegral(typeId) || isFloating(typeId))
        return QVariant(v.toDouble() != 0);
    if (!isText(typeId))
        return std::nullopt;
    // The match ignores case and surrounding spaces, so " t " is true. Anything else, such as
    // "yes", is refused.
    const QString t = v.toString().trimmed().toUpper();
    if (t == u"TRUE" || t == u"T" || t == u"1")
        return QVariant(true);
    if (t == u"FALSE" || t == u"F" || t == u"0")
        return QVariant(false);
    return std::nullopt;
}

std::optional<QVariant> toDate(const QVariant &v, int typeId) {
    if (typeId == QMetaType::QDate)
        return v.toDate().isValid() ? QVariant(v.toDate()) : QVariant();
    if (typeId == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? QVariant(v.toDateTime().date()) : QVariant();
    if (isText(typeId)) {
        if (const auto d = parseDate(v.toString()))
            return QVariant(*d);
    }
    return std::nullopt;
}

std::optional<QVariant> toDateTime(const QVariant &v, int typeId) {
    if (typeId == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? QVariant(naiveDateTime(v.toDateTime())) : QVariant();
    if (typeId == QMetaType::QDate)
        return v.toDate().isValid() ? QVariant(naiveDateTime(v.toDate(), QTime(0, 0))) : QVariant();
    // A time of day alone sits on day zero of the classic date-time, 30/12/1899.
    if (typeId == QMetaType::QTime)
        return v.toTime().isValid() ? QVariant(naiveDateTime(QDate(1899, 12, 30), v.toTime()))
                                    : QVariant();
    if (isText(typeId)) {
        if (const auto dt = parseDateTime(v.toString()))
            return QVariant(*dt);
    }
    return std::nullopt;
}

// Needs only operator<, so the types compared need not provide operator== or operator>.
template <typename T> int threeWay(const T &a, const T &b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::optional<QTime> parseTime(const QString &text) {
    // Tried in order, and the first valid match wins. "hh:mm:sszzz" reads the packed milliseconds
    // the XML writer produces.
    static const char *const formats[] = {"hh:mm:ss.zzz", "hh:mm:sszzz", "hh:mm:ss", "hh:mm"};
    for (const char *f : formats) {
        const QTime t = QTime::fromString(text, QLatin1StringView(f));
        if (t.isValid())
            return t;
    }
    return std::nullopt;
}

} // namespace

// A missing or NULL input is always NULL for every type, before any conversion is tried.
std::optional<QVariant> toFieldValue(const QVariant &v, FieldType type) {
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int typeId = v.typeId();
    switch (type) {
    case FieldType::Integer:
        return toInteger(v, typeId);
    case FieldType::Float:
        return toFloat(v, typeId);
    case FieldType::String: {
        QString text;
        if (typeId == QMetaType::QString)
            text = v.toString();
        else if (typeId == QMetaType::QByteArray)
            text = QString::fromUtf8(v.toByteArray());
        else if (v.canConvert<QString>())
            text = v.toString();
        else
            return std::nullopt;
        // A blank text field is a null one: rows that one source leaves empty and another
        // leaves null then filter, sort, group and merge as one value.
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FieldType::Boolean:
        return toBoolean(v, typeId);
    case FieldType::Date:
        return toDate(v, typeId);
    case FieldType::DateTime:
        return toDateTime(v, typeId);
    case FieldType::Blob:
        // A Blob accepts only raw bytes or text, and text is stored as its UTF-8 bytes.
        if (typeId == QMetaType::QByteArray)
            return v;
        if (typeId == QMetaType::QString)
            return QVariant(v.toString().toUtf8());
        return std::nullopt;
    }
    return std::nullopt;
}

// NULL sorts before any value, and two NULLs are equal. Non-null values are assumed to be in the
// stored form toFieldValue produces for the type.
int compareFieldValues(const QVariant &a, const QVariant &b, FieldType type) {
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    switch (type) {
    case FieldType::Integer:
        return threeWay(a.toInt(), b.toInt());
    case FieldType::Float:
        return threeWay(a.toDouble(), b.toDouble());
    case FieldType::String: {
        // The comparison is case-sensitive and by UTF-16 code unit, not by locale, so "B" sorts
        // before "a".
        const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case FieldType::Boolean:
        return threeWay(int(a.toBool()), int(b.toBool()));
    case FieldType::Date:
        return threeWay(a.toDate(), b.toDate());
    case FieldType::DateTime:
        return threeWay(a.toDateTime(), b.toDateTime());
    case FieldType::Blob:
        return threeWay(a.toByteArray(), b.toByteArray());
    }
    return 0;
}

QString fieldValueText(const QVariant &v, FieldType type) {
    if (!v.isValid() || v.isNull())
        return QString();
    switch (type) {
    case FieldType::Integer:
        return QString::number(v.toInt());
    case FieldType::Float: {
        QLocale locale;
        // Dropping the group separator keeps the text readable back by toFloat's locale parse. For
        // example 1234567.5 shows as "1234567,5" with a comma locale, not "1.234.567,5".
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // Fifteen significant digits, as the classic float-to-text gives: 0.1 + 0.2 reads "0,3".
        return locale.toString(v.toDouble(), 'g', 15);
    }
    case FieldType::String:
        return v.toString();
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date:
        return QLocale().toString(v.toDate(), QLocale::ShortFormat);
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        return QLocale().toString(dt.date(), QLocale::ShortFormat) + u' ' +
               dt.time().toString(u"hh:mm:ss");
    }
    case FieldType::Blob:
        // Bytes are shown as UTF-8 text, not hex.
        return QString::fromUtf8(v.toByteArray());
    }
    return QString();
}

std::optional<double> parseNumber(const QString &text) {
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        // "1,5" must not read as fifteen.
        l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    // Surrounding spaces are ignored and only the C locale's dot is a decimal point. "1.5" gives
    // 1.5, while "1,5" gives nullopt.
    const double d = c.toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return d;
}

std::optional<QDate> parseDate(const QString &text) {
    // Tried in order, and the first valid format wins, on the trimmed text.
    static const char *const formats[] = {"yyyy-MM-dd", "dd/MM/yyyy", "dd.MM.yyyy", "yyyyMMdd"};
    const QString t = text.trimmed();
    for (const char *f : formats) {
        const QDate d = QDate::fromString(t, QLatin1StringView(f));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

std::optional<QDateTime> parseDateTime(const QString &text) {
    const QString t = text.trimmed();
    // A bare date is read first and gives midnight. Otherwise the text is split at its first 'T',
    // or at its first space when there is no 'T', into a date and a time that must both parse.
    if (const auto d = parseDate(t))
        return naiveDateTime(*d, QTime(0, 0));
    qsizetype split = t.indexOf(u'T');
    if (split < 0)
        split = t.indexOf(u' ');
    if (split < 0)
        return std::nullopt;
    const auto date = parseDate(t.left(split));
    const auto time = parseTime(t.mid(split + 1).trimmed());
    if (!date || !time)
        return std::nullopt;
    return naiveDateTime(*date, *time);
}

QDateTime naiveDateTime(QDate date, QTime time) {
    // UTC serves as a zone with no offset or daylight saving, so the date and time given are
    // stored exactly as shown and never shifted.
    return QDateTime(date, time, Qt::UTC);
}

QDateTime naiveDateTime(const QDateTime &dt) {
    // Takes the date and time as shown in the value's own time spec and drops that spec.
    return naiveDateTime(dt.date(), dt.time());
}

} // namespace ds
