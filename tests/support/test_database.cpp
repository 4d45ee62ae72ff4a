/*
 * Creates and removes a throwaway host database for each object: the constructor names the file in
 * a temporary folder and builds the schema as owner, connection() opens one owner connection on
 * first use, and the destructor closes it before dropping the database. Server mode changes only
 * the folder permissions, where the owner's password comes from, and the server prefix on the
 * path.
 */
#include "tests/support/test_database.h"

#include "demo/host_schema.h"

#include <QDir>
#include <QFile>

namespace testsupport {

QString programUser() {
    return QStringLiteral("KTXNORV8");
}
QString programPassword() {
    return QStringLiteral("wqzo");
}

bool TestDatabase::serverAvailable() {
    return !qEnvironmentVariableIsEmpty("ENSINO_TEST_SERVER");
}

bool TestDatabase::serverRequired() {
    return !qEnvironmentVariableIsEmpty("ENSINO_TEST_REQUIRE_SERVER");
}

TestDatabase::TestDatabase(bool server) : m_server(server) {
    if (m_server) {
        // The server runs as its own user: the folder must be open to it.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther |
                                                QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup);
    }
    m_file = QDir(m_dir.path()).filePath(QStringLiteral("NORV2019.FDB"));
    // Runs last in the constructor, so ownerParams already sees m_file and m_server.
    demo::createHostDatabase(ownerParams());
}

TestDatabase::~TestDatabase() {
    // The kept owner connection is closed first, so the drop does not run while it is still open.
    if (m_connection)
        m_connection->close();
    try {
        db::Connection::dropDatabase(ownerParams());
    } catch (const db::DbError &) {
        // The folder goes away with the temporary directory anyway.
    }
}

db::ConnectionParams TestDatabase::ownerParams() const {
    db::ConnectionParams p;
    p.database = filePath();
    p.user = QStringLiteral("SYSDBA");
    // Embedded mode passes an empty password; server mode reads it from
    // ENSINO_TEST_SYSDBA_PASSWORD.
    p.password = m_server ? qEnvironmentVariable("ENSINO_TEST_SYSDBA_PASSWORD") : QString();
    return p;
}

db::ConnectionParams TestDatabase::userParams() const {
    db::ConnectionParams p;
    p.database = filePath();
    p.user = programUser();
    p.password = programPassword();
    p.role = QStringLiteral("RoleName");
    return p;
}

QString TestDatabase::folder() const {
    return m_dir.path();
}

QString TestDatabase::filePath() const {
    if (m_server)
        return qEnvironmentVariable("ENSINO_TEST_SERVER") + QLatin1Char(':') + m_file;
    return m_file;
}

db::Connection &TestDatabase::connection() {
    if (!m_connection) {
        m_connection = std::make_unique<db::Connection>();
        m_connection->open(ownerParams());
    }
    return *m_connection;
}

} // namespace testsupport
