#pragma once

#include "platform/db/query_result.h"

#include <QByteArrayView>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace db {

struct ConnectionParams {
    QString database; // a local file, or "server:path"
    QString user;
    QString password;
    QString role;
    QString clientLibrary; // "fbclient.dll" means the platform's own client library
    QString charset = QStringLiteral("WIN1252");
    // Every transaction of the attachment is read-only: the engine refuses any change, so a
    // database another fiscal year's work only reads cannot be altered by it.
    bool readOnly = false;
};

class Statement;
class OutputReader;

// One fetched row of a streamed query, valid only inside the call that receives it: what a
// caller that reads many rows and keeps few needs, without decoding every value.
class RowView {
public:
    explicit RowView(OutputReader &reader) : m_reader(&reader) {}
    int size() const;
    bool isNull(int column) const;
    // A text's stored bytes (WIN1252, no pad blanks of a VARCHAR), a number's binary value.
    QByteArrayView bytes(int column) const;
    // A SMALLINT, INTEGER or BIGINT column (a NUMERIC's scaled integer).
    qint64 integer(int column) const;
    TimestampParts timestamp(int column) const;
    // The value as QueryResult rows hold it.
    QVariant value(int column) const;
    // Appends, for each of `columns`, whether it is NULL and its stored bytes (a text's length
    // and characters): the same bytes for rows with the same values, a key to group rows by.
    void appendStored(std::string &out, const std::vector<int> &columns) const;

private:
    OutputReader *m_reader;
};
// Takes one row; false stops the reading there (the cursor is closed, the rest never fetched).
using RowSink = std::function<bool(const RowView &)>;

// One attachment to a Firebird database. Outside an explicit transaction every statement runs
// in its own read-committed transaction that is committed when it succeeds (autocommit).
// When the attachment is lost (the server stopped, the network failed), the failing call
// throws and the next statement outside a transaction attaches again; a transaction that was
// open then is gone, and the connection refuses statements until rollback() is called.
class Connection {
public:
    struct Impl;

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void open(const ConnectionParams &params);
    void close();
    bool isOpen() const;
    const ConnectionParams &params() const;

    // Creates a new database file (dialect 3, default character set WIN1252) and leaves it
    // closed. `forcedWrites` false: pages go to the file when the system writes them, for a
    // file that is thrown away when the program is done with it.
    static void createDatabase(const ConnectionParams &params, int pageSize = 8192,
                               bool forcedWrites = true);
    // Removes a database file through the engine (it must not be in use).
    static void dropDatabase(const ConnectionParams &params);

    void startTransaction();
    // A transaction that reads the database as it stood when it started (a snapshot), for as
    // long as it lasts, and writes nothing.
    void startSnapshot();
    void commit();
    void rollback();
    bool inTransaction() const;

    QueryResult query(const QString &sql, const QVariantList &params = {});
    qint64 execute(const QString &sql, const QVariantList &params = {});

private:
    friend class Statement;
    void beginExplicit(bool snapshot);
    std::unique_ptr<Impl> d;
};

// For a program asked to end, from any thread: cancels the statement running on every open
// connection of the process (it fails with an error whose cancelled() is true) and refuses
// every statement from then on; transactions may still be rolled back and connections closed.
void cancelAllOperations();

// For a person who stops the work in progress, from any thread: cancels the statement running
// on every open connection, as cancelAllOperations does, and refuses every statement until
// allowOperationsAgain(). Called while that work runs on another thread.
void cancelRunningOperations();
// Once the cancelled work has ended (its connections idle): statements run again, and a
// cancellation that reached a connection after its statement had ended is dropped, so that it
// does not fail the next one.
void allowOperationsAgain();

// A statement prepared once and run many times with different bound values.
class Statement {
public:
    Statement(Connection &connection, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    QueryResult query(const QVariantList &params = {});
    qint64 execute(const QVariantList &params = {});
    // Hands every row to `sink` as it is fetched, keeping none, until the sink says stop;
    // returns the columns.
    QList<Column> stream(const QVariantList &params, const RowSink &sink);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace db
