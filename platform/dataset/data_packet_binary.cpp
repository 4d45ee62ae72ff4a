// Binary data packet, little-endian throughout:
//
//   header   "EDSB" | u16 version (1) | u16 flags (0) | u32 payload length
//   payload  u32 field count, then per field:
//              u16 name length | name (UTF-8) | u8 type | u32 size
//            u32 row count, then per row and per field:
//              u8 present (0 = NULL, 1 = value) and, when present, the value:
//                Integer  i32
//                Float    u64 (the IEEE-754 bits, so doubles come back bit-exact)
//                String   u32 length | UTF-8 bytes
//                Boolean  u8 (0 or 1)
//                Date     i64 Julian day
//                DateTime i64 Julian day | u32 milliseconds since midnight
//                Blob     u32 length | bytes
//   trailer  u32 CRC-32 (IEEE) of every byte before it
//
// Type codes: 1 Integer, 2 Float, 3 String, 4 Boolean, 5 Date, 6 DateTime, 7 Blob.
// The reader checks every length against the bytes that are left before it allocates, so a
// damaged count cannot ask for more memory than the packet itself holds.
#include "platform/dataset/data_packet_binary.h"

#include "platform/dataset/dataset_error.h"
#include "platform/dataset/text_codec.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QStringDecoder>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace ds {

namespace {

// The four signature bytes that open every binary packet; hasSignature and read compare them byte
// for byte.
constexpr char kMagic[4] = {'E', 'D', 'S', 'B'};
constexpr quint16 kVersion = 1;
// Four signature bytes, u16 version, u16 flags and u32 payload length make 4 + 2 + 2 + 4 = 12,
// which puts the payload length at offset 8.
constexpr qsizetype kHeaderSize = 12;
constexpr qsizetype kTrailerSize = 4;
// The smallest possible field definition is 8 bytes: a u16 name length, at least one name byte
// (read rejects empty names), a u8 type and a u32 size. read uses it to bound the field count.
constexpr qsizetype kSmallestFieldDef = 2 + 1 + 1 + 4;
// This is 86,400,000, and a stored DateTime time of day must be below it.
constexpr quint32 kMillisecondsPerDay = 24 * 60 * 60 * 1000;

// Bitwise CRC-32 without a lookup table. Each byte is folded into the low bits and shifted out one
// bit at a time; the register starts at all ones and is inverted at the end.
quint32 crc32(QByteArrayView bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Maps a field type to its one-byte code in the packet. It must stay the inverse of typeFromCode,
// or written packets will not read back.
quint8 typeCode(FieldType type) {
    switch (type) {
    case FieldType::Integer:
        return 1;
    case FieldType::Float:
        return 2;
    case FieldType::String:
        return 3;
    case FieldType::Boolean:
        return 4;
    case FieldType::Date:
        return 5;
    case FieldType::DateTime:
        return 6;
    case FieldType::Blob:
        return 7;
    }
    return 0;
}

// Every structural problem found while reading ends here, as a DataSetError whose message carries
// the detail passed in.
[[noreturn]] void corrupt(const QString &what) {
    throw DataSetError(QStringLiteral("Pacote de dados inválido: ") + what + u'.');
}

// Builds the packet in memory. put writes fixed-size integers in little-endian order, whatever the
// host byte order is.
class Writer {
public:
    template <typename T> void put(T value) {
        const T le = qToLittleEndian(value);
        m_out.append(reinterpret_cast<const char *>(&le), sizeof le);
    }
    // Writes a u32 count and then the bytes. Anything whose size does not fit in 32 bits is
    // refused, so the prefix never wraps.
    void putBytes(QByteArrayView bytes) {
        if (bytes.size() > std::numeric_limits<quint32>::max())
            throw DataSetError(QStringLiteral("Valor grande demais para o pacote de dados."));
        put<quint32>(quint32(bytes.size()));
        m_out.append(bytes);
    }
    QByteArray &bytes() { return m_out; }

private:
    QByteArray m_out;
};

// Bounds-checked cursor over a byte view. Every get and take checks the bytes left first, so
// reading past the end raises corrupt instead of touching memory outside the view.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    // Copies through memcpy rather than a cast, so unaligned offsets work, then converts from
    // little-endian.
    template <typename T> T get() {
        need(sizeof(T));
        T value;
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return qFromLittleEndian(value);
    }
    // Returns a view into the original bytes, not a copy, so it stays valid only as long as the
    // buffer given to the Reader.
    QByteArrayView take(qsizetype n) {
        need(n);
        const QByteArrayView v = m_bytes.sliced(m_pos, n);
        m_pos += n;
        return v;
    }
    QByteArrayView takeSized() { return take(qsizetype(get<quint32>())); }
    qsizetype remaining() const { return m_bytes.size() - m_pos; }

private:
    // Also rejects a negative count, so a size that turned negative on conversion cannot pass.
    void need(qsizetype n) const {
        if (n < 0 || n > remaining())
            corrupt(QStringLiteral("fim inesperado dos dados"));
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// Inverse of typeCode; any code outside 1 to 7 is treated as corruption.
FieldType typeFromCode(quint8 code) {
    switch (code) {
    case 1:
        return FieldType::Integer;
    case 2:
        return FieldType::Float;
    case 3:
        return FieldType::String;
    case 4:
        return FieldType::Boolean;
    case 5:
        return FieldType::Date;
    case 6:
        return FieldType::DateTime;
    case 7:
        return FieldType::Blob;
    default:
        corrupt(QStringLiteral("tipo de campo %1 desconhecido").arg(code));
    }
}

// UTF-8 as it was written: a leading U+FEFF is a character of the text, not a byte-order mark
// to drop (found by fuzzing: a value made of it came back empty).
QString fromUtf8Exact(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(bytes);
}

// A string value must be valid UTF-8 before it is decoded, so damaged text raises an error instead
// of turning into replacement characters.
QString readText(Reader &in) {
    const QByteArrayView bytes = in.takeSized();
    if (!isValidUtf8(bytes))
        corrupt(QStringLiteral("texto que não é UTF-8"));
    return fromUtf8Exact(bytes);
}

// Writes only the value bytes; the caller has already written the present flag. Each case converts
// the variant to the field's type, so the stored form follows the definition rather than the
// variant's own type.
void writeValue(Writer &out, const QVariant &v, FieldType type) {
    switch (type) {
    case FieldType::Integer:
        out.put<qint32>(v.toInt());
        break;
    case FieldType::Float: {
        const double d = v.toDouble();
        quint64 bits;
        // Copies the raw double bits, so every value, NaN payloads and negative zero included, is
        // stored exactly.
        std::memcpy(&bits, &d, sizeof bits);
        out.put<quint64>(bits);
        break;
    }
    case FieldType::String:
        out.putBytes(v.toString().toUtf8());
        break;
    case FieldType::Boolean:
        out.put<quint8>(v.toBool() ? 1 : 0);
        break;
    case FieldType::Date:
        out.put<qint64>(v.toDate().toJulianDay());
        break;
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        // Stores the date and the time of day separately, and the reader rebuilds them as UTC.
        out.put<qint64>(dt.date().toJulianDay());
        out.put<quint32>(quint32(dt.time().msecsSinceStartOfDay()));
        break;
    }
    case FieldType::Blob:
        out.putBytes(v.toByteArray());
        break;
    }
}

// Mirror of writeValue. Each case validates what it reads, so a decoded packet holds only values
// its field type can carry.
QVariant readValue(Reader &in, FieldType type) {
    switch (type) {
    case FieldType::Integer:
        return QVariant(int(in.get<qint32>()));
    case FieldType::Float: {
        const quint64 bits = in.get<quint64>();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant(d);
    }
    case FieldType::String:
        return QVariant(readText(in));
    case FieldType::Boolean: {
        const quint8 b = in.get<quint8>();
        // Only 0 and 1 are accepted; any other byte is corruption, not true.
        if (b > 1)
            corrupt(QStringLiteral("valor lógico %1").arg(b));
        return QVariant(b == 1);
    }
    case FieldType::Date: {
        const QDate d = QDate::fromJulianDay(in.get<qint64>());
        if (!d.isValid())
            corrupt(QStringLiteral("data fora do intervalo"));
        return QVariant(d);
    }
    case FieldType::DateTime: {
        const QDate d = QDate::fromJulianDay(in.get<qint64>());
        const quint32 ms = in.get<quint32>();
        // For example, 86,400,000 ms or more would fall past the end of the day, so it is refused
        // along with an invalid Julian day.
        if (!d.isValid() || ms >= kMillisecondsPerDay)
            corrupt(QStringLiteral("data e hora fora do intervalo"));
        return QVariant(QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC));
    }
    case FieldType::Blob:
        return QVariant(in.takeSized().toByteArray());
    }
    return QVariant();
}

} // namespace

bool DataPacketBinary::hasSignature(QByteArrayView bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0;
}

// Writes the header, field definitions, rows and then the CRC. The payload length is not known
// until the rows are written, so a zero placeholder goes in first.
QByteArray DataPacketBinary::write(const DataPacket &packet) {
    Writer out;
    out.bytes().append(kMagic, 4);
    out.put<quint16>(kVersion);
    out.put<quint16>(0);
    out.put<quint32>(0); // payload length, patched below

    out.put<quint32>(quint32(packet.fields.size()));
    for (const FieldDef &f : packet.fields) {
        const QByteArray name = f.name.toUtf8();
        if (name.size() > std::numeric_limits<quint16>::max())
            throw DataSetError(QStringLiteral("Nome de campo longo demais: ") + f.name);
        out.put<quint16>(quint16(name.size()));
        out.bytes().append(name);
        out.put<quint8>(typeCode(f.type));
        // Negative sizes are written as 0, because the stored field is unsigned.
        out.put<quint32>(quint32(qMax(0, f.size)));
    }
    out.put<quint32>(quint32(packet.rows.size()));
    for (const auto &row : packet.rows) {
        for (qsizetype i = 0; i < packet.fields.size(); ++i) {
            // row.value(i) yields an invalid QVariant for a row that is short, so missing trailing
            // values are written as NULL.
            const QVariant v = row.value(i);
            // A null variant of a valid type is also written as NULL.
            const bool present = v.isValid() && !v.isNull();
            out.put<quint8>(present ? 1 : 0);
            if (present)
                writeValue(out, v, packet.fields[i].type);
        }
    }

    QByteArray &bytes = out.bytes();
    // The payload is everything written after the 12-byte header. The trailer has not been
    // appended yet, so it is not counted.
    const qsizetype payload = bytes.size() - kHeaderSize;
    if (payload > std::numeric_limits<quint32>::max())
        throw DataSetError(QStringLiteral("Dados grandes demais para o pacote de dados."));
    const quint32 le = qToLittleEndian(quint32(payload));
    // The length is patched before the CRC is computed, so the checksum covers the final header.
    std::memcpy(bytes.data() + 8, &le, sizeof le);
    out.put<quint32>(crc32(bytes));
    return bytes;
}

// Checks run from cheapest to costliest: signature, minimum size, version and flags, exact payload
// length, and then the CRC over everything before the trailer. Only after all of them pass is the
// payload parsed.
DataPacket DataPacketBinary::read(QByteArrayView bytes) {
    if (!hasSignature(bytes))
        throw DataSetError(QStringLiteral("Os dados não são um pacote de dados binário."));
    if (bytes.size() < kHeaderSize + kTrailerSize)
        corrupt(QStringLiteral("arquivo truncado"));
    // An 8-byte window just after the signature, holding the version, flags and payload length.
    Reader header(bytes.sliced(4, kHeaderSize - 4));
    const quint16 version = header.get<quint16>();
    const quint16 flags = header.get<quint16>();
    const quint32 payloadLength = header.get<quint32>();
    if (version != kVersion || flags != 0)
        throw DataSetError(
            QStringLiteral("Versão %1 do pacote de dados não suportada.").arg(version));
    // For example, a 40-byte packet has 40 - 12 - 4 = 24 payload bytes, and its header must say
    // exactly 24; fewer or more is rejected.
    const qsizetype actual = bytes.size() - kHeaderSize - kTrailerSize;
    if (actual < qsizetype(payloadLength))
        corrupt(QStringLiteral("arquivo truncado (%1 de %2 bytes)").arg(actual).arg(payloadLength));
    if (actual > qsizetype(payloadLength))
        corrupt(QStringLiteral("bytes a mais depois do fim"));
    Reader trailer(bytes.sliced(bytes.size() - kTrailerSize));
    if (trailer.get<quint32>() != crc32(bytes.first(bytes.size() - kTrailerSize)))
        corrupt(QStringLiteral("soma de verificação não confere (dados corrompidos)"));

    // Parsing is confined to the declared payload, so the trailer is never read as data.
    Reader in(bytes.sliced(kHeaderSize, payloadLength));
    DataPacket packet;
    const quint32 fieldCount = in.get<quint32>();
    // For example, with 20 bytes left at most 20 / 8 = 2 field definitions can fit, so a larger
    // count is refused before the loop runs.
    if (fieldCount > in.remaining() / kSmallestFieldDef)
        corrupt(QStringLiteral("número de campos impossível"));
    QSet<QString> names;
    for (quint32 i = 0; i < fieldCount; ++i) {
        FieldDef f;
        const QByteArrayView name = in.take(in.get<quint16>());
        if (name.isEmpty() || !isValidUtf8(name))
            corrupt(QStringLiteral("nome de campo inválido"));
        f.name = fromUtf8Exact(name);
        f.type = typeFromCode(in.get<quint8>());
        const quint32 size = in.get<quint32>();
        if (size > quint32(std::numeric_limits<int>::max()))
            corrupt(QStringLiteral("tamanho de campo impossível"));
        f.size = int(size);
        // Names are compared upper-cased, matching the dataset's case-insensitive field lookup, so
        // "Id" after "ID" counts as a repeat.
        if (names.contains(f.name.toUpper()))
            corrupt(QStringLiteral("campo repetido ") + f.name);
        names.insert(f.name.toUpper());
        packet.fields.append(f);
    }
    // Any rows with zero fields are refused outright, because such rows would take no bytes and
    // their count could not be bounded.
    const quint32 rowCount = in.get<quint32>();
    // Every value takes at least its one-byte NULL flag.
    if (rowCount > 0 && (fieldCount == 0 || rowCount > in.remaining() / fieldCount))
        corrupt(QStringLiteral("número de linhas impossível"));
    // Reserving is bounded because the check above limits rowCount to the bytes left. For example,
    // 10 bytes with 3 fields allow at most 3 rows.
    packet.rows.reserve(rowCount);
    for (quint32 r = 0; r < rowCount; ++r) {
        QList<QVariant> row;
        row.reserve(fieldCount);
        for (const FieldDef &f : std::as_const(packet.fields)) {
            const quint8 present = in.get<quint8>();
            if (present > 1)
                corrupt(QStringLiteral("marca de nulo inválida"));
            // NULL becomes an invalid QVariant, as DataPacket expects.
            row.append(present ? readValue(in, f.type) : QVariant());
        }
        packet.rows.append(std::move(row));
    }
    // Every payload byte must be consumed; leftover bytes mean the counts and the data disagree.
    if (in.remaining() != 0)
        corrupt(QStringLiteral("bytes a mais depois da última linha"));
    return packet;
}

} // namespace ds
