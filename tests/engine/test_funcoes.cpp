/*
 * Tests the engine's helpers: rounding a value to n decimals, the last day of a month, and which
 * years use the 2018 coding. The rounding table runs twice, the second time with the C library's
 * numbers in pt_BR, so a result must not depend on the decimal separator the library writes.
 */
#include "host/ensino_error.h"
#include "engine/funcoes.h"
#include "tests/support/locale_c_pt_br.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {
void confereTabelaArredondaValor() {
    const struct {
        int n;
        double x;
        double esperado;
    } casos[] = {
        {2, 0.125, 0.13}, // exactly half: away from zero
        {2, -0.125, -0.13},
        {2, 1234.50 / 1000, 1.23}, // 1.23449999999999993...
        {2, 2.675, 2.67},          // 2.67499999999999982...
        {2, 1.005, 1.0},           // 1.00499999999999989...
        {2, 0.005, 0.01},
        {2, -0.004, 0.0},
        {2, 0.0, 0.0},
        {2, 999.995, 1000.0}, // 999.995000000000004...
        {2, 1234567.891, 1234567.89},
        {0, 2.5, 3.0},
        {0, -2.5, -3.0},
        {2, 123456789012.345, 123456789012.35}, // 123456789012.345001...
        {2, 7.0, 7.0},
    };
    // Exact double equality: the result must be the very double nearest each expected decimal.
    for (const auto &c : casos)
        EXPECT_EQ(ArredondaValor(c.n, c.x), c.esperado) << c.n << " " << c.x;
    // EXPECT_EQ treats -0.0 as equal to 0.0, so only signbit shows that a small negative rounds to
    // an unsigned zero.
    EXPECT_FALSE(std::signbit(ArredondaValor(2, -0.001)));
}
} // namespace

TEST(ArredondaValor, RoundsTheEighteenDigitTextHalfAwayFromZeroInAnyLocale) {
    // The same table whether the C library writes numbers with a point or a comma.
    std::optional<testsupport::NumerosCPtBr> ptBr;
    for (const bool virgula : {false, true}) {
        // The pt_BR numbers stay set from here until the optional is destroyed at the end of the
        // test.
        if (virgula)
            ptBr.emplace();
        SCOPED_TRACE(virgula ? "C library in pt_BR" : "C library in C");
        confereTabelaArredondaValor();
    }
}

TEST(UltimoDiaDoMes, MonthLengthsAndLeapYears) {
    EXPECT_EQ(UltimoDiaDoMes(3, 2019), 31);
    EXPECT_EQ(UltimoDiaDoMes(6, 2020), 30);
    EXPECT_EQ(UltimoDiaDoMes(2, 2020), 29);
    EXPECT_EQ(UltimoDiaDoMes(2, 2019), 28);
    EXPECT_EQ(UltimoDiaDoMes(12, 2019), 31);
}

TEST(UsaCodificacao2018, YearsAfter2017UseTheNewCoding) {
    EXPECT_FALSE(UsaCodificacao2018(QStringLiteral("2017")));
    EXPECT_TRUE(UsaCodificacao2018(QStringLiteral("2018")));
    EXPECT_TRUE(UsaCodificacao2018(QStringLiteral("2019")));
    // An empty year is refused with an error.
    EXPECT_THROW(UsaCodificacao2018(QStringLiteral("")), EnsinoError);
}
