/*
 * Declares the two halves of a statement's message traffic. InputMessage is built before execution
 * and supplies metadata and buffer for the execute or open call. OutputReader is built from the
 * output metadata, lends its buffer to each fetch and then reads the fetched row. OutputReader
 * keeps borrowed attachment, transaction and status pointers, which must outlive it.
 */
#pragma once

// Builds input messages from bound values and decodes output messages into QVariants.
// Internal to the database layer: callers use Connection and Statement.

#include "platform/db/client_library.h"
#include "platform/db/query_result.h"

#include <QByteArrayView>
#include <QVariantList>

#include <firebird/Interface.h>

#include <string>
#include <vector>

namespace db {

class InputMessage {
public:
    InputMessage(ClientLibrary &client, Firebird::IAttachment *attachment,
                 Firebird::ITransaction *tx, Firebird::IStatement *statement,
                 const QVariantList &params, Firebird::ThrowStatusWrapper *status);
    ~InputMessage();
    InputMessage(const InputMessage &) = delete;
    InputMessage &operator=(const InputMessage &) = delete;

    Firebird::IMessageMetadata *metadata() const { return m_metadata; }
    // Returns nullptr when the message has no fields, as for a statement without parameters.
    unsigned char *buffer() { return m_buffer.empty() ? nullptr : m_buffer.data(); }

private:
    // Owned: released by the destructor.
    Firebird::IMessageMetadata *m_metadata = nullptr;
    std::vector<unsigned char> m_buffer;
};

class OutputReader {
public:
    OutputReader(ClientLibrary &client, Firebird::IAttachment *attachment,
                 Firebird::ITransaction *tx, Firebird::IMessageMetadata *metadata,
                 Firebird::ThrowStatusWrapper *status);

    const QList<Column> &columns() const { return m_columns; }
    unsigned char *buffer() { return m_buffer.empty() ? nullptr : m_buffer.data(); }
    QList<QVariant> row();

    // The fetched row's columns one by one, undecoded where the caller wants the stored bytes.
    int count() const { return static_cast<int>(m_slots.size()); }
    bool isNull(int column) const;
    QByteArrayView bytes(int column) const;
    qint64 integer(int column) const;
    TimestampParts timestamp(int column) const;
    // Decodes afresh on each call; for a blob column that means another read from the server.
    QVariant value(int column) { return decode(m_slots[static_cast<size_t>(column)]); }
    void appendStored(std::string &out, const std::vector<int> &columns) const;

private:
    // The layout of one column within m_buffer, copied from the output metadata, with the nullable
    // bit cleared from type.
    struct Slot {
        unsigned type;
        int subType;
        unsigned length;
        int scale;
        unsigned charset;
        unsigned offset;
        unsigned nullOffset;
    };
    QVariant decode(const Slot &slot);

    ClientLibrary &m_client;
    Firebird::IAttachment *m_attachment;
    Firebird::ITransaction *m_tx;
    Firebird::ThrowStatusWrapper *m_status;
    std::vector<Slot> m_slots;
    QList<Column> m_columns;
    std::vector<unsigned char> m_buffer;
};

} // namespace db
