#pragma once

#include <QMetaType>
#include <QString>

namespace db {

// An exact NUMERIC/DECIMAL value as the server sends it: a scaled integer.
struct Numeric {
    qint64 scaled = 0;
    int scale = 0; // number of decimals

    double toDouble() const;
    QString toString() const; // "-1234.50": a plain decimal text with `scale` decimals
    bool operator==(const Numeric &o) const { return scaled == o.scaled && scale == o.scale; }
};

// Registers the QVariant conversions of Numeric (to double and to text); called by the
// connection before any value is produced.
void registerNumericType();

// A value read from the database as a double: Numeric, integers and doubles alike.
double toDouble(const QVariant &value);

} // namespace db

Q_DECLARE_METATYPE(db::Numeric)
