#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace db {

enum class ColumnType { Integer, Numeric, Double, Text, Date, Time, Timestamp, Blob, Boolean };

// One result column as the server describes it.
struct Column {
    QString name; // the alias ("AS PREVISAO"), else the column name
    ColumnType type = ColumnType::Text;
    int length = 0; // characters for text, bytes otherwise
    int scale = 0;  // decimals of an exact numeric
    bool textBlob = false;
};

// A timestamp as the engine stores it: the Julian day and the time of day in 1/10000 s.
struct TimestampParts {
    qint64 julianDay = 0;
    quint32 fraction = 0;
};

// The rows of a query, fetched whole. Values: invalid QVariant for NULL, qlonglong, Numeric,
// double, QString, QDate, QTime, QDateTime (no time zone), QByteArray (binary blob), bool.
class QueryResult {
public:
    QList<Column> columns;
    QList<QList<QVariant>> rows;
    qint64 affectedRows = 0;

    int columnIndex(const QString &name) const; // case-insensitive; -1 when absent
    int size() const { return static_cast<int>(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    // The value of a column of a row; throws DbError for an unknown column.
    QVariant value(int row, const QString &column) const;
};

} // namespace db
