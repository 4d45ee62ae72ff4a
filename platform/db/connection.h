#pragma once

#include "platform/db/query_result.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace db {

struct ConnectionParams {
    QString database; // a local file, or "server:path"
    QString user;
    QString password;
    QString role;
    QString clientLibrary; // "fbclient.dll" means the platform's own client library
    QString charset = QStringLiteral("WIN1252");
};

class Statement;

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
    // closed.
    static void createDatabase(const ConnectionParams &params, int pageSize = 8192);
    // Removes a database file through the engine (it must not be in use).
    static void dropDatabase(const ConnectionParams &params);

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    QueryResult query(const QString &sql, const QVariantList &params = {});
    qint64 execute(const QString &sql, const QVariantList &params = {});

private:
    friend class Statement;
    std::unique_ptr<Impl> d;
};

// For a program asked to end, from any thread: cancels the statement running on every open
// connection of the process (it fails with an error whose cancelled() is true) and refuses
// every statement from then on; transactions may still be rolled back and connections closed.
void cancelAllOperations();

// A statement prepared once and run many times with different bound values.
class Statement {
public:
    Statement(Connection &connection, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    QueryResult query(const QVariantList &params = {});
    qint64 execute(const QVariantList &params = {});

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Ends the client libraries' engines; the program calls it once before it exits.
void shutdownClientLibraries();

} // namespace db
