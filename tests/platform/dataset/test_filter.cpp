// Row selection: the filter language against a small statement-like dataset.
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/like_pattern.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

namespace {

using ds::ClientDataSet;
using ds::DataSetError;
using ds::FieldType;

// ID QUADRO SEQ CATEC VINGRUPO VINCODIGO SUBFUNCAO VALOR TITULO
void fill(ClientDataSet &d) {
    // The nine fields follow the order in the comment above, and each appendRecord below lists its
    // values in that same order; the last argument of a String field is its size.
    d.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    d.addFieldDef(QStringLiteral("QUADRO"), FieldType::Integer);
    d.addFieldDef(QStringLiteral("SEQ"), FieldType::Integer);
    d.addFieldDef(QStringLiteral("CATEC"), FieldType::String, 20);
    d.addFieldDef(QStringLiteral("VINGRUPO"), FieldType::String, 3);
    d.addFieldDef(QStringLiteral("VINCODIGO"), FieldType::String, 3);
    d.addFieldDef(QStringLiteral("SUBFUNCAO"), FieldType::String, 4);
    d.addFieldDef(QStringLiteral("VALOR"), FieldType::Float);
    d.addFieldDef(QStringLiteral("TITULO"), FieldType::String, 40);
    // Fields are fixed here, before any row is appended; a filter set before this point is checked
    // against the fields at this call, as the test for an early filter shows.
    d.createDataSet();
    // A default QVariant is the null value. Row 4 has no SUBFUNCAO or VALOR, and row 5 has no
    // QUADRO, CATEC or VINCODIGO, so the NULL cases have rows to exclude.
    const QVariant null;
    d.appendRecord(
        {1, 1, 3, u"3.1.90.11.01"_qs, u"200"_qs, u"001"_qs, u"361"_qs, 10.5, u"Impostos"_qs});
    d.appendRecord(
        {2, 1, 21, u"3.1.90.13.00"_qs, u"253"_qs, u"000"_qs, u"0365"_qs, -2.0, u"Taxas"_qs});
    d.appendRecord(
        {3, 2, 22, u"3.3.90.39.00"_qs, u"261"_qs, u"002"_qs, u"abc"_qs, 0.0, u"Outras"_qs});
    // VALOR is null here, so "VALOR <> 0" leaves this row out: the comparison is unknown, not
    // true.
    d.appendRecord({4, 2, 61, u"3.1.90.91.01"_qs, u"2"_qs, u"003"_qs, null, null, u"Reduções"_qs});
    // VINGRUPO is an empty text, not null, so "VINGRUPO = ''" selects only this row while
    // "VINGRUPO = '2*'" skips it.
    d.appendRecord({5, null, 3, null, u""_qs, null, u"361"_qs, 7.0, u"Sem quadro"_qs});
    // SEQ 0 makes this the only row that "SEQ < 3" selects, and the apostrophe in TITULO is
    // matched through a doubled quote in the filter.
    d.appendRecord(
        {6, 2, 0, u"4.4.90.51"_qs, u"25"_qs, u"004"_qs, u"122"_qs, 100.0, u"Receita d'água"_qs});
}

// Walks from first() until eof(), so it collects only the rows the current filter passes, in
// dataset order. The expected ID lists depend on that order, and the cursor is left at eof.
QList<int> selectedIds(ClientDataSet &d) {
    QList<int> ids;
    for (d.first(); !d.eof(); d.next())
        ids.append(d.value(QStringLiteral("ID")).toInt());
    return ids;
}

// The filter is UTF-8 text, and ids lists the selected rows in dataset order.
struct FilterCase {
    const char *filter;
    QList<int> ids;
};

class DatasetFilterSelects : public ::testing::TestWithParam<FilterCase> {};

// The filter takes effect only after setFiltered(true). Beyond the rows themselves, recordCount
// must agree with them, and filter() must give back the text unchanged, outer spaces included.
TEST_P(DatasetFilterSelects, TheExpectedRows) {
    ClientDataSet d;
    fill(d);
    const QString text = QString::fromUtf8(GetParam().filter);
    d.setFilter(text);
    d.setFiltered(true);
    EXPECT_EQ(selectedIds(d), GetParam().ids) << GetParam().filter;
    EXPECT_EQ(d.recordCount(), GetParam().ids.size());
    EXPECT_EQ(d.filter(), text);
}

// Traces: "SEQ = 0003" reads 0003 as the number 3 and selects rows 1 and 5. "SUBFUNCAO = 365"
// selects row 2 because its text "0365" reads as 365, but '365' compares as text and matches
// nothing. "QUADRO = 1 OR QUADRO = 2 AND SEQ = 61" groups as QUADRO = 1 OR (QUADRO = 2 AND SEQ =
// 61), giving 1, 2 and 4. In "NOT QUADRO = 1 OR SEQ = 3", row 5 is selected only through SEQ = 3.
INSTANTIATE_TEST_SUITE_P(
    DatasetLanguage, DatasetFilterSelects,
    ::testing::Values(
        // numbers compare as numbers, whatever the spelling
        FilterCase{"SEQ = 0003", {1, 5}}, FilterCase{"SEQ = 0061", {4}},
        FilterCase{" (SEQ = 0050) ", {}}, FilterCase{" (SEQ  <= 21) ", {1, 2, 5, 6}},
        FilterCase{" (SEQ  > 21) ", {3, 4}}, FilterCase{"SEQ < 3", {6}},
        FilterCase{"SEQ >= 22", {3, 4}}, FilterCase{"SEQ <> 3", {2, 3, 4, 6}},
        FilterCase{"SEQ = '0061'", {4}}, FilterCase{"VALOR = -2", {2}},
        FilterCase{"VALOR = 10.5", {1}}, FilterCase{"VALOR >= 7", {1, 5, 6}},
        // a text field against a number: numeric when the text is a number
        FilterCase{"SUBFUNCAO = 365", {2}}, FilterCase{"SUBFUNCAO = '365'", {}},
        FilterCase{"SUBFUNCAO = '361'", {1, 5}},
        // keywords, names and spacing
        FilterCase{"QUADRO = 2 AND SEQ = 0022", {3}}, FilterCase{"seq = 3 and Quadro = 1", {1}},
        FilterCase{"  ( ( SEQ=3 ) )  ", {1, 5}}, FilterCase{"[SEQ] = 21", {2}},
        // beginning of a text
        FilterCase{"CATEC = '3.1.90.11*'", {1}}, FilterCase{"CATEC <> '3.1.90.11*'", {2, 3, 4, 6}},
        FilterCase{"VINGRUPO = '2*'", {1, 2, 3, 4, 6}},
        FilterCase{"VINGRUPO = '25*' OR VINGRUPO = '200'", {1, 2, 6}},
        FilterCase{"QUADRO = 1 AND SEQ = 0002 AND VINGRUPO = '253*'", {}},
        FilterCase{"QUADRO = 1 AND SEQ = 0021 AND VINGRUPO = '253*'", {2}},
        FilterCase{" (VINGRUPO = '2*') AND  (VINGRUPO = '200' OR VINGRUPO = '210' OR VINGRUPO = "
                   "'220' OR   VINGRUPO = '230' OR VINGRUPO = '240' OR VINGRUPO = '25*' OR "
                   "VINGRUPO = '26*') AND  (VINCODIGO <> '000') ",
                   {1, 3, 6}},
        FilterCase{"VINGRUPO = ''", {5}},
        // LIKE
        FilterCase{"CATEC LIKE '_.1.%' AND NOT CATEC LIKE '_._.__.91%'", {1, 2}},
        FilterCase{"CATEC NOT LIKE '3.1%'", {3, 6}}, FilterCase{"VINGRUPO LIKE '2_'", {6}},
        FilterCase{"vingrupo like '2%'", {1, 2, 3, 4, 6}},
        // NULL: a comparison with NULL is unknown, and so is its negation
        FilterCase{"NOT (QUADRO = 1)", {3, 4, 6}},
        FilterCase{"NOT QUADRO = 1 OR SEQ = 3", {1, 3, 4, 5, 6}}, FilterCase{"QUADRO IS NULL", {5}},
        FilterCase{"CATEC IS NOT NULL", {1, 2, 3, 4, 6}}, FilterCase{"VALOR <> 0", {1, 2, 5, 6}},
        // AND binds tighter than OR
        FilterCase{"QUADRO = 1 OR QUADRO = 2 AND SEQ = 61", {1, 2, 4}},
        FilterCase{"(QUADRO = 1 OR QUADRO = 2) AND SEQ = 61", {4}},
        // quotes inside a text
        FilterCase{"TITULO = 'Receita d''água'", {6}}, FilterCase{"TITULO = 'Reduções'", {4}}));

// Each text must throw from setFilter itself, with the whole text in double quotes in the message.
// "SEQ = 0003X" shows that a number followed by letters is refused, not read as 3, and "SEQ = 3
// SEQ = 4" shows that a missing AND or OR is refused.
TEST(DatasetFilter, MalformedTextsAreRefusedQuotingTheText) {
    const char *const malformed[] = {"SEQ = ",      "SEQ == 3",       "(SEQ = 3",    "SEQ = 'abc",
                                     "SEQ 3",       "AND SEQ = 3",    "SEQ = 3 AND", "SEQ = 3 )",
                                     "SEQ = 0003X", "SEQ # 3",        "SEQ LIKE",    "QUADRO IS 3",
                                     "NOT",         "SEQ = 3 SEQ = 4"};
    // Each text gets a new dataset, so one refusal cannot affect the next.
    for (const char *text : malformed) {
        ClientDataSet d;
        fill(d);
        try {
            d.setFilter(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const DataSetError &e) {
            EXPECT_TRUE(e.message().contains(u'"' + QString::fromUtf8(text) + u'"')) << e.what();
        }
    }
}

// The refused filter must leave the previous text and the previous selection, rows 1 and 5, in
// place.
TEST(DatasetFilter, UnknownFieldIsRefusedAndTheOldFilterStays) {
    ClientDataSet d;
    fill(d);
    d.setFilter(QStringLiteral("SEQ = 3"));
    d.setFiltered(true);
    EXPECT_THROW(d.setFilter(QStringLiteral("NAOHA = 1")), DataSetError);
    EXPECT_EQ(d.filter(), u"SEQ = 3"_qs);
    EXPECT_EQ(selectedIds(d), (QList<int>{1, 5}));
}

// With no fields defined, the unknown name cannot be checked yet, so setFilter accepts it. The
// refusal comes from createDataSet once the fields exist.
TEST(DatasetFilter, SetBeforeTheFieldsExistIsCheckedWhenRowsAreRead) {
    ClientDataSet d;
    d.setFilter(QStringLiteral("NAOHA = 1"));
    d.setFiltered(true);
    d.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    EXPECT_THROW(d.createDataSet(), DataSetError);
}

// Setting a filter text selects nothing until setFiltered(true). A text of blanks while filtered
// selects all six rows again.
TEST(DatasetFilter, BlankTextOrFilteredOffSelectsEverything) {
    ClientDataSet d;
    fill(d);
    d.setFilter(QStringLiteral("SEQ = 3"));
    EXPECT_EQ(d.recordCount(), 6); // not filtered yet
    d.setFiltered(true);
    EXPECT_EQ(d.recordCount(), 2);
    d.setFilter(QStringLiteral("   "));
    EXPECT_EQ(d.recordCount(), 6);
}

// The cursor starts on the last row. Turning the filter on moves it to the first passing row, ID
// 3, the first with QUADRO 2, and bof() is true there.
TEST(DatasetFilter, ChangingTheFilterGoesToTheFirstRow) {
    ClientDataSet d;
    fill(d);
    d.last();
    d.setFilter(QStringLiteral("QUADRO = 2"));
    d.setFiltered(true);
    EXPECT_EQ(d.value(QStringLiteral("ID")).toInt(), 3);
    EXPECT_TRUE(d.bof());
}

// In these cases % matches any run of characters, empty included, and _ matches exactly one.
// Matching is case-sensitive and covers the whole text, so "abcd" fails "abc". For example,
// "3.1.90.91.01" matches "_._.__.91%" because each _ takes one digit, the dots match themselves,
// and % takes ".01".
TEST(DatasetLike, Patterns) {
    struct Case {
        const char16_t *text;
        const char16_t *pattern;
        bool match;
    } const cases[] = {
        {u"abc", u"a%", true},
        {u"abc", u"%c", true},
        {u"abc", u"_b_", true},
        {u"abc", u"a_", false},
        {u"", u"%", true},
        {u"", u"_", false},
        {u"aXbXc", u"a%b%c", true},
        {u"ab", u"a%b%c", false},
        {u"abc", u"ABC", false},
        {u"3.1.90.91.01", u"_._.__.91%", true},
        {u"3.1.90.11.01", u"_._.__.91%", false},
        {u"aaa", u"%a%a%a%", true},
        {u"abc", u"abc", true},
        {u"abcd", u"abc", false},
    };
    // Both sides are turned into std::string only for the failure message.
    for (const Case &c : cases)
        EXPECT_EQ(ds::likeMatches(QStringView(c.text), QStringView(c.pattern)), c.match)
            << QString::fromUtf16(c.text).toStdString() << " LIKE "
            << QString::fromUtf16(c.pattern).toStdString();
}

} // namespace

// Deeper than any real filter: refused, not a stack overflow (found by fuzzing). A filter a
// statement writes stays far below the limit.
TEST(DatasetFilter, ADeepNestingIsRefusedAndARealOneIsNot) {
    ClientDataSet d;
    fill(d);
    // Three kinds of depth are tried: 5000 nested parentheses, 5000 stacked NOTs, and a chain of
    // 5000 ANDs. Each must be refused with that message text.
    const QStringList profundos = {
        QString(5000, u'(') + QStringLiteral("SEQ = 3") + QString(5000, u')'),
        QStringLiteral("NOT ").repeated(5000) + QStringLiteral("SEQ = 3"),
        QStringLiteral("SEQ = 3").append(QStringLiteral(" AND SEQ = 3").repeated(5000)),
    };
    for (const QString &texto : profundos) {
        try {
            d.setFilter(texto);
            ADD_FAILURE() << "accepted a filter " << texto.size() << " characters deep";
        } catch (const DataSetError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("aninhada demais"))) << e.what();
        }
    }
    // Fifty parentheses plus a hundred ANDs must still pass, so the limit lies between these and
    // 5000.
    EXPECT_NO_THROW(d.setFilter(QString(50, u'(') + QStringLiteral("SEQ = 3") + QString(50, u')') +
                                QStringLiteral(" AND SEQ = 3").repeated(100)));
}
