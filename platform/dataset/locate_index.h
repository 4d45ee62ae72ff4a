#pragma once

#include "platform/dataset/field_def.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>

namespace ds {

// Rows by the values of a fixed list of fields, for locate: each key holds its rows in
// ascending row number (append order), so the first entry is the first match.
class LocateIndex {
public:
    // The key of a tuple of stored values: exact equality, a NULL text equal to the empty text,
    // -0.0 equal to 0.0.
    static QByteArray keyOf(const QList<QVariant> &values, const QList<FieldType> &types);

    // row must be greater than every row added so far.
    void add(const QByteArray &key, int row);
    void move(const QByteArray &oldKey, const QByteArray &newKey, int row);
    const QList<int> *rows(const QByteArray &key) const;

private:
    QHash<QByteArray, QList<int>> m_rows;
};

} // namespace ds
