#include "platform/db/numeric.h"

#include <QVariant>

#include <mutex>

namespace db {

namespace {
// Multiplies by ten n times; an n of zero or less gives 1.
double powerOfTen(int n) {
    double p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}
} // namespace

double Numeric::toDouble() const {
    // One correctly rounded division: the nearest double to the decimal value.
    return scale > 0 ? static_cast<double>(scaled) / powerOfTen(scale)
                     : static_cast<double>(scaled) * powerOfTen(-scale);
}

QString Numeric::toString() const {
    // A non-positive scale appends zeros: scaled 12 with scale -2 gives "1200".
    if (scale <= 0)
        return QString::number(scaled) + QString(-scale, QLatin1Char('0'));
    const bool negative = scaled < 0;
    // Unsigned negation keeps the most negative value exact.
    const quint64 magnitude =
        negative ? quint64(0) - static_cast<quint64>(scaled) : static_cast<quint64>(scaled);
    QString digits = QString::number(magnitude);
    // Left-pads so at least one digit precedes the point: scaled -5 at scale 2 gives "5", padded
    // to "005", then "0.05" and finally "-0.05".
    if (digits.size() <= scale)
        digits = QString(scale - digits.size() + 1, QLatin1Char('0')) + digits;
    digits.insert(digits.size() - scale, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

void registerNumericType() {
    // call_once makes repeated calls, from any connection, register only once.
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<Numeric>();
        QMetaType::registerConverter<Numeric, double>(&Numeric::toDouble);
        QMetaType::registerConverter<Numeric, QString>(&Numeric::toString);
    });
}

double toDouble(const QVariant &value) {
    if (value.metaType() == QMetaType::fromType<Numeric>())
        return value.value<Numeric>().toDouble();
    return value.toDouble();
}

} // namespace db
