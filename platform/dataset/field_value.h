#pragma once

#include "platform/dataset/field_def.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace ds {

// Stored forms: Integer int, Float double, String QString, Boolean bool, Date QDate,
// DateTime QDateTime (wall-clock value, see naiveDateTime), Blob QByteArray; NULL is an
// invalid QVariant. A String field never stores the empty text: it is NULL.

// Converts v to the stored form of a field of the given type. A null or invalid v gives NULL;
// std::nullopt means v cannot be read as that type.
std::optional<QVariant> toFieldValue(const QVariant &v, FieldType type);

// Orders two stored values of one field, NULL before everything; strings compare
// case-sensitively by QString::compare. Returns <0, 0 or >0.
int compareFieldValues(const QVariant &a, const QVariant &b, FieldType type);

// The text of a stored value as asString gives it (numbers and dates in the default locale).
QString fieldValueText(const QVariant &v, FieldType type);

// A number written with a dot for decimals (surrounding blanks allowed).
std::optional<double> parseNumber(const QString &text);
std::optional<QDate> parseDate(const QString &text);
std::optional<QDateTime> parseDateTime(const QString &text);

// Date-times are kept as wall-clock values marked as UTC, so that no time-zone
// rule (a daylight-saving gap at midnight) can move them.
QDateTime naiveDateTime(QDate date, QTime time);
QDateTime naiveDateTime(const QDateTime &dt);

} // namespace ds
