#include "platform/db/connection.h"

#include "platform/db/client_library.h"
#include "platform/db/db_error.h"
#include "platform/db/message_codec.h"
#include "platform/db/numeric.h"
#include "platform/text/win1252.h"

#include <firebird/Interface.h>

#include <vector>

namespace db {

using namespace Firebird;

// ---------------------------------------------------------------------------------------------
// Status handling: every call into the client goes through a ThrowStatusWrapper; its exception
// becomes a DbError with the server's formatted message.

class StatusScope {
public:
    explicit StatusScope(ClientLibrary &client) : m_status(client.master->getStatus()) {}
    ~StatusScope() { m_status.dispose(); }
    ThrowStatusWrapper *operator&() { return &m_status; }
    ThrowStatusWrapper *get() { return &m_status; }

private:
    ThrowStatusWrapper m_status;
};

[[noreturn]] void throwFromFb(ClientLibrary &client, const FbException &e) {
    char buffer[4096];
    const unsigned length = client.util->formatStatus(buffer, sizeof buffer, e.getStatus());
    throw DbError(txt::decodeWin1252(buffer, static_cast<qsizetype>(length)).trimmed());
}

template <typename F> auto guarded(ClientLibrary &client, F &&f) {
    try {
        return f();
    } catch (const FbException &e) {
        throwFromFb(client, e);
    }
}

namespace {

QByteArray buildDpb(ClientLibrary &client, const ConnectionParams &p, bool forCreate,
                    int pageSize) {
    StatusScope st(client);
    IXpbBuilder *dpb = client.util->getXpbBuilder(st.get(), IXpbBuilder::DPB, nullptr, 0);
    const auto put = [&](unsigned char tag, const QString &value) {
        if (!value.isEmpty())
            dpb->insertString(st.get(), tag, txt::encodeWin1252(value).constData());
    };
    put(isc_dpb_user_name, p.user);
    put(isc_dpb_password, p.password);
    put(isc_dpb_sql_role_name, p.role);
    put(isc_dpb_lc_ctype, p.charset);
    if (forCreate) {
        dpb->insertInt(st.get(), isc_dpb_sql_dialect, 3);
        dpb->insertInt(st.get(), isc_dpb_page_size, pageSize);
        put(isc_dpb_set_db_charset, p.charset);
    }
    QByteArray bytes(reinterpret_cast<const char *>(dpb->getBuffer(st.get())),
                     static_cast<qsizetype>(dpb->getBufferLength(st.get())));
    dpb->dispose();
    return bytes;
}

// Read committed, record version, waiting on locks: what the host's own programs use.
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                              isc_tpb_rec_version, isc_tpb_wait};

} // namespace

// ---------------------------------------------------------------------------------------------

struct Connection::Impl {
    ConnectionParams params;
    ClientLibrary *client = nullptr;
    IAttachment *attachment = nullptr;
    ITransaction *explicitTransaction = nullptr;

    ITransaction *begin() {
        StatusScope st(*client);
        return guarded(*client,
                       [&] { return attachment->startTransaction(st.get(), sizeof kTpb, kTpb); });
    }
    void requireOpen() const {
        if (!attachment)
            throw DbError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    }
};

Connection::Connection() : d(std::make_unique<Impl>()) {
    registerNumericType();
}

Connection::~Connection() {
    try {
        close();
    } catch (const DbError &) {
        // A destructor cannot report; close() already released every handle it could.
    }
}

void Connection::open(const ConnectionParams &params) {
    close();
    ClientLibrary &client = clientLibrary(params.clientLibrary);
    const QByteArray dpb = buildDpb(client, params, false, 0);
    const QByteArray file = txt::encodeWin1252(params.database);
    StatusScope st(client);
    d->attachment = guarded(client, [&] {
        return client.provider->attachDatabase(
            st.get(), file.constData(), static_cast<unsigned>(dpb.size()),
            reinterpret_cast<const unsigned char *>(dpb.constData()));
    });
    d->client = &client;
    d->params = params;
}

void Connection::close() {
    if (!d->attachment)
        return;
    ClientLibrary &client = *d->client;
    StatusScope st(client);
    if (d->explicitTransaction) {
        try {
            d->explicitTransaction->rollback(st.get());
        } catch (const FbException &) {
            d->explicitTransaction->release();
        }
        d->explicitTransaction = nullptr;
    }
    IAttachment *attachment = d->attachment;
    d->attachment = nullptr;
    try {
        attachment->detach(st.get());
    } catch (const FbException &e) {
        attachment->release();
        throwFromFb(client, e);
    }
}

bool Connection::isOpen() const {
    return d->attachment != nullptr;
}

const ConnectionParams &Connection::params() const {
    return d->params;
}

void Connection::createDatabase(const ConnectionParams &params, int pageSize) {
    ClientLibrary &client = clientLibrary(params.clientLibrary);
    const QByteArray dpb = buildDpb(client, params, true, pageSize);
    const QByteArray file = txt::encodeWin1252(params.database);
    StatusScope st(client);
    guarded(client, [&] {
        IAttachment *att = client.provider->createDatabase(
            st.get(), file.constData(), static_cast<unsigned>(dpb.size()),
            reinterpret_cast<const unsigned char *>(dpb.constData()));
        att->detach(st.get());
        return 0;
    });
}

void Connection::dropDatabase(const ConnectionParams &params) {
    ClientLibrary &client = clientLibrary(params.clientLibrary);
    const QByteArray dpb = buildDpb(client, params, false, 0);
    const QByteArray file = txt::encodeWin1252(params.database);
    StatusScope st(client);
    guarded(client, [&] {
        IAttachment *att = client.provider->attachDatabase(
            st.get(), file.constData(), static_cast<unsigned>(dpb.size()),
            reinterpret_cast<const unsigned char *>(dpb.constData()));
        att->dropDatabase(st.get());
        return 0;
    });
}

void Connection::startTransaction() {
    d->requireOpen();
    if (d->explicitTransaction)
        throw DbError(QStringLiteral("Já existe uma transação ativa nesta conexão."));
    d->explicitTransaction = d->begin();
}

void Connection::commit() {
    d->requireOpen();
    if (!d->explicitTransaction)
        return;
    ITransaction *tx = d->explicitTransaction;
    StatusScope st(*d->client);
    guarded(*d->client, [&] {
        tx->commit(st.get());
        return 0;
    });
    d->explicitTransaction = nullptr;
}

void Connection::rollback() {
    d->requireOpen();
    if (!d->explicitTransaction)
        return;
    ITransaction *tx = d->explicitTransaction;
    d->explicitTransaction = nullptr;
    StatusScope st(*d->client);
    try {
        tx->rollback(st.get());
    } catch (const FbException &e) {
        tx->release();
        throwFromFb(*d->client, e);
    }
}

bool Connection::inTransaction() const {
    return d->explicitTransaction != nullptr;
}

QueryResult Connection::query(const QString &sql, const QVariantList &params) {
    Statement statement(*this, sql);
    return statement.query(params);
}

qint64 Connection::execute(const QString &sql, const QVariantList &params) {
    Statement statement(*this, sql);
    return statement.execute(params);
}

// ---------------------------------------------------------------------------------------------

struct Statement::Impl {
    Connection::Impl *connection = nullptr;
    IStatement *statement = nullptr;
    QString sql;

    ClientLibrary &client() const { return *connection->client; }

    // Runs the statement inside the caller's transaction or, outside one, in its own
    // transaction that commits on success and rolls back on failure.
    QueryResult run(const QVariantList &params) {
        connection->requireOpen();
        ITransaction *tx = connection->explicitTransaction;
        const bool autocommit = tx == nullptr;
        if (autocommit)
            tx = connection->begin();
        try {
            QueryResult result = runIn(tx, params);
            if (autocommit) {
                StatusScope st(client());
                guarded(client(), [&] {
                    tx->commit(st.get());
                    return 0;
                });
            }
            return result;
        } catch (...) {
            if (autocommit) {
                StatusScope st(client());
                try {
                    tx->rollback(st.get());
                } catch (const FbException &) {
                    tx->release();
                }
            }
            throw;
        }
    }

    QueryResult runIn(ITransaction *tx, const QVariantList &params) {
        ClientLibrary &c = client();
        StatusScope st(c);
        return guarded(c, [&] {
            if (!statement) {
                const QByteArray text = txt::encodeWin1252(sql);
                statement = connection->attachment->prepare(
                    st.get(), tx, static_cast<unsigned>(text.size()), text.constData(),
                    SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
            }
            InputMessage input(c, connection->attachment, tx, statement, params, st.get());
            IMessageMetadata *outMeta = statement->getOutputMetadata(st.get());
            QueryResult result;
            try {
                OutputReader reader(c, connection->attachment, tx, outMeta, st.get());
                result.columns = reader.columns();
                if (statement->getFlags(st.get()) & IStatement::FLAG_HAS_CURSOR) {
                    IResultSet *cursor = statement->openCursor(st.get(), tx, input.metadata(),
                                                               input.buffer(), outMeta, 0);
                    try {
                        while (cursor->fetchNext(st.get(), reader.buffer()) == IStatus::RESULT_OK)
                            result.rows.append(reader.row());
                        cursor->close(st.get());
                    } catch (...) {
                        cursor->release();
                        throw;
                    }
                } else {
                    statement->execute(st.get(), tx, input.metadata(), input.buffer(), outMeta,
                                       reader.buffer());
                    if (!result.columns.isEmpty())
                        result.rows.append(reader.row());
                }
                result.affectedRows = static_cast<qint64>(statement->getAffectedRecords(st.get()));
            } catch (...) {
                outMeta->release();
                throw;
            }
            outMeta->release();
            return result;
        });
    }
};

Statement::Statement(Connection &connection, const QString &sql) : d(std::make_unique<Impl>()) {
    connection.d->requireOpen();
    d->connection = connection.d.get();
    d->sql = sql;
}

Statement::~Statement() {
    if (d->statement && d->connection->attachment) {
        StatusScope st(d->client());
        try {
            d->statement->free(st.get());
        } catch (const FbException &) {
            d->statement->release();
        }
    } else if (d->statement) {
        d->statement->release();
    }
}

QueryResult Statement::query(const QVariantList &params) {
    return d->run(params);
}

qint64 Statement::execute(const QVariantList &params) {
    return d->run(params).affectedRows;
}

} // namespace db
