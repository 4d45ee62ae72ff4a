#pragma once

#include "platform/db/connection.h"
#include "tests/support/qt_printers.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A throwaway host database with the host tables and no rows, in a temporary folder that
// disappears with the object. Embedded engine unless `server` is true (then the server that
// scripts/test starts, named by ENSINO_TEST_SERVER, must be running).
class TestDatabase {
public:
    explicit TestDatabase(bool server = false);
    ~TestDatabase();

    // Parameters to reach the database as its owner (creates tables, triggers).
    db::ConnectionParams ownerParams() const;
    // Parameters as the program's own user reaches it.
    db::ConnectionParams userParams() const;
    QString folder() const;   // the temporary folder (a local path)
    QString filePath() const; // the database file as the engine that opened it sees it

    db::Connection &connection(); // an open owner connection, for fixtures

    static bool serverAvailable();
    // scripts/test sets ENSINO_TEST_REQUIRE_SERVER: there a missing server fails the
    // server-mode tests instead of skipping them.
    static bool serverRequired();

private:
    bool m_server;
    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<db::Connection> m_connection;
};

// The program's built-in database user and password (the settings' defaults).
QString programUser();
QString programPassword();

} // namespace testsupport
