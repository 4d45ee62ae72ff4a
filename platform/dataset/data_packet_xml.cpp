/*
 * Writes a DataPacket as a pure-ASCII DATAPACKET XML document and reads such documents back into a
 * DataPacket. Writing checks every field name first, then emits the FIELD list and one ROW per
 * row, with one attribute per non-null value and text produced by valueText and appendEscaped.
 * Reading first turns the bytes into UTF-8 text with the encoding declaration stripped, then
 * PacketReader walks the tree, builds the field list from METADATA and parses each ROW attribute
 * with parseValue. Every problem ends in a DataSetError thrown through invalid.
 */
#include "platform/dataset/data_packet_xml.h"

#include "platform/dataset/dataset_error.h"
#include "platform/dataset/field_value.h"
#include "platform/dataset/text_codec.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace ds {

namespace {

// Every rejection in this file goes through here, so messages share one prefix and end with a
// period.
[[noreturn]] void invalid(const QString &what) {
    throw DataSetError(QStringLiteral("Pacote de dados XML inválido: ") + what + u'.');
}

// Field names become attribute names of ROW, which cannot carry character references.
bool isAsciiXmlName(const QString &name) {
    // For example "NOME_1" and "A.B-C" pass, while "1NOME", "A B" and any name with accented
    // letters fail.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return pattern.match(name).hasMatch();
}

// Works on UCS-4 code points, so a character outside the BMP becomes one numeric reference rather
// than two surrogate halves. For example é (U+00E9) is written as "&#233;".
void appendEscaped(QByteArray &out, const QString &text) {
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        case U'"':
            out += "&quot;";
            break;
        case U'\'':
            out += "&apos;";
            break;
        // Tab, newline and carriage return are written as references because a literal one inside
        // an attribute value is turned into a space when the XML is read.
        case U'\t':
            out += "&#009;";
            break;
        case U'\n':
            out += "&#010;";
            break;
        case U'\r':
            out += "&#013;";
            break;
        default:
            // Other control characters and U+FFFE/U+FFFF cannot appear in an XML document
            // at all, not even as references; they are left out.
            if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
                break;
            // Only printable ASCII is copied as is; 0x7F and everything above it become decimal
            // references, which keeps the output pure ASCII.
            if (c < 0x7F)
                out += char(c);
            else
                out += "&#" + QByteArray::number(quint32(c)) + ';';
        }
    }
}

// width: the declared size of a string field, or the longest value when it declares none, since
// readers of the format expect every string field to carry a WIDTH.
QByteArray typeAttributes(const FieldDef &f, int width) {
    // Only String uses width. Every other type maps to a fixed fieldtype, and Blob is hex-encoded
    // with a Binary subtype.
    switch (f.type) {
    case FieldType::Integer:
        return "fieldtype=\"i4\"";
    case FieldType::Float:
        return "fieldtype=\"r8\"";
    case FieldType::String:
        return "fieldtype=\"string\" WIDTH=\"" + QByteArray::number(width) + '"';
    case FieldType::Boolean:
        return "fieldtype=\"boolean\"";
    case FieldType::Date:
        return "fieldtype=\"date\"";
    case FieldType::DateTime:
        return "fieldtype=\"dateTime\"";
    case FieldType::Blob:
        return "fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"";
    }
    return QByteArray();
}

// The text here must be what parseValue accepts back for the same type, so any format change has
// to be made in both places.
QString valueText(const QVariant &v, FieldType type) {
    switch (type) {
    case FieldType::Integer:
        return QString::number(v.toInt());
    case FieldType::Float:
        // Shortest round-trip form, so reading the value back gives the same double. For example
        // 0.1 is written as "0.1", not "0.10000000000000001".
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::String:
        return v.toString();
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Date:
        return v.toDate().toString(u"yyyyMMdd");
    case FieldType::DateTime:
        // Milliseconds follow the seconds with no separator, the packed form the DateTime regex in
        // parseValue expects.
        return v.toDateTime().toString(u"yyyyMMdd'T'hh:mm:sszzz");
    case FieldType::Blob:
        // Upper-case hex, two digits per byte, so an empty array writes an empty string.
        return QString::fromLatin1(v.toByteArray().toHex().toUpper());
    }
    return QString();
}

// The match ignores case and surrounding spaces. The integer and real variants all collapse to one
// FieldType, and an unknown name yields nullopt, which readField turns into an error.
std::optional<FieldType> typeFromXml(const QString &fieldtype) {
    const QString t = fieldtype.trimmed().toLower();
    if (t == u"string" || t == u"string.uni")
        return FieldType::String;
    if (t == u"i1" || t == u"i2" || t == u"i4" || t == u"i8" || t == u"ui1" || t == u"ui2" ||
        t == u"ui4")
        return FieldType::Integer;
    if (t == u"r8" || t == u"r4" || t == u"fixed" || t == u"fixedfmt")
        return FieldType::Float;
    if (t == u"boolean")
        return FieldType::Boolean;
    if (t == u"date")
        return FieldType::Date;
    if (t == u"datetime" || t == u"sqldatetime")
        return FieldType::DateTime;
    if (t == u"bin.hex")
        return FieldType::Blob;
    return std::nullopt;
}

// Returns an invalid QVariant (NULL) for a blank non-string value and nullopt for text that cannot
// be read as the type. String text is kept exactly as given, spaces included.
std::optional<QVariant> parseValue(const QString &text, FieldType type) {
    if (type == FieldType::String)
        return QVariant(text);
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    switch (type) {
    case FieldType::Integer:
        // Goes through toInteger's text path, so the number must be whole and fit in an int:
        // "12.0" gives 12, while "12.5" gives nullopt.
        return toFieldValue(QVariant(t), FieldType::Integer);
    case FieldType::Float: {
        if (const auto d = parseNumber(t))
            return QVariant(*d);
        // The second try accepts a decimal comma: "12,5" fails the C-locale parse, then reads as
        // 12.5.
        if (const auto d = parseNumber(QString(t).replace(u',', u'.')))
            return QVariant(*d);
        return std::nullopt;
    }
    case FieldType::Boolean:
        return toFieldValue(QVariant(t), FieldType::Boolean);
    case FieldType::Date: {
        const QDate d = QDate::fromString(t, u"yyyyMMdd");
        if (d.isValid())
            return QVariant(d);
        // Falls back to the looser formats of parseDate, such as "yyyy-MM-dd".
        return toFieldValue(QVariant(t), FieldType::Date);
    }
    case FieldType::DateTime: {
        // Matches the packed form valueText writes, for example "yyyyMMddThh:mm:ss" optionally
        // followed by three millisecond digits. Anything else is handed to parseDateTime.
        static const QRegularExpression packed(
            QStringLiteral("^(\\d{8})T(\\d{2}):(\\d{2}):(\\d{2})(\\d{3})?$"));
        const auto m = packed.match(t);
        if (m.hasMatch()) {
            const QDate d = QDate::fromString(m.captured(1), u"yyyyMMdd");
            const QTime time(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                             m.captured(5).isEmpty() ? 0 : m.captured(5).toInt());
            if (!d.isValid() || !time.isValid())
                return std::nullopt;
            return QVariant(naiveDateTime(d, time));
        }
        return toFieldValue(QVariant(t), FieldType::DateTime);
    }
    case FieldType::Blob: {
        static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
        if (hex.match(t).hasMatch())
            return QVariant(QByteArray::fromHex(t.toLatin1()));
        // Text that is not whole hex pairs is kept as its UTF-8 bytes instead of being refused.
        return QVariant(text.toUtf8());
    }
    case FieldType::String:
        break;
    }
    return std::nullopt;
}

// The bytes as text (UTF-8, or WIN1252 when they are not valid UTF-8) without whatever
// encoding the declaration names, since the text is decoded already.
QByteArray normalisedDocument(const QByteArray &xml) {
    // Leading whitespace is removed because an XML declaration is only recognised at the very
    // start of the document.
    QString text = decodeUtf8OrWin1252(xml);
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    text.remove(0, start);
    static const QRegularExpression declaration(QStringLiteral("^<\\?xml[^>]*\\?>"));
    const auto m = declaration.match(text);
    if (m.hasMatch()) {
        static const QRegularExpression encoding(
            QStringLiteral("\\s+encoding\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
        QString decl = m.captured(0);
        // Dropping the encoding attribute matters because the result is re-encoded as UTF-8. A
        // leftover encoding="windows-1252" would make QXmlStreamReader decode those UTF-8 bytes
        // wrongly.
        decl.remove(encoding);
        text.replace(0, m.capturedLength(0), decl);
    }
    return text.toUtf8();
}

// A single-use reader over one document. read() must be called once, and it leaves the collected
// packet moved out.
class PacketReader {
public:
    explicit PacketReader(const QByteArray &document) : m_xml(document) {}

    DataPacket read() {
        // The root must be DATAPACKET, compared without regard to case. Unknown children are
        // skipped, and ROWDATA is refused until a METADATA has been read, because rows are parsed
        // by field type.
        if (!m_xml.readNextStartElement())
            fail(QStringLiteral("documento sem elemento raiz"));
        if (m_xml.name().compare(u"DATAPACKET", Qt::CaseInsensitive) != 0)
            invalid(QStringLiteral("o elemento raiz é \"") + m_xml.name().toString() +
                    QStringLiteral("\", não DATAPACKET"));
        bool haveMetadata = false;
        while (m_xml.readNextStartElement()) {
            if (is(u"METADATA")) {
                readMetadata();
                haveMetadata = true;
            } else if (is(u"ROWDATA")) {
                if (!haveMetadata)
                    invalid(QStringLiteral("ROWDATA antes de METADATA"));
                readRows();
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // readNextStartElement also returns false on a parse error, so the error is checked here
        // after the loop instead of being taken for a normal end.
        checkError();
        if (!haveMetadata)
            invalid(QStringLiteral("falta METADATA"));
        return std::move(m_packet);
    }

private:
    bool is(QStringView name) const { return m_xml.name().compare(name, Qt::CaseInsensitive) == 0; }

    void checkError() const {
        if (m_xml.hasError())
            fail(m_xml.errorString());
    }

    // Adds the reader's current line and column to the message before throwing.
    [[noreturn]] void fail(const QString &what) const {
        invalid(what + QStringLiteral(" (linha ") + QString::number(m_xml.lineNumber()) +
                QStringLiteral(", coluna ") + QString::number(m_xml.columnNumber()) + u')');
    }

    void readMetadata() {
        while (m_xml.readNextStartElement()) {
            if (!is(u"FIELDS")) {
                m_xml.skipCurrentElement();
                continue;
            }
            while (m_xml.readNextStartElement()) {
                if (is(u"FIELD"))
                    readField();
                // Moves past the end of FIELD, including any children, whether or not it was read.
                // The next readNextStartElement needs the reader to be at the element's end.
                m_xml.skipCurrentElement();
            }
        }
        checkError();
    }

    void readField() {
        const QXmlStreamAttributes attrs = m_xml.attributes();
        FieldDef f;
        f.name = attrs.value(QLatin1StringView("attrname")).toString();
        if (f.name.isEmpty())
            fail(QStringLiteral("FIELD sem attrname"));
        const QString fieldtype = attrs.value(QLatin1StringView("fieldtype")).toString();
        const auto type = typeFromXml(fieldtype);
        if (!type)
            fail(QStringLiteral("tipo \"") + fieldtype + QStringLiteral("\" do campo ") + f.name +
                 QStringLiteral(" não suportado"));
        f.type = *type;
        if (f.type == FieldType::String)
            f.size = qMax(0, attrs.value(QLatin1StringView("WIDTH")).toInt());
        // Duplicates are found without regard to case, through the upper-case key of m_columns.
        if (m_columns.contains(f.name.toUpper()))
            fail(QStringLiteral("campo repetido ") + f.name);
        // A field the host's ASCII variant cannot name is left out (found by fuzzing: kept, it
        // made the document impossible to save again). No ROW can carry a value of a field
        // whose name is no XML name at all; one with letters outside ASCII only a careless
        // writer makes, and the host's modules could not read it back either.
        if (!isAsciiXmlName(f.name))
            return;
        m_columns.insert(f.name.toUpper(), int(m_packet.fields.size()));
        m_packet.fields.append(f);
    }

    void readRows() {
        while (m_xml.readNextStartElement()) {
            if (is(u"ROW"))
                readRow();
            m_xml.skipCurrentElement();
        }
        checkError();
    }

    void readRow() {
        // Rows of nothing: a packet whose field list is missing or spoiled, which the binary
        // form (where the cache files are saved) could not hold either.
        if (m_packet.fields.isEmpty())
            fail(QStringLiteral("ROW sem campos definidos"));
        // Each slot starts as an invalid QVariant, so any field without an attribute in this ROW
        // stays NULL.
        QList<QVariant> row(m_packet.fields.size());
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            // Attribute names are matched to fields without regard to case.
            const auto column = m_columns.constFind(a.name().toString().toUpper());
            if (column == m_columns.cend())
                continue; // RowState and the like
            const FieldDef &f = m_packet.fields[*column];
            const auto value = parseValue(a.value().toString(), f.type);
            if (!value)
                fail(QStringLiteral("valor \"") + a.value().toString() +
                     QStringLiteral("\" inválido para o campo ") + f.name + QStringLiteral(" (") +
                     fieldTypeName(f.type) + u')');
            row[*column] = *value;
        }
        m_packet.rows.append(std::move(row));
    }

    QXmlStreamReader m_xml;
    DataPacket m_packet;
    QHash<QString, int> m_columns; // upper-case name -> field
};

} // namespace

// All names are checked before anything is written, so a bad name never yields a partial document.
QByteArray DataPacketXml::write(const DataPacket &packet) {
    for (const FieldDef &f : packet.fields) {
        if (!isAsciiXmlName(f.name))
            throw DataSetError(QStringLiteral("O campo \"") + f.name +
                               QStringLiteral("\" não pode ser gravado num pacote XML."));
    }
    QByteArray out = "<?xml version=\"1.0\" standalone=\"yes\"?>  "
                     "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (qsizetype i = 0; i < packet.fields.size(); ++i) {
        const FieldDef &f = packet.fields[i];
        int width = f.size;
        // A string field with no declared size gets the length of its longest value, and at least
        // 1. For example, values "ab" and "abcde" give WIDTH="5".
        if (f.type == FieldType::String && width <= 0) {
            width = 1;
            for (const auto &row : packet.rows)
                width = qMax(width, int(row.value(i).toString().size()));
        }
        // toLatin1 is lossless here because every name was checked to be ASCII.
        out += "<FIELD attrname=\"" + f.name.toLatin1() + "\" " + typeAttributes(f, width) + "/>";
    }
    out += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const auto &row : packet.rows) {
        out += "<ROW";
        for (qsizetype i = 0; i < packet.fields.size(); ++i) {
            const QVariant v = row.value(i);
            // NULL values get no attribute at all, and the reader turns a missing attribute back
            // into NULL.
            if (!v.isValid() || v.isNull())
                continue;
            const FieldDef &f = packet.fields[i];
            out += ' ' + f.name.toLatin1() + "=\"";
            appendEscaped(out, valueText(v, f.type));
            out += '"';
        }
        out += "/>";
    }
    out += "</ROWDATA></DATAPACKET>";
    return out;
}

DataPacket DataPacketXml::read(const QByteArray &xml) {
    return PacketReader(normalisedDocument(xml)).read();
}

} // namespace ds
