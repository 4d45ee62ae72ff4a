// A text field set to the empty text is NULL: one value for every reader of the dataset.
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/data_packet_binary.h"
#include "platform/dataset/data_packet_xml.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

using ds::ClientDataSet;
using ds::FieldType;

const QString ID = QStringLiteral("ID");
const QString FONTE = QStringLiteral("FONTE");
const QString VINCULO = QStringLiteral("VINCULO");

// Rows of a merge of two sources: one leaves the source NULL, the other writes it empty.
//   ID FONTE VINCULO
//   1  NULL  220
//   2  ''    200
//   3  '02'  200
//   4  ''    NULL   (set through setValue, after the append)
void fill(ClientDataSet &d) {
    d.addFieldDef(ID, FieldType::Integer);
    d.addFieldDef(FONTE, FieldType::String, 3);
    d.addFieldDef(VINCULO, FieldType::String, 3);
    d.createDataSet();
    d.appendRecord({1, QVariant(), u"220"_qs});
    d.appendRecord({2, u""_qs, u"200"_qs});
    d.appendRecord({3, u"02"_qs, u"200"_qs});
    d.append();
    d.setValue(ID, 4);
    d.setValue(FONTE, QByteArray());
    d.setValue(VINCULO, QString());
    d.post();
}

QList<int> ids(ClientDataSet &d) {
    QList<int> out;
    for (d.first(); !d.eof(); d.next())
        out.append(d.value(ID).toInt());
    return out;
}

QList<int> blankSources(ClientDataSet &d) {
    QList<int> out;
    for (d.first(); !d.eof(); d.next()) {
        if (d.isNull(FONTE) && !d.value(FONTE).isValid())
            out.append(d.value(ID).toInt());
    }
    return out;
}

TEST(DatasetBlankText, ReadsAsNullWhateverTheWayItWasSet) {
    ClientDataSet d;
    fill(d);
    EXPECT_EQ(blankSources(d), (QList<int>{1, 2, 4}));
    d.first();
    d.edit();
    d.setValue(FONTE, u"01"_qs);
    d.post();
    d.edit();
    d.setValue(FONTE, u""_qs);
    d.post();
    EXPECT_TRUE(d.isNull(FONTE));
    // Blanks are text: they are kept as the engine keeps them.
    d.edit();
    d.setValue(FONTE, u" "_qs);
    d.post();
    EXPECT_EQ(d.value(FONTE), QVariant(u" "_qs));
}

struct BlankFilterCase {
    const char *filter;
    QList<int> ids;
};

class DatasetBlankTextFilter : public ::testing::TestWithParam<BlankFilterCase> {};

TEST_P(DatasetBlankTextFilter, NullAndTheEmptyTextAreOneValue) {
    ClientDataSet d;
    fill(d);
    d.setFilter(QString::fromUtf8(GetParam().filter));
    d.setFiltered(true);
    EXPECT_EQ(ids(d), GetParam().ids) << GetParam().filter;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DatasetBlankTextFilter,
    ::testing::Values(BlankFilterCase{"FONTE = ''", {1, 2, 4}},
                      BlankFilterCase{"FONTE IS NULL", {1, 2, 4}},
                      BlankFilterCase{"'' = FONTE", {1, 2, 4}}, BlankFilterCase{"FONTE <> ''", {3}},
                      BlankFilterCase{"FONTE IS NOT NULL", {3}},
                      BlankFilterCase{"(FONTE = '') AND (VINCULO = '200')", {2}},
                      // Any other comparison with a NULL stays unknown, as before.
                      BlankFilterCase{"FONTE <> '02'", {}},
                      BlankFilterCase{"VINCULO = '2*'", {1, 2, 3}}));

TEST(DatasetBlankText, TakesOnePlaceInAnIndexWithTheNulls) {
    ClientDataSet d;
    fill(d);
    d.setIndexFieldNames(QStringLiteral("FONTE;VINCULO"));
    // The three blank sources first, as one group in link order (the NULL link first), then '02'.
    EXPECT_EQ(ids(d), (QList<int>{4, 2, 1, 3}));
    EXPECT_TRUE(d.locate(QStringLiteral("FONTE;VINCULO"), {QVariant(), u"200"_qs}));
    EXPECT_EQ(d.value(ID).toInt(), 2);
}

TEST(DatasetBlankText, CopiesAndPacketsKeepItNull) {
    ClientDataSet d;
    fill(d);
    ClientDataSet copy;
    copy.copyFrom(d);
    EXPECT_EQ(blankSources(copy), (QList<int>{1, 2, 4}));

    ClientDataSet binary;
    binary.loadFromBinary(d.saveToBinary());
    EXPECT_EQ(blankSources(binary), (QList<int>{1, 2, 4}));
    ClientDataSet xml;
    xml.loadFromXml(d.saveToXml());
    EXPECT_EQ(blankSources(xml), (QList<int>{1, 2, 4}));

    // A packet another program wrote with an empty text reads back as NULL.
    ds::DataPacket foreign{d.fieldDefs(), {{1, u""_qs, u"220"_qs}, {2, QVariant(), u""_qs}}};
    for (const QByteArray &bytes :
         {ds::DataPacketBinary::write(foreign), ds::DataPacketXml::write(foreign)}) {
        ClientDataSet read;
        if (bytes.startsWith("EDSB"))
            read.loadFromBinary(bytes);
        else
            read.loadFromXml(bytes);
        EXPECT_EQ(blankSources(read), (QList<int>{1, 2}));
        read.last();
        EXPECT_TRUE(read.isNull(VINCULO));
    }
}

TEST(DatasetBlankText, ACalculatedTextThatComesOutEmptyIsNull) {
    ClientDataSet d;
    fill(d);
    d.addCalculatedField(QStringLiteral("CHAVE"), FieldType::String, 6,
                         [](const ClientDataSet &ds) { return ds.asString(FONTE); });
    d.setFilter(QStringLiteral("CHAVE IS NULL"));
    d.setFiltered(true);
    EXPECT_EQ(ids(d), (QList<int>{1, 2, 4}));
}

} // namespace
