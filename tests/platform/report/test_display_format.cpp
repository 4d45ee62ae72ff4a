/*
 * Checks rpt::DisplayFormat::format against exact Brazilian Portuguese text: each FormatCase pairs
 * a pattern and a value with the expected output, and two instantiations feed those cases to one
 * parameterized test. Whatever the pattern writes, the output groups thousands with '.' and marks
 * decimals with ','.
 */
#include "platform/report/display_format.h"

#include <QDate>
#include <QVariant>
#include <gtest/gtest.h>

#include <limits>

namespace {

struct FormatCase {
    const char *pattern;
    QVariant value;
    const char *expected;
};

// Lets gtest name a failing case by its pattern and value rather than printing the struct as raw
// bytes.
void PrintTo(const FormatCase &c, std::ostream *os) {
    *os << '"' << c.pattern << "\" " << c.value.toString().toStdString();
}

class DisplayFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormatTest, FormatsInBrazilianPortuguese) {
    const FormatCase &c = GetParam();
    EXPECT_EQ(rpt::DisplayFormat::format(c.value, QString::fromUtf8(c.pattern)).toStdString(),
              c.expected);
}

// Sections split by ';' give the positive and negative forms; a third section, as in the "zero"
// case below, stands in for a zero value.
constexpr const char *money = "#,0.00;-#,0.00";
// Its negative section has no minus sign, so -1234.56 prints as "1.234,56".
constexpr const char *unsignedMoney = "#,0.00;#,0.00";
constexpr const char *percent = "0.00 %";

INSTANTIATE_TEST_SUITE_P(
    Amounts, DisplayFormatTest,
    ::testing::Values(
        FormatCase{money, 1234.56, "1.234,56"}, FormatCase{money, -1234.56, "-1.234,56"},
        FormatCase{money, 0.0, "0,00"}, FormatCase{money, 7, "7,00"},
        FormatCase{money, 1234567.891, "1.234.567,89"}, FormatCase{money, 999.995, "1.000,00"},
        // Half away from zero on the decimal value, not on its binary neighbour.
        FormatCase{money, 0.125, "0,13"}, FormatCase{money, -0.125, "-0,13"},
        FormatCase{money, 1.005, "1,01"}, FormatCase{money, 2.675, "2,68"},
        FormatCase{money, 0.1 + 0.2, "0,30"}, FormatCase{money, 0.124, "0,12"},
        // A negative amount that rounds to zero shows no sign.
        FormatCase{money, -0.001, "0,00"}, FormatCase{unsignedMoney, -1234.56, "1.234,56"},
        FormatCase{unsignedMoney, 1234.56, "1.234,56"},
        FormatCase{"#,##0.00", 1234567.5, "1.234.567,50"}, FormatCase{"#,##0.00", -12.3, "-12,30"},
        // The percentage is printed as it is stored, in percent points.
        FormatCase{percent, 25, "25,00 %"}, FormatCase{percent, 25.0, "25,00 %"},
        FormatCase{percent, -3.5, "-3,50 %"}, FormatCase{percent, 0.004, "0,00 %"},
        FormatCase{"#,0.00;-#,0.00;\"zero\"", 0.0, "zero"}, FormatCase{"#.##", 0.5, ",5"},
        FormatCase{"0", 2.5, "3"}, FormatCase{"R$ #,0.00", 1500, "R$ 1.500,00"}));

// An empty variant, a double variant built without a value, and NaN print nothing; a string passes
// through unformatted; an empty pattern prints the value plainly, with dates as dd/MM/yyyy.
INSTANTIATE_TEST_SUITE_P(
    PlainAndSpecial, DisplayFormatTest,
    ::testing::Values(FormatCase{money, QVariant(), ""},
                      FormatCase{money, QVariant(QMetaType::fromType<double>()), ""},
                      FormatCase{money, std::numeric_limits<double>::quiet_NaN(), ""},
                      FormatCase{money, QStringLiteral("25,00 %"), "25,00 %"},
                      FormatCase{"", 1234.5, "1234,5"}, FormatCase{"", 42, "42"},
                      FormatCase{"", -7LL, "-7"}, FormatCase{"", QStringLiteral("texto"), "texto"},
                      FormatCase{"", QDate(2018, 3, 31), "31/03/2018"}));

} // namespace
