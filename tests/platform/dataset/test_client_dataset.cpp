// The client dataset: navigation, editing, index order, locate, sums, copies, calculated fields.
#include "platform/dataset/client_dataset.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QHash>
#include <QList>

namespace {

using ds::ClientDataSet;
using ds::DataSetError;
using ds::FieldType;

// Field names shared by the fixtures; lookups by name ignore case, as asString("nome") and
// fieldIndex("valor") show.
const QString ID = QStringLiteral("ID");
const QString VALOR = QStringLiteral("VALOR");

// Collects the ID of every visible row in the current order; it leaves the cursor on the last row
// with eof() true, which WalksForwardAndBackward relies on.
QList<int> ids(ClientDataSet &d) {
    QList<int> out;
    for (d.first(); !d.eof(); d.next())
        out.append(d.value(ID).toInt());
    return out;
}

// ---- navigation and editing --------------------------------------------------------------------

class DatasetRows : public ::testing::Test {
protected:
    // Four columns of different types; addThree fills them so that row 2 has a NULL VALOR and only
    // row 3 has a DATA.
    void SetUp() override {
        d.addFieldDef(ID, FieldType::Integer);
        d.addFieldDef(QStringLiteral("NOME"), FieldType::String, 20);
        d.addFieldDef(VALOR, FieldType::Float);
        d.addFieldDef(QStringLiteral("DATA"), FieldType::Date);
        d.createDataSet();
    }
    void addThree() {
        d.appendRecord({1, u"um"_qs, 1.5});
        d.appendRecord({2, u"dois"_qs, QVariant()});
        d.appendRecord({3, u"três"_qs, 1234.5, QDate(2019, 1, 31)});
    }
    ClientDataSet d{QStringLiteral("cdsTeste")};
};

// With no rows both ends are reached at once: eof() and bof() are true, recNo() is 0, value()
// gives an invalid QVariant and asFloat() turns it into 0.0 instead of throwing.
TEST_F(DatasetRows, EmptyDataSetHasNoCurrentRow) {
    EXPECT_TRUE(d.eof());
    EXPECT_TRUE(d.bof());
    EXPECT_EQ(d.recordCount(), 0);
    EXPECT_EQ(d.recNo(), 0);
    EXPECT_FALSE(d.value(VALOR).isValid());
    EXPECT_EQ(d.asFloat(VALOR), 0.0);
}

// After last(), eof() is already true while row 3 stays current, and prior() clears it; two
// prior() calls from row 2 reach row 1 and then set bof() without moving further.
TEST_F(DatasetRows, WalksForwardAndBackward) {
    addThree();
    EXPECT_EQ(ids(d), (QList<int>{1, 2, 3}));
    EXPECT_EQ(d.value(ID).toInt(), 3); // past the end the last row stays current
    d.first();
    EXPECT_TRUE(d.bof());
    EXPECT_FALSE(d.eof());
    d.next();
    EXPECT_EQ(d.recNo(), 2);
    d.last();
    EXPECT_TRUE(d.eof());
    EXPECT_EQ(d.value(ID).toInt(), 3);
    d.prior();
    EXPECT_FALSE(d.eof());
    EXPECT_EQ(d.value(ID).toInt(), 2);
    d.prior();
    d.prior();
    EXPECT_TRUE(d.bof());
    EXPECT_EQ(d.value(ID).toInt(), 1);
}

// Row 2 exercises the NULL conversions, row 3 the locale texts: a decimal comma, and dates as
// day/month/year.
TEST_F(DatasetRows, ValuesAndTheirTexts) {
    addThree();
    d.first();
    d.next(); // row 2: VALOR is NULL
    EXPECT_FALSE(d.value(VALOR).isValid());
    EXPECT_TRUE(d.isNull(VALOR));
    EXPECT_EQ(d.asFloat(VALOR), 0.0);
    EXPECT_EQ(d.asString(VALOR), QString());
    d.next();
    EXPECT_EQ(d.value(VALOR).toDouble(), 1234.5);
    EXPECT_EQ(d.asString(VALOR), u"1234,5"_qs); // pt-BR, no thousands separator
    EXPECT_EQ(d.asString(QStringLiteral("DATA")), u"31/01/2019"_qs);
    EXPECT_EQ(d.asString(QStringLiteral("nome")), u"três"_qs);
    EXPECT_EQ(d.asInteger(ID), 3);
    // fieldIndex() reports an unknown name as -1, while value() throws for it.
    EXPECT_EQ(d.fieldIndex(QStringLiteral("valor")), 2);
    EXPECT_EQ(d.fieldIndex(QStringLiteral("NAOHA")), -1);
    EXPECT_THROW(d.value(QStringLiteral("NAOHA")), DataSetError);
    d.edit();
    // 0.1 + 0.2 is 0.30000000000000004; at fifteen significant digits that is 0.300000000000000,
    // and with trailing zeros dropped it reads "0,3". The edit is cancelled, so the row keeps
    // 1234.5.
    d.setValue(VALOR, 0.1 + 0.2);
    EXPECT_EQ(d.asString(VALOR), u"0,3"_qs); // fifteen significant digits
    d.cancel();
}

// Strings are parsed into the field's type: "12" to the integer 12, "12,5" with the decimal comma
// to 12.5, an ISO date to a QDate. Non-numeric text, a fractional double for an integer field and
// an unknown field all throw, and the refused calls leave the values already set to be posted.
TEST_F(DatasetRows, SetValueConvertsOrRefuses) {
    d.append();
    d.setValue(ID, u"12"_qs);
    d.setValue(VALOR, u"12,5"_qs); // typed in the locale
    d.setValue(QStringLiteral("DATA"), u"2019-01-31"_qs);
    EXPECT_THROW(d.setValue(ID, u"abc"_qs), DataSetError);
    EXPECT_THROW(d.setValue(ID, 3.5), DataSetError);
    EXPECT_THROW(d.setValue(QStringLiteral("NAOHA"), 1), DataSetError);
    d.post();
    EXPECT_EQ(d.value(ID), QVariant(12));
    EXPECT_EQ(d.value(VALOR).toDouble(), 12.5);
    EXPECT_EQ(d.value(QStringLiteral("DATA")).toDate(), QDate(2019, 1, 31));
}

// Outside append() or edit() both setValue() and post() throw. During an edit value() reads the
// pending buffer and cancel() drops it; cancelling an append adds no row.
TEST_F(DatasetRows, EditingNeedsAppendOrEdit) {
    addThree();
    EXPECT_THROW(d.setValue(VALOR, 1), DataSetError);
    EXPECT_THROW(d.post(), DataSetError);

    d.first();
    d.edit();
    d.setValue(VALOR, 9.0);
    EXPECT_EQ(d.value(VALOR).toDouble(), 9.0); // the row being edited
    d.cancel();
    EXPECT_EQ(d.value(VALOR).toDouble(), 1.5);

    d.append();
    d.setValue(ID, 4);
    d.cancel();
    EXPECT_EQ(d.recordCount(), 3);

    d.edit();
    d.setValue(VALOR, 9.0);
    d.post();
    EXPECT_EQ(d.value(VALOR).toDouble(), 9.0);
}

// Moving the cursor while an appended row is pending posts it instead of discarding it.
TEST_F(DatasetRows, MovingPostsThePendingRow) {
    d.append();
    d.setValue(ID, 7);
    d.first();
    EXPECT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.value(ID).toInt(), 7);
}

// edit() with no current row starts an append, so the posted row is the only one.
TEST_F(DatasetRows, EditOnAnEmptySelectionAppends) {
    d.edit();
    d.setValue(ID, 5);
    d.post();
    EXPECT_EQ(ids(d), QList<int>{5});
}

// With the filter ID <= 2, last() is row 2; changing its ID to 9 hides it, so after post() one row
// is visible and the cursor falls to row 1. An appended row with ID 10 is hidden the same way, and
// the cursor stays on row 1.
TEST_F(DatasetRows, PostingARowTheFilterHidesMovesToAVisibleRow) {
    addThree();
    d.setFilter(QStringLiteral("ID <= 2"));
    d.setFiltered(true);
    d.last();
    d.edit();
    d.setValue(ID, 9);
    d.post();
    EXPECT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.value(ID).toInt(), 1);
    d.append();
    d.setValue(ID, 10);
    d.post();
    EXPECT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.value(ID).toInt(), 1);
}

// close() hides the rows (recordCount() is 0, reads and moves throw) without deleting them, and
// open() shows all three again. Adding a field is refused both while closed and after reopening.
TEST_F(DatasetRows, CloseKeepsTheRowsAndOpenShowsThemAgain) {
    addThree();
    d.close();
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.recordCount(), 0);
    EXPECT_THROW(d.value(ID), DataSetError);
    EXPECT_THROW(d.first(), DataSetError);
    EXPECT_THROW(d.addFieldDef(QStringLiteral("ID"), FieldType::Integer), DataSetError);
    d.open();
    EXPECT_EQ(ids(d), (QList<int>{1, 2, 3}));
    EXPECT_THROW(d.addFieldDef(QStringLiteral("OUTRO"), FieldType::Integer), DataSetError);
}

// emptyDataSet() drops the rows but keeps the fields; appendRecord with fewer values than fields
// leaves the rest NULL.
TEST_F(DatasetRows, EmptyDataSetKeepsTheDefinitions) {
    addThree();
    d.emptyDataSet();
    EXPECT_EQ(d.recordCount(), 0);
    EXPECT_TRUE(d.hasFieldDefs());
    d.appendRecord({8});
    EXPECT_EQ(ids(d), QList<int>{8});
}

// open() and createDataSet() need at least one field. Names are unique regardless of case, so "a"
// clashes with "A", and a name holding ';', the separator of index and locate field lists, is
// refused. open() on a defined table gives an empty open dataset.
TEST(DatasetDefinitions, CheckedWhenAddedAndOpened) {
    ClientDataSet d;
    EXPECT_FALSE(d.hasFieldDefs());
    EXPECT_THROW(d.open(), DataSetError);
    EXPECT_THROW(d.createDataSet(), DataSetError);
    d.addFieldDef(QStringLiteral("A"), FieldType::String, 6);
    EXPECT_THROW(d.addFieldDef(QStringLiteral("a"), FieldType::Integer), DataSetError);
    EXPECT_THROW(d.addFieldDef(QStringLiteral("B;C"), FieldType::Integer), DataSetError);
    d.open(); // a defined table opens empty
    EXPECT_EQ(d.recordCount(), 0);
    EXPECT_EQ(d.fieldDefs().size(), 1);
    EXPECT_EQ(d.fieldDefs()[0].size, 6);
    d.close();
    d.clearFieldDefs();
    EXPECT_FALSE(d.hasFieldDefs());
}

// ---- index
// ---------------------------------------------------------------------------------------

class DatasetIndex : public ::testing::Test {
protected:
    // Seven rows with repeated, NULL and differently cased GRUPO values and repeated or NULL SEQ
    // values, so order, ties and the place of NULL can all be seen.
    void SetUp() override {
        d.addFieldDef(ID, FieldType::Integer);
        d.addFieldDef(QStringLiteral("GRUPO"), FieldType::String, 5);
        d.addFieldDef(QStringLiteral("SEQ"), FieldType::Integer);
        d.createDataSet();
        const QVariant null;
        d.appendRecord({1, u"b"_qs, 2});
        d.appendRecord({2, u"a"_qs, null});
        d.appendRecord({3, u"B"_qs, 1});
        d.appendRecord({4, null, 5});
        d.appendRecord({5, u"a"_qs, 1});
        d.appendRecord({6, u"b"_qs, 2});
        d.appendRecord({7, u"a"_qs, null});
    }
    ClientDataSet d;
};

// Sorting is by code point, so "B" (id 3) comes before every "a"; NULL sorts first in each key (id
// 4 for GRUPO, ids 2 and 7 for SEQ within "a"); ties keep append order (1 before 6). An empty list
// restores append order, and indexFieldNames() returns the text as given.
TEST_F(DatasetIndex, AscendingStableNullsFirstCaseSensitive) {
    d.setIndexFieldNames(QStringLiteral("GRUPO;SEQ"));
    EXPECT_EQ(ids(d), (QList<int>{4, 3, 2, 7, 5, 1, 6}));
    d.setIndexFieldNames(QStringLiteral("seq"));
    EXPECT_EQ(ids(d), (QList<int>{2, 7, 3, 5, 1, 6, 4}));
    EXPECT_EQ(d.indexFieldNames(), u"seq"_qs);
    d.setIndexFieldNames(QString());
    EXPECT_EQ(ids(d), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

// SEQ >= 1 is not true for a NULL SEQ, so ids 2 and 7 drop out; the rest sort by GRUPO with NULL
// first.
TEST_F(DatasetIndex, KeepsTheFilter) {
    d.setFilter(QStringLiteral("SEQ >= 1"));
    d.setFiltered(true);
    d.setIndexFieldNames(QStringLiteral("GRUPO"));
    EXPECT_EQ(ids(d), (QList<int>{4, 3, 5, 1, 6}));
}

// Row 8 ("a", 0) goes after the NULL-SEQ rows of group "a" and before SEQ 1. Changing id 4 from
// NULL to "c" sends it to the end, and the cursor follows it to position 8.
TEST_F(DatasetIndex, NewAndEditedRowsTakeTheirPlace) {
    d.setIndexFieldNames(QStringLiteral("GRUPO;SEQ"));
    d.appendRecord({8, u"a"_qs, 0});
    EXPECT_EQ(ids(d), (QList<int>{4, 3, 2, 7, 8, 5, 1, 6}));
    ASSERT_TRUE(d.locate(ID, {4}));
    d.edit();
    d.setValue(QStringLiteral("GRUPO"), u"c"_qs);
    d.post();
    EXPECT_EQ(d.recNo(), 8);
    EXPECT_EQ(ids(d), (QList<int>{3, 2, 7, 8, 5, 1, 6, 4}));
}

// One unknown name in the list rejects the whole index.
TEST_F(DatasetIndex, UnknownFieldIsRefused) {
    EXPECT_THROW(d.setIndexFieldNames(QStringLiteral("GRUPO;NAOHA")), DataSetError);
}

// ---- locate
// --------------------------------------------------------------------------------------

class DatasetLocate : public ::testing::Test {
protected:
    // Rows 1 and 4 share the key (1, "G1", "T", ""), so locate must pick row 1; row 3 has a NULL
    // GRUPO, and every CONTA but row 2's is the empty text, which the dataset keeps as NULL.
    void SetUp() override {
        d.addFieldDef(QStringLiteral("QUADRO"), FieldType::Integer);
        d.addFieldDef(QStringLiteral("GRUPO"), FieldType::String, 10);
        d.addFieldDef(QStringLiteral("TITULO"), FieldType::String, 10);
        d.addFieldDef(QStringLiteral("CONTA"), FieldType::String, 10);
        d.addFieldDef(VALOR, FieldType::Float);
        d.createDataSet();
        d.appendRecord({1, u"G1"_qs, u"T"_qs, u""_qs, 10.0});
        d.appendRecord({1, u"G1"_qs, u"T"_qs, u"123"_qs, 20.0});
        d.appendRecord({2, QVariant(), u"T"_qs, u""_qs, 30.0});
        d.appendRecord({1, u"G1"_qs, u"T"_qs, u""_qs, 40.0});
    }
    // Returns VALOR of the row locate() lands on, or -1 for not found; every stored VALOR is
    // positive, so -1 cannot be mistaken for a match.
    double found(const QVariantList &values) {
        return d.locate(kFields, values) ? d.value(VALOR).toDouble() : -1;
    }
    const QString kFields = QStringLiteral("QUADRO;GRUPO;TITULO;CONTA");
    ClientDataSet d;
};

// The string "1" matches the integer QUADRO 1, and the field list is trimmed and matched without
// regard to case.
TEST_F(DatasetLocate, FirstMatchInAppendOrderOnSeveralFields) {
    EXPECT_EQ(found({1, u"G1"_qs, u"T"_qs, u""_qs}), 10.0);
    EXPECT_EQ(found({1, u"G1"_qs, u"T"_qs, u"123"_qs}), 20.0);
    EXPECT_EQ(found({u"1"_qs, u"G1"_qs, u"T"_qs, u"123"_qs}), 20.0);
    EXPECT_EQ(
        d.locate(QStringLiteral(" quadro ;grupo;Titulo;CONTA"), {1, u"G1"_qs, u"T"_qs, u""_qs}),
        true);
}

// The empty text and an invalid QVariant both match the NULL GRUPO and the empty CONTA of row 3;
// no row has QUADRO 1 with a NULL GRUPO.
TEST_F(DatasetLocate, EmptyMatchesEmptyAndNullText) {
    EXPECT_EQ(found({2, u""_qs, u"T"_qs, u""_qs}), 30.0);
    EXPECT_EQ(found({2, QVariant(), u"T"_qs, QVariant()}), 30.0);
    EXPECT_EQ(found({1, u""_qs, u"T"_qs, u""_qs}), -1.0);
}

// A failed locate leaves row 2 current; a value that cannot convert to the field's type gives
// false instead of throwing as setValue does.
TEST_F(DatasetLocate, NotFoundLeavesTheCursor) {
    d.first();
    d.next();
    EXPECT_FALSE(d.locate(kFields, {1, u"G1"_qs, u"T"_qs, u"999"_qs}));
    EXPECT_FALSE(d.locate(QStringLiteral("QUADRO"), {u"abc"_qs}));
    EXPECT_EQ(d.value(VALOR).toDouble(), 20.0);
}

// VALOR > 15 hides row 1, so the first visible match is row 4.
TEST_F(DatasetLocate, OnlyAmongRowsThatPassTheFilter) {
    d.setFilter(QStringLiteral("VALOR > 15"));
    d.setFiltered(true);
    EXPECT_EQ(found({1, u"G1"_qs, u"T"_qs, u""_qs}), 40.0);
}

// After row 1's CONTA becomes "777", the old key resolves to row 4 and the new key to row 1;
// appended rows are found, and emptyDataSet() forgets every key.
TEST_F(DatasetLocate, FollowsEditsAndAppends) {
    ASSERT_EQ(found({1, u"G1"_qs, u"T"_qs, u""_qs}), 10.0);
    d.edit();
    d.setValue(QStringLiteral("CONTA"), u"777"_qs);
    d.post();
    EXPECT_EQ(found({1, u"G1"_qs, u"T"_qs, u""_qs}), 40.0);
    EXPECT_EQ(found({1, u"G1"_qs, u"T"_qs, u"777"_qs}), 10.0);
    d.appendRecord({3, u"G9"_qs, u"X"_qs, u""_qs, 50.0});
    EXPECT_EQ(found({3, u"G9"_qs, u"X"_qs, u""_qs}), 50.0);
    d.emptyDataSet();
    EXPECT_EQ(found({3, u"G9"_qs, u"X"_qs, u""_qs}), -1.0);
}

// A value count that differs from the field count, an unknown field and an empty name between
// separators all throw.
TEST_F(DatasetLocate, WrongArgumentsAreRefused) {
    EXPECT_THROW(d.locate(kFields, {1, u"G1"_qs}), DataSetError);
    EXPECT_THROW(d.locate(QStringLiteral("QUADRO;NAOHA"), {1, 2}), DataSetError);
    EXPECT_THROW(d.locate(QStringLiteral("QUADRO;;GRUPO"), {1, 2, 3}), DataSetError);
}

// A statement merges thousands of query rows into its dataset by locating each key; the
// cached key index must agree with a plain count at every step.
TEST(DatasetLocateMerge, ThousandsOfMergesAgreeWithACount) {
    // Keys are (i mod 7, 31i mod 211); 211 is prime and 31 is not a multiple of it, so the pair
    // repeats only every 7 × 211 = 1477 steps, and the 6000 steps make 1477 rows, each counted 4
    // or 5 times (6000 = 4 × 1477 + 92).
    ClientDataSet d;
    d.addFieldDef(QStringLiteral("FONGRUPO"), FieldType::String, 2);
    d.addFieldDef(QStringLiteral("VINGRUPO"), FieldType::String, 3);
    d.addFieldDef(QStringLiteral("N"), FieldType::Integer);
    d.createDataSet();
    QHash<QString, int> expected;
    for (int i = 0; i < 6000; ++i) {
        const QString fon = QString::number(i % 7);
        const QString vin = QString::number((i * 31) % 211);
        // Each step either increments N on the located row or appends a new key, so the key lookup
        // must see both the edits and the appends.
        if (d.locate(QStringLiteral("FONGRUPO;VINGRUPO"), {fon, vin})) {
            d.edit();
            d.setValue(QStringLiteral("N"), d.asInteger(QStringLiteral("N")) + 1);
            d.post();
        } else {
            d.appendRecord({fon, vin, 1});
        }
        ++expected[fon + u'/' + vin];
    }
    EXPECT_EQ(d.recordCount(), expected.size());
    for (d.first(); !d.eof(); d.next()) {
        const QString key =
            d.asString(QStringLiteral("FONGRUPO")) + u'/' + d.asString(QStringLiteral("VINGRUPO"));
        EXPECT_EQ(d.asInteger(QStringLiteral("N")), expected.value(key)) << key.toStdString();
    }
}

// ---- sum and copy
// --------------------------------------------------------------------------------

TEST_F(DatasetLocate, SumOverTheFilterCountsNullAsZero) {
    // The added row has QUADRO 1 and a NULL VALOR. Unfiltered the sum is 10 + 20 + 30 + 40 = 100;
    // QUADRO = 1 keeps rows 1, 2, 4 and the new one, 10 + 20 + 40 + 0 = 70, and summing QUADRO
    // over those four rows gives 4.
    d.appendRecord({1, u"G2"_qs, u"T"_qs, u""_qs, QVariant()});
    EXPECT_EQ(d.sum(VALOR), 100.0);
    d.setFilter(QStringLiteral("QUADRO = 1"));
    d.setFiltered(true);
    EXPECT_EQ(d.sum(VALOR), 70.0);
    EXPECT_EQ(d.sum(QStringLiteral("QUADRO")), 4.0);
    // Changing the filter text while filtering is on applies at once; no row matches, so the sum
    // is 0. A text field cannot be summed.
    d.setFilter(QStringLiteral("QUADRO = 9"));
    EXPECT_EQ(d.sum(VALOR), 0.0);
    EXPECT_THROW(d.sum(QStringLiteral("GRUPO")), DataSetError);
}

// The source's filter QUADRO = 2 does not limit what is copied, while the copy's own VALOR >= 20,
// set before copyFrom, stays in force and leaves 20, 30 and 40 visible.
TEST_F(DatasetLocate, CopyTakesEveryRowButNotTheFilter) {
    d.setFilter(QStringLiteral("QUADRO = 2"));
    d.setFiltered(true);
    ClientDataSet copy;
    copy.setFilter(QStringLiteral("VALOR >= 20"));
    copy.setFiltered(true);
    copy.copyFrom(d);
    EXPECT_TRUE(copy.isOpen());
    EXPECT_EQ(copy.fieldDefs().size(), 5);
    EXPECT_EQ(copy.recordCount(), 3); // its own filter
    copy.setFiltered(false);
    QList<double> values;
    for (copy.first(); !copy.eof(); copy.next())
        values.append(copy.asFloat(VALOR));
    EXPECT_EQ(values, (QList<double>{10, 20, 30, 40}));
    // The copied rows are separate: editing the copy leaves the source sum at 100.
    copy.first();
    copy.edit();
    copy.setValue(VALOR, 99.0);
    copy.post();
    d.setFiltered(false);
    EXPECT_EQ(d.sum(VALOR), 100.0); // the source is untouched
}

// ---- calculated fields
// ---------------------------------------------------------------------------

TEST_F(DatasetLocate, CalculatedFieldIsReadFilteredSummedAndNotSaved) {
    // DOBRO is placed after the five stored fields, so its index is 5. Its values 20, 40, 60 and
    // 80 sum to 200; DOBRO > 50 keeps the rows with VALOR 30 and 40, so 70; indexed by DOBRO, the
    // last row has the largest VALOR, 40.
    d.addCalculatedField(QStringLiteral("DOBRO"), FieldType::Float, 0,
                         [](const ClientDataSet &ds) { return ds.asFloat(VALOR) * 2; });
    d.first();
    EXPECT_EQ(d.value(QStringLiteral("dobro")).toDouble(), 20.0);
    EXPECT_EQ(d.fieldIndex(QStringLiteral("DOBRO")), 5);
    EXPECT_EQ(d.sum(QStringLiteral("DOBRO")), 200.0);
    d.setFilter(QStringLiteral("DOBRO > 50"));
    d.setFiltered(true);
    EXPECT_EQ(d.sum(VALOR), 70.0);
    d.setFiltered(false);
    d.setIndexFieldNames(QStringLiteral("DOBRO"));
    d.last();
    EXPECT_EQ(d.value(VALOR).toDouble(), 40.0);
    d.edit();
    // A calculated field cannot be set, and it is left out of both the XML and the binary packet.
    EXPECT_THROW(d.setValue(QStringLiteral("DOBRO"), 1), DataSetError);
    d.cancel();
    EXPECT_FALSE(d.saveToXml().contains("DOBRO"));
    ClientDataSet loaded;
    loaded.loadFromBinary(d.saveToBinary());
    EXPECT_EQ(loaded.fieldIndex(QStringLiteral("DOBRO")), -1);
}

// A calculated field whose function reads itself would recurse without end; the dataset reports
// this as a DataSetError.
TEST_F(DatasetLocate, CalculatedFieldReadingItselfIsAnErrorNotACrash) {
    d.addCalculatedField(QStringLiteral("LOOP"), FieldType::Integer, 0,
                         [](const ClientDataSet &ds) { return ds.value(QStringLiteral("LOOP")); });
    d.first();
    EXPECT_THROW(d.value(QStringLiteral("LOOP")), DataSetError);
}

} // namespace
