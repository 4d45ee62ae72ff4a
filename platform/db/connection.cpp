#include "platform/db/connection.h"

#include "platform/db/client_library.h"
#include "platform/db/db_error.h"
#include "platform/db/message_codec.h"
#include "platform/db/numeric.h"
#include "platform/process/termination_request.h"
#include "platform/text/win1252.h"

#include <QFile>
#include <QStringDecoder>

#include <firebird/Interface.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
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

bool DbError::connectionLost() const {
    static const qint64 lost[] = {isc_network_error, isc_net_read_err,       isc_net_write_err,
                                  isc_conn_lost,     isc_lost_db_connection, isc_att_shutdown,
                                  isc_shutdown};
    return std::any_of(std::begin(lost), std::end(lost), [&](qint64 c) { return hasCode(c); });
}

bool DbError::cancelled() const {
    return hasCode(isc_cancelled);
}

bool DbError::updateConflict() const {
    return hasCode(isc_update_conflict) || hasCode(isc_lock_conflict) || hasCode(isc_deadlock);
}

namespace {

// The gds codes of a status vector: each isc_arg_gds entry, the arguments skipped.
QList<qint64> errorCodes(IStatus *status) {
    QList<qint64> codes;
    const intptr_t *v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t tag = *v++;
        if (tag == isc_arg_gds)
            codes.append(static_cast<qint64>(*v));
        v += tag == isc_arg_cstring ? 2 : 1;
    }
    return codes;
}

// The engine's texts carry object and file names as they were given to it: UTF-8 file names
// (sent so below) and names, WIN1252 values.
QString decodeMessage(const char *text, qsizetype length) {
    const QByteArrayView bytes(text, length);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(bytes);
    return utf8.hasError() ? txt::decodeWin1252(bytes) : decoded;
}

} // namespace

[[noreturn]] void throwFromFb(ClientLibrary &client, const FbException &e) {
    char buffer[4096];
    const unsigned length = client.util->formatStatus(buffer, sizeof buffer, e.getStatus());
    throw DbError(decodeMessage(buffer, static_cast<qsizetype>(length)).trimmed(),
                  errorCodes(e.getStatus()));
}

template <typename F> auto guarded(ClientLibrary &client, F &&f) {
    const proc::TerminationSignalsKeptAway semSinais;
    try {
        return f();
    } catch (const FbException &e) {
        throwFromFb(client, e);
    }
}

namespace {

QByteArray buildDpb(ClientLibrary &client, const ConnectionParams &p, bool forCreate, int pageSize,
                    bool forcedWrites = true) {
    StatusScope st(client);
    IXpbBuilder *dpb = client.util->getXpbBuilder(st.get(), IXpbBuilder::DPB, nullptr, 0);
    // Every text of the block as UTF-8, the file name included, whatever the process's
    // locale: without the flag the engine reads them in the system's code page and cannot
    // find a file whose name has accents.
    dpb->insertTag(st.get(), isc_dpb_utf8_filename);
    const auto put = [&](unsigned char tag, const QString &value) {
        if (!value.isEmpty())
            dpb->insertString(st.get(), tag, value.toUtf8().constData());
    };
    put(isc_dpb_user_name, p.user);
    put(isc_dpb_password, p.password);
    put(isc_dpb_sql_role_name, p.role);
    put(isc_dpb_lc_ctype, p.charset);
    if (forCreate) {
        dpb->insertInt(st.get(), isc_dpb_sql_dialect, 3);
        dpb->insertInt(st.get(), isc_dpb_page_size, pageSize);
        put(isc_dpb_set_db_charset, p.charset);
        if (!forcedWrites)
            dpb->insertInt(st.get(), isc_dpb_force_write, 0);
    }
    QByteArray bytes(reinterpret_cast<const char *>(dpb->getBuffer(st.get())),
                     static_cast<qsizetype>(dpb->getBufferLength(st.get())));
    dpb->dispose();
    return bytes;
}

// Read committed, record version, waiting on locks: what the host's own programs use.
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                              isc_tpb_rec_version, isc_tpb_wait};
// The same, reading only.
const unsigned char kTpbLeitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                     isc_tpb_rec_version, isc_tpb_wait};
// Reading only, the database as it stood when the transaction started.
const unsigned char kTpbInstantaneo[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency,
                                         isc_tpb_wait};

// Set when the program is asked to end: no statement runs any more.
std::atomic<bool> g_refused{false};
// Set while the work a person cancelled unwinds: no statement runs until it is let go.
std::atomic<bool> g_cancelledByUser{false};

DbError refusal() {
    return g_refused ? DbError(QStringLiteral("Operação cancelada: o programa está sendo "
                                              "encerrado."),
                               {isc_cancelled})
                     : DbError(QStringLiteral("Operação cancelada pelo usuário."), {isc_cancelled});
}

} // namespace

// ---------------------------------------------------------------------------------------------

struct Connection::Impl {
    ConnectionParams params;
    ClientLibrary *client = nullptr;
    IAttachment *attachment = nullptr;
    ITransaction *explicitTransaction = nullptr;
    // The attachment was lost while open; the next statement outside a transaction attaches
    // again with the same parameters.
    bool lost = false;
    // A transaction was open when the attachment was lost: its work is gone, and nothing runs
    // until the caller ends it (rollback) and so knows it.
    bool transactionLost = false;
    // Counts the attachments made, so that prepared statements of an earlier one are dropped.
    unsigned generation = 0;
    // A statement is running on the attachment (read by the cancelling thread).
    std::atomic<bool> busy{false};
    // A person's cancel was raised on the attachment (under the registry's lock); it may still
    // be pending when the statement ended before it landed.
    bool cancelRaised = false;

    ITransaction *begin(bool snapshot = false) {
        StatusScope st(*client);
        return guarded(*client, [&] {
            if (snapshot)
                return attachment->startTransaction(st.get(), sizeof kTpbInstantaneo,
                                                    kTpbInstantaneo);
            return params.readOnly
                       ? attachment->startTransaction(st.get(), sizeof kTpbLeitura, kTpbLeitura)
                       : attachment->startTransaction(st.get(), sizeof kTpb, kTpb);
        });
    }
    void requireOpen() const {
        if (!attachment && !lost)
            throw DbError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    }
    // Before a statement: an attachment that was lost is made again, unless a transaction was
    // lost with it.
    void requireAttached() {
        requireOpen();
        if (g_refused || g_cancelledByUser)
            throw refusal();
        if (transactionLost)
            throw DbError(QStringLiteral("A conexão com o banco de dados foi perdida no meio de "
                                         "uma transação; o trabalho dela foi desfeito."),
                          {isc_lost_db_connection});
        if (lost)
            attach();
    }
    void attach();
    // Called with the error of any call into the client: a lost attachment is let go (the
    // server or the network already ended it).
    void noteFailure(const DbError &e);
};

// After every attachment, made or failed: the client library installs its own SIGTERM and
// SIGINT handlers at its first one, and its engine opens files that programs started later
// must not inherit.
struct AfterAttachment {
    AfterAttachment() = default;
    AfterAttachment(const AfterAttachment &) = delete;
    AfterAttachment &operator=(const AfterAttachment &) = delete;
    ~AfterAttachment() {
        proc::keepTerminationHandlers();
        proc::keepFilesFromChildren();
    }
};

// ---------------------------------------------------------------------------------------------
// Every open attachment of the process, so that an operation running on any of them can be
// cancelled from another thread when the program is asked to end.

namespace {

std::mutex &registryMutex() {
    static std::mutex m;
    return m;
}

std::set<Connection::Impl *> &openConnections() {
    static std::set<Connection::Impl *> s;
    return s;
}

} // namespace

namespace {

// Test hook: with NORV_ENSINO_TESTE_PAUSA_ANEXACAO naming a file, the process's first
// attachment creates that file once the engine has attached (its own signal handlers in place,
// as during the attachment) and holds there for three seconds, so that a test can send a signal
// that lands inside the attachment without racing on sleeps. Unset, nothing happens.
void pauseForTests() {
    static std::atomic<bool> paused{false};
    const QString marker = qEnvironmentVariable("NORV_ENSINO_TESTE_PAUSA_ANEXACAO");
    if (marker.isEmpty() || paused.exchange(true))
        return;
    QFile(marker).open(QIODevice::WriteOnly);
    std::this_thread::sleep_for(std::chrono::seconds(3));
}

} // namespace

void Connection::Impl::attach() {
    // A program asked to end, or work being cancelled, does not start another attachment.
    if (g_refused || g_cancelledByUser)
        throw refusal();
    ClientLibrary &c = *client;
    const QByteArray dpb = buildDpb(c, params, false, 0);
    const QByteArray file = params.database.toUtf8();
    StatusScope st(c);
    const AfterAttachment depois;
    IAttachment *made = guarded(c, [&] {
        IAttachment *a = c.provider->attachDatabase(
            st.get(), file.constData(), static_cast<unsigned>(dpb.size()),
            reinterpret_cast<const unsigned char *>(dpb.constData()));
        pauseForTests();
        return a;
    });
    std::lock_guard lock(registryMutex());
    attachment = made;
    lost = false;
    ++generation;
    openConnections().insert(this);
}

void Connection::Impl::noteFailure(const DbError &e) {
    if (!e.connectionLost() || !attachment)
        return;
    std::lock_guard lock(registryMutex());
    if (explicitTransaction) {
        explicitTransaction->release();
        explicitTransaction = nullptr;
        transactionLost = true;
    }
    attachment->release();
    attachment = nullptr;
    lost = true;
    openConnections().erase(this);
}

namespace {

void raiseOnBusyConnections() {
    std::lock_guard lock(registryMutex());
    for (Connection::Impl *c : openConnections()) {
        // An idle attachment is left alone: a cancellation raised on it stays pending, and
        // its detach then hangs whenever another process holds a lock it must wait for
        // (measured with Firebird 3.0.11, a shared database and the process that created it
        // still running).
        if (!c->attachment || !c->busy)
            continue;
        StatusScope st(*c->client);
        try {
            c->attachment->cancelOperation(st.get(), fb_cancel_raise);
            c->cancelRaised = true;
        } catch (const FbException &) {
            // The statement ended meanwhile.
        }
    }
}

} // namespace

void cancelAllOperations() {
    g_refused = true;
    raiseOnBusyConnections();
}

void cancelRunningOperations() {
    g_cancelledByUser = true;
    raiseOnBusyConnections();
}

void allowOperationsAgain() {
    {
        std::lock_guard lock(registryMutex());
        for (Connection::Impl *c : openConnections()) {
            if (!std::exchange(c->cancelRaised, false) || !c->attachment || c->busy)
                continue;
            // A cancel that landed after its statement had ended would fail the attachment's
            // next statement: disabling the delivery drops it, and enabling it again leaves
            // the attachment as it was.
            StatusScope st(*c->client);
            try {
                c->attachment->cancelOperation(st.get(), fb_cancel_disable);
                c->attachment->cancelOperation(st.get(), fb_cancel_enable);
            } catch (const FbException &) {
                // A lost attachment has nothing pending.
            }
        }
    }
    g_cancelledByUser = false;
}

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
    d->client = &clientLibrary(params.clientLibrary);
    d->params = params;
    d->attach();
}

void Connection::close() {
    d->lost = false;
    d->transactionLost = false;
    if (!d->attachment)
        return;
    ClientLibrary &client = *d->client;
    const proc::TerminationSignalsKeptAway semSinais;
    StatusScope st(client);
    IAttachment *attachment = nullptr;
    ITransaction *transaction = nullptr;
    bool cancelRaised = false;
    {
        std::lock_guard lock(registryMutex());
        openConnections().erase(d.get());
        attachment = std::exchange(d->attachment, nullptr);
        transaction = std::exchange(d->explicitTransaction, nullptr);
        cancelRaised = std::exchange(d->cancelRaised, false);
    }
    // A cancel still pending would hang the detach below (see raiseOnBusyConnections).
    if (cancelRaised && !g_refused) {
        try {
            attachment->cancelOperation(st.get(), fb_cancel_disable);
        } catch (const FbException &) {
            // Nothing pending on a lost attachment.
        }
    }
    if (transaction) {
        try {
            transaction->rollback(st.get());
        } catch (const FbException &) {
            transaction->release();
        }
    }
    // A program that is ending on request rolls back and leaves the attachment to the engine,
    // as after a crash: its detach was measured to hang inside the engine of Firebird 3.0.11
    // once the signal had come (an attachment that had run nothing, or one on a database that
    // another running process created). The program ends right after (proc::endNow).
    if (g_refused)
        return;
    try {
        attachment->detach(st.get());
    } catch (const FbException &e) {
        attachment->release();
        throwFromFb(client, e);
    }
}

bool Connection::isOpen() const {
    return d->attachment != nullptr || d->lost;
}

const ConnectionParams &Connection::params() const {
    return d->params;
}

void Connection::createDatabase(const ConnectionParams &params, int pageSize, bool forcedWrites) {
    ClientLibrary &client = clientLibrary(params.clientLibrary);
    const QByteArray dpb = buildDpb(client, params, true, pageSize, forcedWrites);
    const QByteArray file = params.database.toUtf8();
    StatusScope st(client);
    const AfterAttachment depois;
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
    const QByteArray file = params.database.toUtf8();
    StatusScope st(client);
    const AfterAttachment depois;
    guarded(client, [&] {
        IAttachment *att = client.provider->attachDatabase(
            st.get(), file.constData(), static_cast<unsigned>(dpb.size()),
            reinterpret_cast<const unsigned char *>(dpb.constData()));
        att->dropDatabase(st.get());
        return 0;
    });
}

void Connection::startTransaction() {
    beginExplicit(false);
}

void Connection::startSnapshot() {
    beginExplicit(true);
}

void Connection::beginExplicit(bool snapshot) {
    d->requireAttached();
    if (d->explicitTransaction)
        throw DbError(QStringLiteral("Já existe uma transação ativa nesta conexão."));
    try {
        d->explicitTransaction = d->begin(snapshot);
    } catch (const DbError &e) {
        d->noteFailure(e);
        throw;
    }
}

void Connection::commit() {
    d->requireOpen();
    if (d->transactionLost) {
        d->requireAttached(); // throws: the transaction's work is gone
    }
    if (!d->explicitTransaction)
        return;
    ITransaction *tx = d->explicitTransaction;
    StatusScope st(*d->client);
    try {
        guarded(*d->client, [&] {
            tx->commit(st.get());
            return 0;
        });
    } catch (const DbError &e) {
        d->noteFailure(e);
        throw;
    }
    d->explicitTransaction = nullptr;
}

void Connection::rollback() {
    d->requireOpen();
    // A transaction lost with its attachment was undone by the server: the caller now knows.
    d->transactionLost = false;
    if (!d->explicitTransaction)
        return;
    ITransaction *tx = d->explicitTransaction;
    d->explicitTransaction = nullptr;
    const proc::TerminationSignalsKeptAway semSinais;
    StatusScope st(*d->client);
    try {
        tx->rollback(st.get());
    } catch (const FbException &e) {
        tx->release();
        try {
            throwFromFb(*d->client, e);
        } catch (const DbError &error) {
            d->noteFailure(error);
            if (error.connectionLost())
                return; // the server rolled it back
            throw;
        }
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
    unsigned generation = 0; // of the attachment the statement was prepared on
    QString sql;

    ClientLibrary &client() const { return *connection->client; }

    QueryResult run(const QVariantList &params, const RowSink *sink = nullptr) {
        const proc::TerminationSignalsKeptAway semSinais;
        struct Busy {
            std::atomic<bool> &flag;
            explicit Busy(std::atomic<bool> &f) : flag(f) { flag = true; }
            ~Busy() { flag = false; }
        } busy(connection->busy);
        try {
            return runOnce(params, sink);
        } catch (const DbError &e) {
            connection->noteFailure(e);
            throw;
        }
    }

    // Runs the statement inside the caller's transaction or, outside one, in its own
    // transaction that commits on success and rolls back on failure.
    QueryResult runOnce(const QVariantList &params, const RowSink *sink) {
        connection->requireAttached();
        if (statement && generation != connection->generation) {
            // Prepared on an attachment that is gone.
            statement->release();
            statement = nullptr;
        }
        ITransaction *tx = connection->explicitTransaction;
        const bool autocommit = tx == nullptr;
        if (autocommit)
            tx = connection->begin();
        try {
            QueryResult result = runIn(tx, params, sink);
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

    QueryResult runIn(ITransaction *tx, const QVariantList &params, const RowSink *sink) {
        ClientLibrary &c = client();
        StatusScope st(c);
        return guarded(c, [&] {
            if (!statement) {
                const QByteArray text = txt::encodeWin1252(sql);
                statement = connection->attachment->prepare(
                    st.get(), tx, static_cast<unsigned>(text.size()), text.constData(),
                    SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
                generation = connection->generation;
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
                        const RowView view(reader);
                        while (cursor->fetchNext(st.get(), reader.buffer()) == IStatus::RESULT_OK) {
                            if (!sink)
                                result.rows.append(reader.row());
                            else if (!(*sink)(view))
                                break;
                        }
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
    const proc::TerminationSignalsKeptAway semSinais;
    if (d->statement && d->connection->attachment && d->generation == d->connection->generation) {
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

QList<Column> Statement::stream(const QVariantList &params, const RowSink &sink) {
    return d->run(params, &sink).columns;
}

int RowView::size() const {
    return m_reader->count();
}

bool RowView::isNull(int column) const {
    return m_reader->isNull(column);
}

QByteArrayView RowView::bytes(int column) const {
    return m_reader->bytes(column);
}

qint64 RowView::integer(int column) const {
    return m_reader->integer(column);
}

TimestampParts RowView::timestamp(int column) const {
    return m_reader->timestamp(column);
}

QVariant RowView::value(int column) const {
    return m_reader->value(column);
}

void RowView::appendStored(std::string &out, const std::vector<int> &columns) const {
    m_reader->appendStored(out, columns);
}

} // namespace db
