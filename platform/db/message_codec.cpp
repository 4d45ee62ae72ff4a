/*
 * Translates between Qt values and the fixed-layout message buffers of the Firebird OO API.
 * InputMessage reads the statement's described input metadata and rebuilds it so each bound value
 * keeps its own Qt type. It then fills a buffer of null flags and values, writing byte arrays as
 * new blobs in the caller's transaction. OutputReader takes a statement's output metadata once and
 * records each column's offsets and type. It exposes a buffer that each fetch fills, and its
 * accessors read that buffer either by decoding to QVariant or by handing out the stored bytes.
 * Both use the caller's status wrapper, so engine failures throw.
 */
#include "platform/db/message_codec.h"

#include "platform/db/db_error.h"
#include "platform/db/numeric.h"
#include "platform/text/win1252.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>

namespace db {

using namespace Firebird;

namespace {

// Character set id 1, used here for raw bytes: text columns in it decode to QByteArray rather than
// WIN1252 text.
constexpr unsigned kCharsetOctets = 1;
// The largest piece passed to one putSegment and the size of readBlob's chunk: a 70000-byte value
// is written as 32000, 32000 and 6000 bytes.
constexpr unsigned kMaxSegment = 32000;

// memcpy reads and writes a value at any offset of the byte buffer without depending on that
// offset's alignment.
template <typename T> void store(unsigned char *at, const T &value) {
    std::memcpy(at, &value, sizeof value);
}
template <typename T> T load(const unsigned char *at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Creates a blob in transaction tx, writes the bytes in segments, closes it and returns the blob
// id that goes into the input message. An empty array writes no segment but still yields a closed
// blob's id. If any call throws, the blob interface is released and the error passes on.
ISC_QUAD writeBlob(IAttachment *attachment, ITransaction *tx, const QByteArray &bytes,
                   ThrowStatusWrapper *status) {
    ISC_QUAD id{};
    IBlob *blob = attachment->createBlob(status, tx, &id, 0, nullptr);
    try {
        for (qsizetype pos = 0; pos < bytes.size(); pos += kMaxSegment) {
            const auto n = static_cast<unsigned>(qMin<qsizetype>(kMaxSegment, bytes.size() - pos));
            blob->putSegment(status, n, bytes.constData() + pos);
        }
        blob->close(status);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

// Reads a whole blob by id into memory. getSegment is called until it reports no more data, and
// each piece is appended as it arrives, whether it filled the chunk or ended a segment. The blob
// is released if any call throws.
QByteArray readBlob(IAttachment *attachment, ITransaction *tx, ISC_QUAD id,
                    ThrowStatusWrapper *status) {
    QByteArray bytes;
    IBlob *blob = attachment->openBlob(status, tx, &id, 0, nullptr);
    try {
        char chunk[kMaxSegment];
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(status, sizeof chunk, chunk, &got);
            if (rc == IStatus::RESULT_NO_DATA)
                break;
            bytes.append(chunk, static_cast<qsizetype>(got));
        }
        blob->close(status);
    } catch (...) {
        blob->release();
        throw;
    }
    return bytes;
}

} // namespace

// ---------------------------------------------------------------------------------------------

InputMessage::InputMessage(ClientLibrary &client, IAttachment *attachment, ITransaction *tx,
                           IStatement *statement, const QVariantList &params,
                           ThrowStatusWrapper *status) {
    // The statement's own description gives the parameter count. It is released on every path:
    // here on a count mismatch, after getBuilder below, or by the destructor when there are no
    // parameters.
    IMessageMetadata *described = statement->getInputMetadata(status);
    const unsigned count = described->getCount(status);
    if (count != static_cast<unsigned>(params.size())) {
        described->release();
        throw DbError(QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2.")
                          .arg(count)
                          .arg(params.size()));
    }
    // With no parameters the described metadata is kept as is and the buffer stays empty, so
    // buffer() returns nullptr.
    if (count == 0) {
        m_metadata = described;
        return;
    }

    // Each value travels in its own type; the server converts it to what the statement needs.
    std::vector<QByteArray> texts(count);
    // The builder starts from the described types, and each non-null value overrides its slot with
    // its own type. texts keeps the WIN1252 bytes of string values so the fill pass below copies
    // exactly the length declared here.
    IMetadataBuilder *builder = described->getBuilder(status);
    described->release();
    try {
        for (unsigned i = 0; i < count; ++i) {
            const QVariant &v = params[static_cast<qsizetype>(i)];
            if (v.isNull())
                continue; // keeps the described type; only the null flag is sent
            switch (v.metaType().id()) {
            case QMetaType::QString:
                texts[i] = txt::encodeWin1252(v.toString());
                builder->setType(status, i, SQL_VARYING);
                // Declares the encoded length, at least one byte so that an empty string never
                // declares a zero-length field; its stored length prefix is still 0.
                builder->setLength(status, i,
                                   static_cast<unsigned>(qMax<qsizetype>(1, texts[i].size())));
                builder->setScale(status, i, 0);
                break;
            case QMetaType::Bool:
                builder->setType(status, i, SQL_BOOLEAN);
                builder->setLength(status, i, 1);
                builder->setScale(status, i, 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
                // Every integer type travels as a 64-bit integer with scale 0.
                builder->setType(status, i, SQL_INT64);
                builder->setLength(status, i, sizeof(ISC_INT64));
                builder->setScale(status, i, 0);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                builder->setType(status, i, SQL_DOUBLE);
                builder->setLength(status, i, sizeof(double));
                builder->setScale(status, i, 0);
                break;
            case QMetaType::QDate:
                builder->setType(status, i, SQL_TYPE_DATE);
                builder->setLength(status, i, sizeof(ISC_DATE));
                builder->setScale(status, i, 0);
                break;
            case QMetaType::QTime:
                builder->setType(status, i, SQL_TYPE_TIME);
                builder->setLength(status, i, sizeof(ISC_TIME));
                builder->setScale(status, i, 0);
                break;
            case QMetaType::QDateTime:
                builder->setType(status, i, SQL_TIMESTAMP);
                builder->setLength(status, i, sizeof(ISC_TIMESTAMP));
                builder->setScale(status, i, 0);
                break;
            case QMetaType::QByteArray:
                builder->setType(status, i, SQL_BLOB);
                // Subtype 0: the blob carries raw bytes, not text.
                builder->setSubType(status, i, 0);
                builder->setLength(status, i, sizeof(ISC_QUAD));
                builder->setScale(status, i, 0);
                break;
            default:
                // A Numeric travels as its scaled integer with a negative scale: Numeric{12345, 2}
                // is declared with scale -2 and stored as 12345, which the server reads as 123.45.
                if (v.metaType() == QMetaType::fromType<Numeric>()) {
                    builder->setType(status, i, SQL_INT64);
                    builder->setLength(status, i, sizeof(ISC_INT64));
                    builder->setScale(status, i, -v.value<Numeric>().scale);
                    break;
                }
                // Any other QVariant type stops the build; the catch below releases the builder.
                throw DbError(QStringLiteral("Tipo de parâmetro não suportado: ") +
                              QString::fromLatin1(v.typeName()));
            }
        }
        // getMetadata fixes the final layout, and the offsets and message length used below come
        // from it rather than from the described metadata.
        m_metadata = builder->getMetadata(status);
    } catch (...) {
        builder->release();
        throw;
    }
    builder->release();

    // A zero-filled buffer of the built layout, in which each column has a value slot and a
    // separate null-flag slot.
    m_buffer.assign(m_metadata->getMessageLength(status), 0);
    for (unsigned i = 0; i < count; ++i) {
        const QVariant &v = params[static_cast<qsizetype>(i)];
        unsigned char *data = m_buffer.data() + m_metadata->getOffset(status, i);
        // Null flag -1 marks NULL and 0 a present value; a null parameter's value slot stays
        // zeroed.
        const short nullFlag = v.isNull() ? -1 : 0;
        store(m_buffer.data() + m_metadata->getNullOffset(status, i), nullFlag);
        if (v.isNull())
            continue;
        switch (v.metaType().id()) {
        case QMetaType::QString: {
            // A VARYING slot is a 16-bit length followed by the characters.
            const auto n = static_cast<unsigned short>(texts[i].size());
            store(data, n);
            std::memcpy(data + sizeof n, texts[i].constData(), n);
            break;
        }
        case QMetaType::Bool:
            *data = v.toBool() ? 1 : 0;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            store(data, v.toDouble());
            break;
        case QMetaType::QDate:
            store(data, client.util->encodeDate(static_cast<unsigned>(v.toDate().year()),
                                                static_cast<unsigned>(v.toDate().month()),
                                                static_cast<unsigned>(v.toDate().day())));
            break;
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            // The engine's time fraction counts tenths of a millisecond, so 250 ms is sent as
            // 2500; decode divides by 10 again.
            store(data, client.util->encodeTime(static_cast<unsigned>(t.hour()),
                                                static_cast<unsigned>(t.minute()),
                                                static_cast<unsigned>(t.second()),
                                                static_cast<unsigned>(t.msec()) * 10));
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            const QDate d = dt.date();
            const QTime t = dt.time();
            // The date and time are encoded as the QDateTime reports them, with no conversion
            // between zones.
            ISC_TIMESTAMP ts;
            ts.timestamp_date = client.util->encodeDate(static_cast<unsigned>(d.year()),
                                                        static_cast<unsigned>(d.month()),
                                                        static_cast<unsigned>(d.day()));
            ts.timestamp_time = client.util->encodeTime(
                static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
                static_cast<unsigned>(t.second()), static_cast<unsigned>(t.msec()) * 10);
            store(data, ts);
            break;
        }
        case QMetaType::QByteArray:
            // The blob is written now, in tx, before the statement runs; the message carries only
            // its id.
            store(data, writeBlob(attachment, tx, v.toByteArray(), status));
            break;
        default:
            // A Numeric stores its scaled integer; every other value reaching here is one of the
            // integer types declared as SQL_INT64 above.
            if (v.metaType() == QMetaType::fromType<Numeric>())
                store(data, static_cast<ISC_INT64>(v.value<Numeric>().scaled));
            else
                store(data, static_cast<ISC_INT64>(v.toLongLong()));
            break;
        }
    }
}

InputMessage::~InputMessage() {
    if (m_metadata)
        m_metadata->release();
}

// ---------------------------------------------------------------------------------------------

OutputReader::OutputReader(ClientLibrary &client, IAttachment *attachment, ITransaction *tx,
                           IMessageMetadata *metadata, ThrowStatusWrapper *status)
    : m_client(client), m_attachment(attachment), m_tx(tx), m_status(status) {
    // Captures each column's layout once. Every later accessor reads m_buffer through these slots,
    // so the reader fits only messages built from this metadata.
    const unsigned count = metadata->getCount(status);
    for (unsigned i = 0; i < count; ++i) {
        Slot s;
        // Clears the low bit, which Firebird sets on nullable columns, so the switches compare
        // bare type codes.
        s.type = metadata->getType(status, i) & ~1u;
        s.subType = metadata->getSubType(status, i);
        s.length = metadata->getLength(status, i);
        s.scale = metadata->getScale(status, i);
        s.charset = metadata->getCharSet(status, i);
        s.offset = metadata->getOffset(status, i);
        s.nullOffset = metadata->getNullOffset(status, i);
        m_slots.push_back(s);

        Column c;
        // The column name is the alias, or the field name when the alias is empty.
        c.name = txt::decodeWin1252(QByteArray(metadata->getAlias(status, i)));
        if (c.name.isEmpty())
            c.name = txt::decodeWin1252(QByteArray(metadata->getField(status, i)));
        c.length = static_cast<int>(s.length);
        switch (s.type) {
        case SQL_VARYING:
        case SQL_TEXT:
            c.type = ColumnType::Text;
            break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            // A negative scale marks a NUMERIC or DECIMAL, so a column of scale -2 is reported as
            // Numeric with scale 2; a plain integer gets scale 0.
            c.type = s.scale < 0 ? ColumnType::Numeric : ColumnType::Integer;
            c.scale = -s.scale;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            c.type = ColumnType::Double;
            break;
        case SQL_TYPE_DATE:
            c.type = ColumnType::Date;
            break;
        case SQL_TYPE_TIME:
            c.type = ColumnType::Time;
            break;
        case SQL_TIMESTAMP:
            c.type = ColumnType::Timestamp;
            break;
        case SQL_BLOB:
            c.type = ColumnType::Blob;
            c.textBlob = s.subType == 1;
            break;
        case SQL_BOOLEAN:
            c.type = ColumnType::Boolean;
            break;
        // Any type not listed is reported as Text, though decode still throws for the types it
        // cannot read.
        default:
            c.type = ColumnType::Text;
            break;
        }
        m_columns.append(c);
    }
    // Sized for one row. Each fetch overwrites it, so values read from it belong to the latest row
    // only.
    m_buffer.assign(metadata->getMessageLength(status), 0);
}

// Decodes every column of the current row; blob columns are read from the server at this point.
QList<QVariant> OutputReader::row() {
    QList<QVariant> values;
    values.reserve(static_cast<qsizetype>(m_slots.size()));
    for (const Slot &s : m_slots)
        values.append(decode(s));
    return values;
}

// Any nonzero null flag counts as NULL.
bool OutputReader::isNull(int column) const {
    return load<short>(m_buffer.data() + m_slots[static_cast<size_t>(column)].nullOffset) != 0;
}

QByteArrayView OutputReader::bytes(int column) const {
    const Slot &s = m_slots[static_cast<size_t>(column)];
    const unsigned char *data = m_buffer.data() + s.offset;
    // A VARCHAR yields only its characters after the length prefix. Any other type yields its
    // whole slot, so a CHAR includes its pad blanks and a number its binary value.
    if (s.type == SQL_VARYING)
        return {data + sizeof(unsigned short), load<unsigned short>(data)};
    return {data, static_cast<qsizetype>(s.length)};
}

void OutputReader::appendStored(std::string &out, const std::vector<int> &columns) const {
    const unsigned char *buffer = m_buffer.data();
    for (const int column : columns) {
        const Slot &s = m_slots[static_cast<size_t>(column)];
        // NULL writes only a 0 byte, and a present value writes a 1 byte followed by its bytes, so
        // a NULL and an empty string never give the same key.
        if (load<short>(buffer + s.nullOffset) != 0) {
            out.push_back('\0');
            continue;
        }
        out.push_back('\1');
        const unsigned char *data = buffer + s.offset;
        // A VARCHAR's length and characters; anything else its whole slot.
        const size_t n =
            s.type == SQL_VARYING ? sizeof(unsigned short) + load<unsigned short>(data) : s.length;
        // Keeping the VARCHAR length prefix bounds each value: "ab" then "c" and "a" then "bc"
        // give different keys because each part starts with its own length.
        out.append(reinterpret_cast<const char *>(data), n);
    }
}

qint64 OutputReader::integer(int column) const {
    const Slot &s = m_slots[static_cast<size_t>(column)];
    const unsigned char *data = m_buffer.data() + s.offset;
    // Returns the raw stored integer widened to 64 bits, without applying a NUMERIC's scale, so
    // 123.45 at scale 2 comes back as 12345. Other types throw, naming the column counted from 1.
    switch (s.type) {
    case SQL_SHORT:
        return load<short>(data);
    case SQL_LONG:
        return load<ISC_LONG>(data);
    case SQL_INT64:
        return load<ISC_INT64>(data);
    default:
        throw DbError(QStringLiteral("A coluna %1 não é um número inteiro.").arg(column + 1));
    }
}

TimestampParts OutputReader::timestamp(int column) const {
    const Slot &s = m_slots[static_cast<size_t>(column)];
    // Only TIMESTAMP columns qualify; DATE and TIME columns throw.
    if (s.type != SQL_TIMESTAMP)
        throw DbError(QStringLiteral("A coluna %1 não é data e hora.").arg(column + 1));
    // The day becomes a Julian day number, and the time part passes through untouched in the
    // engine's units.
    const auto ts = load<ISC_TIMESTAMP>(m_buffer.data() + s.offset);
    // The engine counts days from 17 November 1858 (Julian day 2400001).
    return {static_cast<qint64>(ts.timestamp_date) + 2400001, ts.timestamp_time};
}

// Turns one slot of the current row into the QVariant a QueryResult row holds. A set null flag
// gives an invalid QVariant. Text becomes QString, or QByteArray for octets. Integers with a
// negative scale become Numeric, and blobs are fetched in full.
QVariant OutputReader::decode(const Slot &s) {
    if (load<short>(m_buffer.data() + s.nullOffset) != 0)
        return {};
    const unsigned char *data = m_buffer.data() + s.offset;
    // Octets columns stay bytes; every other character set is decoded as WIN1252.
    const auto asText = [&](const char *bytes, qsizetype n) -> QVariant {
        if (s.charset == kCharsetOctets)
            return QByteArray(bytes, n);
        return txt::decodeWin1252(bytes, n);
    };
    const auto integer = [&](qint64 v) -> QVariant {
        if (s.scale < 0)
            return QVariant::fromValue(Numeric{v, -s.scale});
        return QVariant(static_cast<qlonglong>(v));
    };
    switch (s.type) {
    case SQL_VARYING: {
        const auto n = load<unsigned short>(data);
        return asText(reinterpret_cast<const char *>(data + sizeof n), n);
    }
    case SQL_TEXT:
        // CHAR is decoded at its full declared length, pad blanks included.
        return asText(reinterpret_cast<const char *>(data), static_cast<qsizetype>(s.length));
    case SQL_SHORT:
        return integer(load<short>(data));
    case SQL_LONG:
        return integer(load<ISC_LONG>(data));
    case SQL_INT64:
        return integer(load<ISC_INT64>(data));
    case SQL_FLOAT:
        // FLOAT is widened, so every floating column yields a double QVariant.
        return static_cast<double>(load<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(data);
    case SQL_BOOLEAN:
        // Any nonzero byte reads as true.
        return *data != 0;
    case SQL_TYPE_DATE: {
        unsigned y = 0, m = 0, d = 0;
        m_client.util->decodeDate(load<ISC_DATE>(data), &y, &m, &d);
        return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
    }
    case SQL_TYPE_TIME: {
        unsigned h = 0, mi = 0, se = 0, fr = 0;
        // The fraction comes in tenths of a millisecond; dividing by 10 drops the rest, so 2505
        // becomes 250 ms.
        m_client.util->decodeTime(load<ISC_TIME>(data), &h, &mi, &se, &fr);
        return QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(se),
                     static_cast<int>(fr / 10));
    }
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(data);
        unsigned y = 0, m = 0, d = 0, h = 0, mi = 0, se = 0, fr = 0;
        m_client.util->decodeDate(ts.timestamp_date, &y, &m, &d);
        m_client.util->decodeTime(ts.timestamp_time, &h, &mi, &se, &fr);
        // Timestamps carry no zone; UTC keeps every wall-clock value valid (no DST gaps).
        return QDateTime(QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)),
                         QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(se),
                               static_cast<int>(fr / 10)),
                         Qt::UTC);
    }
    case SQL_BLOB: {
        // The blob id in the slot is resolved with the reader's attachment and transaction, which
        // must still be open while rows are decoded.
        const QByteArray bytes = readBlob(m_attachment, m_tx, load<ISC_QUAD>(data), m_status);
        // Subtype 1 is text and is decoded like a text column; other subtypes return the raw
        // bytes.
        if (s.subType == 1)
            return asText(bytes.constData(), bytes.size());
        return bytes;
    }
    // A column typed NULL always yields NULL.
    case SQL_NULL:
        return {};
    default:
        throw DbError(QStringLiteral("Tipo de coluna não suportado (%1).").arg(s.type));
    }
}

} // namespace db
