/*
 * Builds byte keys from a row's values and keeps, for each key, the list of rows holding it, so
 * rows are found by exact key equality. Each value becomes a part with a type tag and a length
 * prefix, so the concatenation cannot mix up fields: "AB" then "C" differs from "A" then "BC".
 * keyOf reads one type per value, so types must have at least as many entries as values.
 */
#include "platform/dataset/locate_index.h"

#include <QDate>
#include <QDateTime>
#include <QtEndian>

#include <algorithm>

namespace ds {

namespace {

// A part is the tag byte, a 4-byte little-endian length, then the bytes.
void appendPart(QByteArray &key, char tag, const QByteArray &bytes) {
    key.append(tag);
    const quint32 size = qToLittleEndian(quint32(bytes.size()));
    key.append(reinterpret_cast<const char *>(&size), sizeof size);
    key.append(bytes);
}

// Copies the value's memory as it is, in the host's byte order.
template <typename T> QByteArray rawBytes(T value) {
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

} // namespace

QByteArray LocateIndex::keyOf(const QList<QVariant> &values, const QList<FieldType> &types) {
    QByteArray key;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        const FieldType type = types[i];
        const bool null = !v.isValid() || v.isNull();
        // A NULL string and the empty text give the same empty S part, matching the rule that a
        // String field stores no empty text.
        if (type == FieldType::String) {
            appendPart(key, 'S', null ? QByteArray() : v.toString().toUtf8());
            continue;
        }
        if (null) {
            appendPart(key, 'N', QByteArray());
            continue;
        }
        switch (type) {
        case FieldType::Integer:
            appendPart(key, 'I', rawBytes(v.toInt()));
            break;
        case FieldType::Float: {
            double d = v.toDouble();
            if (d == 0)
                d = 0; // -0.0 equals 0.0
            appendPart(key, 'F', rawBytes(d));
            break;
        }
        case FieldType::Boolean:
            appendPart(key, 'B', rawBytes(v.toBool()));
            break;
        case FieldType::Date:
            appendPart(key, 'D', rawBytes(v.toDate().toJulianDay()));
            break;
        case FieldType::DateTime: {
            const QDateTime dt = v.toDateTime();
            // The Julian day and the milliseconds since midnight, read from the wall-clock value
            // without any time-zone conversion.
            appendPart(key, 'T',
                       rawBytes(dt.date().toJulianDay()) +
                           rawBytes(dt.time().msecsSinceStartOfDay()));
            break;
        }
        case FieldType::Blob:
            appendPart(key, 'X', v.toByteArray());
            break;
        case FieldType::String:
            break;
        }
    }
    return key;
}

void LocateIndex::add(const QByteArray &key, int row) {
    // The row is appended at the end of its key's list.
    m_rows[key].append(row);
}

void LocateIndex::move(const QByteArray &oldKey, const QByteArray &newKey, int row) {
    if (oldKey == newKey)
        return;
    auto it = m_rows.find(oldKey);
    if (it != m_rows.end()) {
        // Removes one occurrence; a list left empty is erased, so rows returns nullptr rather than
        // an empty list.
        it->removeOne(row);
        if (it->isEmpty())
            m_rows.erase(it);
    }
    QList<int> &target = m_rows[newKey];
    // Inserted at its sorted place, which keeps the list ordered when it already was.
    target.insert(std::lower_bound(target.begin(), target.end(), row), row);
}

const QList<int> *LocateIndex::rows(const QByteArray &key) const {
    const auto it = m_rows.constFind(key);
    // Points into the map; valid only until the index is next changed.
    return it == m_rows.cend() ? nullptr : &*it;
}

} // namespace ds
