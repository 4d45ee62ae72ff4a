// Amounts written for other programs: plain decimals with at most their cents, whatever the
// double holds and whatever the locale.
#include "platform/text/decimal_text.h"

#include <gtest/gtest.h>

#include <limits>

TEST(TextoDecimal, AmountsAsPlainDecimalsWithTheirCents) {
    struct Caso {
        double valor;
        const char *texto;
    };
    const Caso casos[] = {
        {500000, "500000"},                 // not 5e+05
        {1384195.3800000001, "1384195.38"}, // a sum's binary noise
        {0.1 + 0.2, "0.3"},
        {1234.5, "1234.5"},
        {-0.5, "-0.5"},
        {-0.001, "0"}, // no sign on a zero
        {0, "0"},
        {9999999999999.99, "9999999999999.99"}, // the largest NUMERIC(15,2)
        {1e20, "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(txt::plainDecimal(c.valor), QString::fromLatin1(c.texto));
    }
    EXPECT_EQ(txt::plainDecimal(2.0 / 3.0, 4), QStringLiteral("0.6667"));
}
