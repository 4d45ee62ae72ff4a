/*
 * Sets up a host installation served by the external test server named in ENSINO_TEST_SERVER. For
 * each year, it creates a database as SYSDBA and inserts the client row. It then writes NORV.INI
 * naming the server, the data folder and the configured year. The owner parameters for each year
 * are kept so that the destructor can drop each database.
 */
#include "tests/support/instalacao_servidor.h"

#include "demo/host_schema.h"
#include "tests/support/lancamentos.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace testsupport {

namespace {

// The server runs as its own user: the folders must be open to it.
void abreAoServidor(const QString &pasta) {
    // Read, write and execute for owner, group and others, because the server process runs as a
    // different user that must create files here.
    QFile::setPermissions(
        pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                   QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                   QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

} // namespace

InstalacaoServidor::InstalacaoServidor(const QList<int> &anos, int anoConfigurado) {
    const QString servidor = qEnvironmentVariable("ENSINO_TEST_SERVER");
    abreAoServidor(m_base.path());
    for (const int ano : anos) {
        const QString pasta = QStringLiteral("ARQ") + QString::number(ano);
        QDir(m_base.path()).mkdir(pasta);
        abreAoServidor(m_base.filePath(pasta));
        db::ConnectionParams dono;
        // The database name is "server:path", so the server opens the file at that path on its own
        // side.
        dono.database = servidor + QLatin1Char(':') + m_base.filePath(pasta) +
                        QStringLiteral("/NORV") + QString::number(ano) + QStringLiteral(".FDB");
        dono.user = QStringLiteral("SYSDBA");
        dono.password = qEnvironmentVariable("ENSINO_TEST_SYSDBA_PASSWORD");
        demo::createHostDatabase(dono);
        // Kept both for banco() and for dropping the database in the destructor.
        m_bancos.insert(ano, dono);
        db::Connection c;
        c.open(dono);
        insereCliente(c, QString::number(ano), 1, QStringLiteral("Prefeitura de Servidor Remoto"));
    }
    QFile ini(m_programa.filePath(QStringLiteral("NORV.INI")));
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write NORV.INI");
    // CRLF lines, with Caminho_Base_Dados ending in a slash.
    ini.write("[NORV]\r\nAno=" + QByteArray::number(anoConfigurado) +
              "\r\nServidor=" + servidor.toUtf8() +
              "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + m_base.path().toUtf8() + "/\r\n");
}

InstalacaoServidor::~InstalacaoServidor() {
    for (const db::ConnectionParams &p : std::as_const(m_bancos)) {
        try {
            // A failed drop is swallowed, because an exception leaving the destructor would
            // terminate the run.
            db::Connection::dropDatabase(p);
        } catch (const std::exception &) {
            // the folder goes with the temporary directory anyway
        }
    }
}

} // namespace testsupport
