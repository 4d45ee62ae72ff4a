// The binary data packet: every type round-trips exactly; damaged packets are refused.
#include "platform/dataset/client_dataset.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

using ds::ClientDataSet;
using ds::DataSetError;
using ds::FieldType;

// Returns the raw IEEE-754 bit pattern of a double so float checks are exact: a NaN equals a NaN
// with the same bits, and -0.0 differs from 0.0, where operator== would get both cases wrong.
quint64 bitsOf(double d) {
    quint64 b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Declares one field of each of the seven field types, in the order the SetUp rows give their
// values, then creates the dataset so rows can be appended; EmptyStructureRoundTrips counts on
// exactly these seven.
void defineEveryType(ClientDataSet &d) {
    d.addFieldDef(QStringLiteral("I"), FieldType::Integer);
    d.addFieldDef(QStringLiteral("F"), FieldType::Float);
    d.addFieldDef(QStringLiteral("S"), FieldType::String, 30);
    d.addFieldDef(QStringLiteral("B"), FieldType::Boolean);
    d.addFieldDef(QStringLiteral("D"), FieldType::Date);
    d.addFieldDef(QStringLiteral("DT"), FieldType::DateTime);
    d.addFieldDef(QStringLiteral("BL"), FieldType::Blob);
    d.createDataSet();
}

class DatasetBinaryPacket : public ::testing::Test {
protected:
    void SetUp() override {
        defineEveryType(d);
        // Row 1 pushes the edges: the largest int, 0.1 (not exact in binary), a text with an
        // accented letter and a character outside the Basic Multilingual Plane, a time with
        // milliseconds, and a blob with an embedded zero byte.
        d.appendRecord({std::numeric_limits<int>::max(), 0.1, u"Educação ✓ 𝄞"_qs, true,
                        QDate(2019, 1, 31), QDateTime(QDate(2019, 1, 31), QTime(10, 20, 30, 456)),
                        QByteArray("\x00\x01\xFF", 3)});
        // Row 2 has the smallest int, negative zero, the empty text, a date in year 1 and a
        // non-null but empty blob; the empty text comes back NULL while the empty blob stays an
        // empty value.
        d.appendRecord({std::numeric_limits<int>::min(), -0.0, u""_qs, false, QDate(1, 1, 1),
                        QDateTime(QDate(1899, 12, 30), QTime(0, 0)), QByteArray("")});
        d.appendRecord({}); // every value NULL
        d.appendRecord({0, std::numeric_limits<double>::denorm_min()});
        d.appendRecord({0, std::numeric_limits<double>::max()});
        d.appendRecord({0, std::numeric_limits<double>::quiet_NaN()});
    }
    ClientDataSet d{QStringLiteral("cdsOrigem")};
};

// Compares the definitions field by field, then walks both datasets in step; the row loop tests
// only a.eof(), which is enough because the record counts were asserted equal first.
void expectSameRows(ClientDataSet &a, ClientDataSet &b) {
    ASSERT_EQ(a.fieldDefs().size(), b.fieldDefs().size());
    for (qsizetype i = 0; i < a.fieldDefs().size(); ++i) {
        EXPECT_EQ(a.fieldDefs()[i].name, b.fieldDefs()[i].name);
        EXPECT_EQ(a.fieldDefs()[i].type, b.fieldDefs()[i].type);
        EXPECT_EQ(a.fieldDefs()[i].size, b.fieldDefs()[i].size);
    }
    ASSERT_EQ(a.recordCount(), b.recordCount());
    for (a.first(), b.first(); !a.eof(); a.next(), b.next()) {
        for (const auto &f : a.fieldDefs()) {
            const QVariant x = a.value(f.name), y = b.value(f.name);
            // NULL must round-trip as NULL: an invalid QVariant on one side and a value on the
            // other fails here, before any typed comparison.
            ASSERT_EQ(x.isValid(), y.isValid()) << f.name.toStdString() << " row " << a.recNo();
            if (!x.isValid())
                continue;
            // Floats are compared by bits, so a NaN read back as NaN passes and a -0.0 read back
            // as 0.0 fails; date-times are reduced to one count, Julian day × 86400000 plus
            // milliseconds of the day, so 10:20:30.456 must come back to the millisecond.
            if (f.type == FieldType::Float)
                EXPECT_EQ(bitsOf(x.toDouble()), bitsOf(y.toDouble())) << "row " << a.recNo();
            else if (f.type == FieldType::DateTime)
                EXPECT_EQ(x.toDateTime().date().toJulianDay() * 86400000LL +
                              x.toDateTime().time().msecsSinceStartOfDay(),
                          y.toDateTime().date().toJulianDay() * 86400000LL +
                              y.toDateTime().time().msecsSinceStartOfDay());
            else
                EXPECT_EQ(x, y) << f.name.toStdString() << " row " << a.recNo();
        }
    }
}

TEST_F(DatasetBinaryPacket, EveryTypeRoundTripsExactly) {
    // The packet opens with the four-byte magic "EDSB"; the blank-text tests use the same prefix
    // to tell a binary packet from an XML one.
    const QByteArray bytes = d.saveToBinary();
    EXPECT_TRUE(bytes.startsWith("EDSB"));
    ClientDataSet back;
    back.loadFromBinary(bytes);
    EXPECT_TRUE(back.isOpen());
    expectSameRows(d, back);
    // first() then next() lands on row 2, whose text was empty and whose blob was empty but not
    // NULL.
    back.first();
    back.next();
    EXPECT_TRUE(back.isNull(QStringLiteral("S"))); // a blank text is NULL
    EXPECT_EQ(back.value(QStringLiteral("BL")), QVariant(QByteArray("")));
    // Row 3 was appended with no values, so both its text and its blob read as NULL.
    back.next();
    EXPECT_TRUE(back.isNull(QStringLiteral("S")));
    EXPECT_TRUE(back.isNull(QStringLiteral("BL")));
}

// A text that starts with U+FEFF keeps it (found by fuzzing: it came back without it).
TEST_F(DatasetBinaryPacket, ALeadingByteOrderMarkIsPartOfTheText) {
    ClientDataSet t;
    t.addFieldDef(QStringLiteral("S"), FieldType::String, 10);
    t.createDataSet();
    t.appendRecord({QStringLiteral("\uFEFFabc")});
    ClientDataSet back;
    back.loadFromBinary(t.saveToBinary());
    back.first();
    EXPECT_EQ(back.value(QStringLiteral("S")).toString(), QStringLiteral("\uFEFFabc"));
}

// A dataset with fields but no rows must still write and read back its seven definitions.
TEST_F(DatasetBinaryPacket, EmptyStructureRoundTrips) {
    ClientDataSet empty;
    defineEveryType(empty);
    ClientDataSet back;
    back.loadFromBinary(empty.saveToBinary());
    EXPECT_EQ(back.fieldDefs().size(), 7);
    EXPECT_EQ(back.recordCount(), 0);
}

// Each prefix from zero bytes up to one short of the whole packet must throw, and after every
// failed load the target still has its single field X and the row holding 42, so a refused packet
// leaves the dataset as it was.
TEST_F(DatasetBinaryPacket, EveryTruncationIsRefusedAndTheDataSetIsKept) {
    const QByteArray bytes = d.saveToBinary();
    ClientDataSet target;
    target.addFieldDef(QStringLiteral("X"), FieldType::Integer);
    target.createDataSet();
    target.appendRecord({42});
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(target.loadFromBinary(bytes.left(n)), DataSetError) << n << " bytes";
    EXPECT_EQ(target.fieldDefs().size(), 1);
    EXPECT_EQ(target.value(QStringLiteral("X")).toInt(), 42);
}

// Each byte in turn is XORed with 0x5A, which flips four of its bits; every such single-byte
// change, whether in the header, the payload or the trailing checksum, must be refused.
TEST_F(DatasetBinaryPacket, EveryDamagedByteIsRefused) {
    const QByteArray bytes = d.saveToBinary();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        QByteArray damaged = bytes;
        damaged[i] = char(damaged[i] ^ 0x5A);
        ClientDataSet target;
        EXPECT_THROW(target.loadFromBinary(damaged), DataSetError) << "byte " << i;
    }
}

// Packets whose checksum is right but whose counts are absurd, as a buggy writer could produce.
class DatasetCraftedPacket : public ::testing::Test {
protected:
    // Bitwise reflected CRC-32: start from all ones, shift each input bit out through the
    // polynomial, invert at the end. Rebuilding the checksum lets a crafted packet pass that
    // check, so only its contents are wrong.
    static quint32 crc32(const QByteArray &bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char ch : bytes) {
            crc ^= static_cast<unsigned char>(ch);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
        }
        return ~crc;
    }
    // Appends v in little-endian byte order, the order packet() and the payload builders use for
    // every integer.
    template <typename T> static void put(QByteArray &out, T v) {
        const T le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char *>(&le), sizeof le);
    }
    // Wraps a payload as a whole packet: magic "EDSB", a 16-bit version (1 unless a test asks
    // otherwise), a 16-bit zero, the 32-bit payload length, the payload, then a CRC-32 of every
    // byte before it.
    static QByteArray packet(const QByteArray &payload, quint16 version = 1) {
        QByteArray out("EDSB");
        put<quint16>(out, version);
        put<quint16>(out, 0);
        put<quint32>(out, quint32(payload.size()));
        out += payload;
        put<quint32>(out, crc32(out));
        return out;
    }
    // Payload prefix declaring one field: count 1, name length 1, name "A", type code 1, size 0;
    // WellFormedOneIsRead shows code 1 reads as an integer. Callers append the row count and the
    // rows.
    static QByteArray oneIntegerField() {
        QByteArray p;
        put<quint32>(p, 1);
        put<quint16>(p, 1);
        p += 'A';
        put<quint8>(p, 1);
        put<quint32>(p, 0);
        return p;
    }
    // Returns the DataSetError message, or "accepted" when the load succeeds; any other exception
    // type escapes and fails the test.
    static std::string errorOf(const QByteArray &bytes) {
        try {
            ClientDataSet d;
            d.loadFromBinary(bytes);
        } catch (const DataSetError &e) {
            return e.what();
        }
        return "accepted";
    }
};

// One row: presence mark 1, then the 32-bit value -7, which must read back exactly.
TEST_F(DatasetCraftedPacket, WellFormedOneIsRead) {
    QByteArray p = oneIntegerField();
    put<quint32>(p, 1);
    put<quint8>(p, 1);
    put<qint32>(p, -7);
    ClientDataSet d;
    d.loadFromBinary(packet(p));
    EXPECT_EQ(d.value(QStringLiteral("A")).toInt(), -7);
}

// Each packet has a correct checksum but a count no payload this size could hold: 2^32 − 1 rows of
// one integer, the same for rows with no fields, 2^32 − 1 fields, and a text of about two billion
// bytes; each must end in a DataSetError.
TEST_F(DatasetCraftedPacket, AbsurdCountsAreRefusedWithoutAllocating) {
    QByteArray rows = oneIntegerField();
    put<quint32>(rows, 0xFFFFFFFFu);
    EXPECT_NE(errorOf(packet(rows)), "accepted");

    QByteArray noFields;
    put<quint32>(noFields, 0);
    put<quint32>(noFields, 0xFFFFFFFFu);
    EXPECT_NE(errorOf(packet(noFields)), "accepted");

    QByteArray fields;
    put<quint32>(fields, 0xFFFFFFFFu);
    EXPECT_NE(errorOf(packet(fields)), "accepted");

    QByteArray text;
    put<quint32>(text, 1);
    put<quint16>(text, 1);
    text += 'S';
    put<quint8>(text, 3);
    put<quint32>(text, 10);
    put<quint32>(text, 1);
    put<quint8>(text, 1);
    put<quint32>(text, 0x7FFFFFFFu); // text length far past the end
    EXPECT_NE(errorOf(packet(text)), "accepted");
}

// A presence mark of 2, an unknown type code and an unsupported header version are each refused
// even though the checksum is right.
TEST_F(DatasetCraftedPacket, BadMarksAndVersionsAreRefused) {
    QByteArray flag = oneIntegerField();
    put<quint32>(flag, 1);
    put<quint8>(flag, 2); // neither NULL nor present
    put<qint32>(flag, 1);
    EXPECT_NE(errorOf(packet(flag)), "accepted");

    QByteArray type = oneIntegerField();
    // Offset 7 is the type byte: 4 bytes of field count, 2 of name length and 1 of name come
    // before it.
    type[4 + 2 + 1] = 9; // unknown type code
    put<quint32>(type, 0);
    EXPECT_NE(errorOf(packet(type)), "accepted");

    QByteArray ok = oneIntegerField();
    put<quint32>(ok, 0);
    // Version 2 in the header must be refused with a message that names the version.
    EXPECT_NE(errorOf(packet(ok, 2)).find("2"), std::string::npos);
}

// saveToFile and loadFromFile must round-trip the same rows; a missing file, a file holding only
// five bytes of text and a path under a directory that does not exist must all throw.
TEST_F(DatasetBinaryPacket, FilesRoundTripAndBadFilesAreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("QUELVARQ5B.XML"));
    d.saveToFile(path);
    ClientDataSet back;
    back.loadFromFile(path);
    expectSameRows(d, back);

    EXPECT_THROW(back.loadFromFile(dir.filePath(QStringLiteral("nao-existe"))), DataSetError);
    QFile junk(dir.filePath(QStringLiteral("lixo")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("hello");
    junk.close();
    EXPECT_THROW(back.loadFromFile(junk.fileName()), DataSetError);
    EXPECT_THROW(d.saveToFile(dir.filePath(QStringLiteral("nao/existe/arquivo"))), DataSetError);

    // A file holding saveToXml output also loads through loadFromFile, with the same row count.
    QFile xml(dir.filePath(QStringLiteral("pacote.xml")));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(d.saveToXml());
    xml.close();
    back.loadFromFile(xml.fileName());
    EXPECT_EQ(back.recordCount(), d.recordCount());
}

} // namespace
