// The date field: the completion rules as a table, and the field's empty form and values.
#include "platform/widgets/completa_data.h"
#include "platform/widgets/ev_date_edit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <gtest/gtest.h>

namespace {

// One row of the completion table: the masked text as typed, the expected date, and the rule named
// in failure messages.
struct CasoData {
    const char *texto;
    QDate esperada; // null: the field stays empty
    const char *regra;
};

// "Today" is 31/05/2024, so that a missing day meets short months.
const QDate kHoje(2024, 5, 31);

// Traced example: "__/04/2020" takes today's day 31, April has 30 days, so 30/04/2020;
// "7_/__/____" reads the single digit as day 7 and takes month 5 and year 2024 from kHoje.
const CasoData kCasos[] = {
    {"", QDate(), "nothing typed"},
    {"__/__/____", QDate(), "only blanks"},
    {"00/00/0000", QDate(), "the empty form"},
    {"15/03/2020", QDate(2020, 3, 15), "complete date"},
    {"15/03/____", QDate(2024, 3, 15), "missing year: current year"},
    {"15/__/2020", QDate(2020, 5, 15), "missing month: current month"},
    {"15/00/2020", QDate(2020, 5, 15), "zero month: current month"},
    {"15/13/2020", QDate(2020, 12, 15), "month above 12: 12"},
    {"15/99/2020", QDate(2020, 12, 15), "month 99: 12"},
    {"__/03/2020", QDate(2020, 3, 31), "missing day: today's day"},
    {"__/04/2020", QDate(2020, 4, 30), "today's day beyond April: its last day"},
    {"31/02/2021", QDate(2021, 2, 28), "day beyond February: its last day"},
    {"30/02/2020", QDate(2020, 2, 29), "leap year"},
    {"45/01/2020", QDate(2020, 1, 31), "day 45: last day"},
    {"07/__/____", QDate(2024, 5, 7), "only the day"},
    {"7_/__/____", QDate(2024, 5, 7), "one digit of the day"},
    {"__/__/2019", QDate(2019, 5, 31), "only the year"},
    {"15/03/20__", QDate(2020, 3, 15), "two digits of the year"},
};

// GoogleTest calls PrintTo to print a parameter, so a failing row shows its text and rule instead
// of raw bytes.
void PrintTo(const CasoData &c, std::ostream *os) {
    *os << '"' << c.texto << "\" (" << c.regra << ')';
}

class CompletaDataTabela : public testing::TestWithParam<CasoData> {};

TEST_P(CompletaDataTabela, CompletaComoAoSairDoCampo) {
    const CasoData &c = GetParam();
    // Passing kHoje fixes today, so the expectations do not depend on the day the tests run.
    EXPECT_EQ(CompletaData(QString::fromLatin1(c.texto), kHoje), c.esperada) << c.regra;
}

INSTANTIATE_TEST_SUITE_P(Regras, CompletaDataTabela, testing::ValuesIn(kCasos));

// With the database's fiscal year, a date without its year takes that year; everything else
// completes as before (today's month and day, the month's length in that year).
TEST(CompletaDataExercicio, AMissingYearIsTheFiscalYear) {
    // The third argument is the fiscal year and replaces only a missing year: "__/02/____" takes
    // today's day 31, clamped to 28 because 2019 is not a leap year; an explicit 2020 stays, and
    // all blanks still give a null date.
    EXPECT_EQ(CompletaData(QStringLiteral("01/10/____"), kHoje, 2019), QDate(2019, 10, 1));
    EXPECT_EQ(CompletaData(QStringLiteral("__/02/____"), kHoje, 2019), QDate(2019, 2, 28));
    EXPECT_EQ(CompletaData(QStringLiteral("07/__/____"), kHoje, 2019), QDate(2019, 5, 7));
    EXPECT_EQ(CompletaData(QStringLiteral("01/10/2020"), kHoje, 2019), QDate(2020, 10, 1));
    EXPECT_EQ(CompletaData(QStringLiteral("__/__/____"), kHoje, 2019), QDate());
}

TEST(EvDateEdit, VazioMostraZerosEDataNula) {
    TEvDateEdit campo;
    // An empty field shows the all-zero form, while date() returns a null QDate and isEmpty() is
    // true.
    EXPECT_EQ(campo.displayText(), QStringLiteral("00/00/0000"));
    EXPECT_TRUE(campo.isEmpty());
    EXPECT_TRUE(campo.date().isNull());
    EXPECT_EQ(campo.texto(), QStringLiteral("00/00/0000"));
}

TEST(EvDateEdit, DataDefinidaELidaNoFormatoDiaMesAno) {
    TEvDateEdit campo;
    campo.setDate(QDate(2020, 3, 31));
    EXPECT_FALSE(campo.isEmpty());
    EXPECT_EQ(campo.date(), QDate(2020, 3, 31));
    EXPECT_EQ(campo.texto(), QStringLiteral("31/03/2020"));
    campo.setDate(QDate());
    EXPECT_TRUE(campo.isEmpty());
    EXPECT_EQ(campo.displayText(), QStringLiteral("00/00/0000"));
}

TEST(EvDateEdit, SairDoCampoCompletaOQueFoiDigitado) {
    TEvDateEdit campo;
    // setText fills the mask from the left, leaving the year as blanks.
    campo.setText(QStringLiteral("31/02/"));
    EXPECT_EQ(campo.displayText(), QStringLiteral("31/02/____"));
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&campo, &saida);
    const int ano = QDate::currentDate().year();
    // Focus-out completion uses the real current date, not kHoje, so the year is today's and day
    // 31 is clamped to February's length, 28 or 29.
    EXPECT_EQ(campo.date(), QDate(ano, 2, QDate(ano, 2, 1).daysInMonth()));
    EXPECT_EQ(campo.displayText(), campo.date().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST(EvDateEdit, SairSemDigitoDeixaVazio) {
    TEvDateEdit campo;
    campo.setDate(QDate(2020, 1, 1));
    // Clearing after a set date must not let the old date come back on focus-out.
    campo.clear();
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&campo, &saida);
    EXPECT_TRUE(campo.isEmpty());
    EXPECT_EQ(campo.displayText(), QStringLiteral("00/00/0000"));
}

TEST(EvDateEdit, CalendarioEscolheODia) {
    TEvDateEdit campo;
    campo.setDate(QDate(2020, 3, 10));
    campo.abreCalendario();
    EXPECT_EQ(campo.calendario()->selectedDate(), QDate(2020, 3, 10));
    // Emitting clicked stands for the user picking a day; the field takes that date and the
    // calendar closes.
    Q_EMIT campo.calendario()->clicked(QDate(2020, 3, 25));
    EXPECT_EQ(campo.date(), QDate(2020, 3, 25));
    EXPECT_FALSE(campo.calendario()->isVisible());
}

} // namespace
