/*
 * Writes a period date as a quoted dd.MM.yyyy filter literal.
 */
#include "engine/periodo.h"

QString VariaveisPeriodo::literal(const QDate &data) {
    return QLatin1Char('\'') + data.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}
