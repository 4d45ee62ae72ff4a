// The XML data packet, plain variant: what other tools write is read; what we write is ASCII.
#include "platform/dataset/client_dataset.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

namespace {

using ds::ClientDataSet;
using ds::DataSetError;
using ds::FieldType;

// As the host's other modules store the signature document, with a few more types.
const char kForeignPacket[] =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"COD_EMPRESA\" fieldtype=\"string\" WIDTH=\"6\"/>"
    "<FIELD attrname=\"FAZ_ESQUERDA\" fieldtype=\"boolean\"/>"
    "<FIELD attrname=\"NOME_ESQUERDA\" fieldtype=\"string\" WIDTH=\"200\"/>"
    "<FIELD attrname=\"TIPO_ESQUERDA\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"VALOR\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
    "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
    "<FIELD attrname=\"MOMENTO\" fieldtype=\"dateTime\"/>"
    "<FIELD attrname=\"FOTO\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
    "<FIELD attrname=\"CPF_ESQUERDA\" fieldtype=\"string\" required=\"true\" WIDTH=\"20\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>\r\n"
    "<ROW RowState=\"4\" COD_EMPRESA=\"0\" FAZ_ESQUERDA=\"TRUE\" "
    "NOME_ESQUERDA=\"Jos&#233; da Silva&#013;&#010;Prefeito\" TIPO_ESQUERDA=\"2\" "
    "VALOR=\"1234.56\" DATA=\"20190131\" MOMENTO=\"20190131T10:20:30000\" FOTO=\"00FF10\" "
    "CPF_ESQUERDA=\"123.456.789-00\"/>\r\n"
    "<ROW RowState=\"4\" COD_EMPRESA=\"7\" FAZ_ESQUERDA=\"FALSE\" "
    "NOME_ESQUERDA=\"A &amp; B &lt;C&gt; &quot;D&quot; &apos;E&apos;\" TIPO_ESQUERDA=\"0\" "
    "CPF_ESQUERDA=\"\"/>\r\n"
    "</ROWDATA></DATAPACKET>";

// The type names map as follows: string to String with WIDTH as its size, boolean to Boolean, i4
// to Integer, r8 to Float even with SUBTYPE Money, dateTime to DateTime, and bin.hex to Blob.
// RowState is not read as a field, and required is accepted.
TEST(DatasetXmlPacket, ReadsWhatAnotherToolWrote) {
    ClientDataSet d;
    d.loadFromXml(QByteArray(kForeignPacket));
    ASSERT_EQ(d.fieldDefs().size(), 9);
    EXPECT_EQ(d.fieldDefs()[0].type, FieldType::String);
    EXPECT_EQ(d.fieldDefs()[0].size, 6);
    EXPECT_EQ(d.fieldDefs()[1].type, FieldType::Boolean);
    EXPECT_EQ(d.fieldDefs()[3].type, FieldType::Integer);
    EXPECT_EQ(d.fieldDefs()[4].type, FieldType::Float);
    EXPECT_EQ(d.fieldDefs()[6].type, FieldType::DateTime);
    EXPECT_EQ(d.fieldDefs()[7].type, FieldType::Blob);
    ASSERT_EQ(d.recordCount(), 2);

    d.first();
    EXPECT_EQ(d.asString(QStringLiteral("COD_EMPRESA")), u"0"_qs);
    EXPECT_EQ(d.value(QStringLiteral("FAZ_ESQUERDA")), QVariant(true));
    // Character references are decoded inside attribute values, so &#013;&#010; comes back as CR
    // LF and &#233; as one accented letter.
    EXPECT_EQ(d.asString(QStringLiteral("NOME_ESQUERDA")), u"José da Silva\r\nPrefeito"_qs);
    EXPECT_EQ(d.value(QStringLiteral("TIPO_ESQUERDA")), QVariant(2));
    EXPECT_EQ(d.value(QStringLiteral("VALOR")).toDouble(), 1234.56);
    // date values are yyyymmdd: "20190131" gives 31 January 2019.
    EXPECT_EQ(d.value(QStringLiteral("DATA")).toDate(), QDate(2019, 1, 31));
    // "20190131T10:20:30000" is the date, T, then hours and minutes, then the seconds 30 followed
    // by three millisecond digits, 000, giving 10:20:30.
    const QDateTime momento = d.value(QStringLiteral("MOMENTO")).toDateTime();
    EXPECT_EQ(momento.date(), QDate(2019, 1, 31));
    EXPECT_EQ(momento.time(), QTime(10, 20, 30));
    // bin.hex holds two hex digits per byte: "00FF10" gives the bytes 0x00, 0xFF and 0x10. The
    // explicit length 3 keeps the leading zero byte in the expected value.
    EXPECT_EQ(d.value(QStringLiteral("FOTO")).toByteArray(), QByteArray("\x00\xFF\x10", 3));

    d.next();
    EXPECT_EQ(d.value(QStringLiteral("FAZ_ESQUERDA")), QVariant(false));
    EXPECT_EQ(d.asString(QStringLiteral("NOME_ESQUERDA")), u"A & B <C> \"D\" 'E'"_qs);
    // The second ROW has no VALOR, DATA, MOMENTO or FOTO attribute, and each absent attribute
    // reads as null.
    EXPECT_TRUE(d.isNull(QStringLiteral("VALOR"))); // missing attribute
    EXPECT_TRUE(d.isNull(QStringLiteral("DATA")));
    EXPECT_TRUE(d.isNull(QStringLiteral("MOMENTO")));
    EXPECT_TRUE(d.isNull(QStringLiteral("FOTO")));
    // CPF_ESQUERDA is present but empty and still reads as null; asString then gives a null
    // QString.
    EXPECT_TRUE(d.isNull(QStringLiteral("CPF_ESQUERDA"))); // present and empty: a blank text
    EXPECT_EQ(d.asString(QStringLiteral("CPF_ESQUERDA")), QString());

    // Loaded rows can be filtered like any others. COD_EMPRESA is a string field, so '7' compares
    // as text, and the leading blank is ignored.
    d.setFilter(QStringLiteral(" COD_EMPRESA = '7'"));
    d.setFiltered(true);
    EXPECT_EQ(d.recordCount(), 1);
    EXPECT_FALSE(d.asBoolean(QStringLiteral("FAZ_ESQUERDA")));
}

// The same one-field document as a careless writer may have stored it.
TEST(DatasetXmlPacket, LenientWithDeclarationAndEncoding) {
    const QByteArray body = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                            "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"50\"/>"
                            "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOME=\"@\"/>"
                            "</ROWDATA></DATAPACKET>";
    // The UTF-8 bytes of expected.
    const QByteArray utf8 = "Jos\xC3\xA9 \xE2\x80\x9C"
                            "aspas\xE2\x80\x9D \xE2\x82\xAC";
    // The windows-1252 bytes of the same text, one byte per character.
    const QByteArray win1252 = "Jos\xE9 \x93"
                               "aspas\x94 \x80";
    const QString expected = u"José “aspas” €"_qs;
    // Every case must decode to expected: UTF-8 with or without a declaration or byte-order mark,
    // windows-1252 declared, windows-1252 mislabelled as UTF-8 or undeclared, and plain character
    // references.
    struct Case {
        const char *label;
        QByteArray prolog;
        QByteArray text;
    } const cases[] = {
        {"no declaration, UTF-8", "", utf8},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", utf8},
        {"byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>", utf8},
        {"WIN1252 declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", win1252},
        {"WIN1252 claimed UTF-8", "<?xml version=\"1.0\" encoding='UTF-8' standalone=\"yes\"?>",
         win1252},
        {"WIN1252 without declaration", "\r\n  ", win1252},
        {"references", "<?xml version=\"1.0\" standalone=\"yes\"?>  ",
         "Jos&#233; &#8220;aspas&#8221; &#8364;"},
    };
    for (const Case &c : cases) {
        QByteArray doc = c.prolog + body;
        doc.replace("@", c.text);
        ClientDataSet d;
        // Catching here turns an exception into a labelled failure, so the remaining cases still
        // run.
        try {
            d.loadFromXml(doc);
            EXPECT_EQ(d.asString(QStringLiteral("NOME")), expected) << c.label;
        } catch (const DataSetError &e) {
            ADD_FAILURE() << c.label << ": " << e.what();
        }
    }
}

TEST(DatasetXmlPacket, WritesPureAsciiWithTheExpectedMarkupAndReadsItBack) {
    ClientDataSet d;
    d.addFieldDef(QStringLiteral("COD_EMPRESA"), FieldType::String, 6);
    d.addFieldDef(QStringLiteral("FAZ_ESQUERDA"), FieldType::Boolean);
    d.addFieldDef(QStringLiteral("NOME"), FieldType::String, 200);
    d.addFieldDef(QStringLiteral("TIPO"), FieldType::Integer);
    d.addFieldDef(QStringLiteral("VALOR"), FieldType::Float);
    d.addFieldDef(QStringLiteral("DATA"), FieldType::Date);
    d.addFieldDef(QStringLiteral("MOMENTO"), FieldType::DateTime);
    d.addFieldDef(QStringLiteral("FOTO"), FieldType::Blob);
    d.createDataSet();
    // The name holds a character beyond the 16-bit range, CR LF, and all five characters that
    // markup escapes, so every escaping rule in the expected text below is exercised.
    const QString nome = u"José € 𝄞\r\nA&B <x> \"q\" 'a'"_qs;
    d.appendRecord({u"7"_qs, true, nome, 3, 1234.5, QDate(2019, 1, 31),
                    QDateTime(QDate(2019, 1, 31), QTime(10, 20, 30)), QByteArray("\x00\xAB", 2)});
    // Only two values are given, so the other six fields are null. The expected text shows that
    // null fields are left out of the ROW entirely.
    d.appendRecord({u"0"_qs, false});

    const QByteArray xml = d.saveToXml();
    // Every byte must be below 0x80. Non-ASCII text can then travel only as character references.
    for (const char c : xml)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << xml.constData();
    // Notes on the expected text: WIDTH appears only on string fields and SUBTYPE only on the
    // blob, there is no RowState, a float is written without trailing zeros, booleans are TRUE or
    // FALSE, and no line breaks separate the rows. The supplementary character is a single
    // reference, &#119070;, and CR and LF use three digits.
    const QByteArray expected =
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>"
        "<FIELDS><FIELD attrname=\"COD_EMPRESA\" fieldtype=\"string\" WIDTH=\"6\"/>"
        "<FIELD attrname=\"FAZ_ESQUERDA\" fieldtype=\"boolean\"/>"
        "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"200\"/>"
        "<FIELD attrname=\"TIPO\" fieldtype=\"i4\"/>"
        "<FIELD attrname=\"VALOR\" fieldtype=\"r8\"/>"
        "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
        "<FIELD attrname=\"MOMENTO\" fieldtype=\"dateTime\"/>"
        "<FIELD attrname=\"FOTO\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW COD_EMPRESA=\"7\" FAZ_ESQUERDA=\"TRUE\" NOME=\"Jos&#233; &#8364; &#119070;&#013;"
        "&#010;A&amp;B &lt;x&gt; &quot;q&quot; &apos;a&apos;\" TIPO=\"3\" VALOR=\"1234.5\" "
        "DATA=\"20190131\" MOMENTO=\"20190131T10:20:30000\" FOTO=\"00AB\"/>"
        "<ROW COD_EMPRESA=\"0\" FAZ_ESQUERDA=\"FALSE\"/>"
        "</ROWDATA></DATAPACKET>";
    EXPECT_EQ(xml, expected);

    ClientDataSet back;
    // Reading back must restore the name exactly, CR LF and the supplementary character included.
    back.loadFromXml(xml);
    back.first();
    EXPECT_EQ(back.asString(QStringLiteral("NOME")), nome);
    EXPECT_EQ(back.value(QStringLiteral("FOTO")).toByteArray(), QByteArray("\x00\xAB", 2));
    EXPECT_EQ(back.value(QStringLiteral("VALOR")).toDouble(), 1234.5);
    back.next();
    EXPECT_TRUE(back.isNull(QStringLiteral("NOME")));
    EXPECT_EQ(back.value(QStringLiteral("FAZ_ESQUERDA")), QVariant(false));
}

// A dataset with no rows writes an empty ROWDATA pair, and reading that back gives zero rows but
// keeps the one field.
TEST(DatasetXmlPacket, EmptyDataSetWritesEmptyRowData) {
    ClientDataSet d;
    d.addFieldDef(QStringLiteral("A"), FieldType::Integer);
    d.createDataSet();
    EXPECT_TRUE(d.saveToXml().endsWith("<ROWDATA></ROWDATA></DATAPACKET>"));
    ClientDataSet back;
    back.loadFromXml(d.saveToXml());
    EXPECT_EQ(back.recordCount(), 0);
    EXPECT_EQ(back.fieldDefs().size(), 1);
}

// Without a size, WIDTH comes from the longest value in characters: "abcdéf" counts é once, giving
// 6.
TEST(DatasetXmlPacket, StringWithoutSizeIsWrittenWithItsLongestValue) {
    ClientDataSet d;
    d.addFieldDef(QStringLiteral("S"), FieldType::String);
    d.createDataSet();
    d.appendRecord({u"abc"_qs});
    d.appendRecord({u"abcdéf"_qs});
    EXPECT_TRUE(d.saveToXml().contains("<FIELD attrname=\"S\" fieldtype=\"string\" WIDTH=\"6\"/>"));
}

// A name that is not ASCII cannot be written as an attribute name, so saveToXml throws instead of
// writing it.
TEST(DatasetXmlPacket, NameThatCannotBeAnAttributeIsRefused) {
    ClientDataSet d;
    d.addFieldDef(QStringLiteral("AÇÃO"), FieldType::Integer);
    d.createDataSet();
    EXPECT_THROW(d.saveToXml(), DataSetError);
}

// A field whose name no ROW attribute can have holds nothing: it is left out, and the
// document can be saved again (found by fuzzing).
TEST(DatasetXmlPacket, AFieldNoRowCanCarryIsLeftOut) {
    // The two fields whose names are not plain ASCII attribute names are dropped on load, so only
    // A remains.
    ClientDataSet d;
    d.loadFromXml("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
                  "<FIELD attrname=\"B{C\" fieldtype=\"i4\"/>"
                  "<FIELD attrname=\"T\xC3\xAEPO\" fieldtype=\"i4\"/></FIELDS></METADATA>"
                  "<ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>");
    ASSERT_EQ(d.fieldDefs().size(), 1);
    EXPECT_EQ(d.fieldDefs()[0].name, QStringLiteral("A"));
    EXPECT_EQ(d.recordCount(), 1);
    EXPECT_NO_THROW(d.saveToXml());
}

// Every document here must be refused. The problems are, in order: empty input, text that is not
// XML, unclosed ROWDATA, the wrong root element, "abc" for an i4, an unknown fieldtype, a FIELD
// without attrname, ROWDATA before METADATA, no fields at all, a 0x01 control byte in a value, and
// a misspelt FIELD that leaves the row with no field.
TEST(DatasetXmlPacket, MalformedDocumentsAreRefused) {
    const QByteArray fields = "<METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
                              "</FIELDS></METADATA>";
    const QByteArray bad[] = {
        "",
        "not xml at all",
        "<DATAPACKET Version=\"2.0\">" + fields + "<ROWDATA><ROW A=\"1\"/>",
        "<OTHER>" + fields + "</OTHER>",
        "<DATAPACKET>" + fields + "<ROWDATA><ROW A=\"abc\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"nested\"/></FIELDS>"
        "</METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA>"
        "</DATAPACKET>",
        "<DATAPACKET><ROWDATA><ROW A=\"1\"/></ROWDATA>" + fields + "</DATAPACKET>",
        "<DATAPACKET><ROWDATA/></DATAPACKET>",
        "<DATAPACKET>" + fields + "<ROWDATA><ROW A=\"1\x01\"/></ROWDATA></DATAPACKET>",
        // Rows without a field to hold them (found by fuzzing: the binary form refused them
        // when the packet was saved and read again).
        "<DATAPACKET><METADATA><FIELDS><FAELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS>"
        "</METADATA><ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>",
    };
    for (const QByteArray &doc : bad) {
        ClientDataSet d;
        EXPECT_THROW(d.loadFromXml(doc), DataSetError) << doc.constData();
    }
}

} // namespace
