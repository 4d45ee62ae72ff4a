/*
 * Runs a private Firebird server. The constructor picks a port and makes the data and lock folders
 * in a temporary directory. inicia writes a configuration root for that port, creates the security
 * database once with isql's embedded engine, starts the server and polls it with a probe
 * connection until it answers. The port, the made-up SYSDBA password and the folders are shared by
 * the configuration, the isql script and the connection parameters, so they must agree. mata kills
 * the process and drops it; the destructor calls it before the temporary directory member is
 * removed.
 */
#include "tests/support/servidor_privado.h"

#include "platform/db/client_library.h"
#include "platform/db/db_error.h"
#include "platform/db/shared_local_access.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <ibase.h>

namespace testsupport {

namespace {

// Fixed install paths; instalado() needs both to be executable.
const QString kServidor = QStringLiteral("/usr/sbin/firebird");
const QString kIsql = QStringLiteral("/usr/bin/isql-fb");

QString senhaInventada() {
    QString senha;
    // The alphabet has 32 characters, so bounded(32) can reach each one; sixteen draws make the
    // password.
    for (int i = 0; i < 16; ++i)
        senha += QLatin1Char(
            "abcdefghijkmnpqrstuvwxyz23456789"[QRandomGenerator::global()->bounded(32)]);
    return senha;
}

} // namespace

ServidorPrivado::ServidorPrivado() : m_senha(senhaInventada()) {
    // A port per process and object, away from the usual 3050.
    static int sequencia = 0;
    // Four ports per process, cycled by the static counter. With pid 12345, 12345 % 9000 = 3345,
    // giving ports 34380 to 34383. A fifth object reuses the first one's port.
    m_porta =
        21000 + static_cast<int>(QCoreApplication::applicationPid() % 9000) * 4 + (sequencia++ % 4);
    QDir(m_dir.path()).mkpath(QStringLiteral("dados"));
    QDir(m_dir.path()).mkpath(QStringLiteral("trava"));
}

ServidorPrivado::~ServidorPrivado() {
    mata();
}

bool ServidorPrivado::instalado() {
    return QFileInfo(kServidor).isExecutable() && QFileInfo(kIsql).isExecutable();
}

QString ServidorPrivado::pasta() const {
    return m_dir.filePath(QStringLiteral("dados"));
}

QString ServidorPrivado::servidor() const {
    return QStringLiteral("127.0.0.1/") + QString::number(m_porta);
}

QString ServidorPrivado::prefixo() const {
    return servidor() + QLatin1Char(':');
}

db::ConnectionParams ServidorPrivado::dono(const QString &arquivo) const {
    db::ConnectionParams p;
    p.database = prefixo() + arquivo;
    p.user = QStringLiteral("SYSDBA");
    p.password = m_senha;
    return p;
}

db::ConnectionParams ServidorPrivado::usuario(const QString &arquivo) const {
    db::ConnectionParams p;
    p.database = prefixo() + arquivo;
    p.user = programUser();
    p.password = programPassword();
    p.role = QStringLiteral("RoleName");
    return p;
}

bool ServidorPrivado::preparaSeguranca(QString *erro) {
    const QString raiz = m_dir.filePath(QStringLiteral("raiz"));
    const QString seguranca = m_dir.filePath(QStringLiteral("security3.fdb"));
    // The root is rewritten on every call, before the m_preparado check, because the configuration
    // carries the port and a retry in inicia changes it. IpcName follows the port too.
    const QString instalacao = db::firebirdInstallation(db::clientLibrary(QString()).path);
    const QByteArray configuracao =
        QByteArrayLiteral("ServerMode = Super\nRemoteBindAddress = 127.0.0.1\n") +
        QByteArrayLiteral("RemoteServicePort = ") + QByteArray::number(m_porta) +
        QByteArrayLiteral("\nSecurityDatabase = ") + QFile::encodeName(seguranca) +
        QByteArrayLiteral("\nIpcName = ensino_teste_") + QByteArray::number(m_porta);
    if (instalacao.isEmpty() || !db::prepareEngineRoot(instalacao, raiz, configuracao)) {
        if (erro)
            *erro = QStringLiteral("sem instalação do Firebird para a raiz de configuração");
        return false;
    }
    if (m_preparado)
        return true;
    // The security database is made through the embedded engine of a process of its own,
    // under the server's root, before the server owns it.
    QProcess isql;
    // The same FIREBIRD and FIREBIRD_LOCK values the server gets in iniciaNaPorta, so isql works
    // under the private root and lock folder.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD"), raiz);
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.filePath(QStringLiteral("trava")));
    isql.setProcessEnvironment(ambiente);
    isql.start(kIsql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    isql.write(QStringLiteral("CREATE DATABASE '%1';\n"
                              "CREATE USER SYSDBA PASSWORD '%2' USING PLUGIN Srp;\n"
                              "CREATE USER %3 PASSWORD '%4' USING PLUGIN Srp;\n"
                              "COMMIT;\n")
                   .arg(seguranca, m_senha, programUser(), programPassword())
                   .toUtf8());
    isql.closeWriteChannel();
    // Success needs isql to finish within 60 seconds with code 0, and the file must exist. Only
    // then is the script skipped on later calls.
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0 || !QFileInfo::exists(seguranca)) {
        if (erro)
            *erro = QStringLiteral("isql: ") + QString::fromUtf8(isql.readAllStandardError());
        return false;
    }
    m_preparado = true;
    return true;
}

bool ServidorPrivado::responde() const {
    try {
        db::Connection c;
        // Probes a database that does not exist. Any answer except a network error, even a
        // refusal, shows the server is listening.
        c.open(dono(pasta() + QStringLiteral("/nenhum.fdb")));
        return true;
    } catch (const db::DbError &e) {
        // The server answered that the file is not there.
        return !e.hasCode(isc_network_error);
    }
}

bool ServidorPrivado::inicia(QString *erro) {
    if (rodando())
        return true;
    // A port some other program holds: another one, until the server has run once (then its
    // clients know the port).
    const int tentativas = m_jaIniciou ? 1 : 3;
    for (int tentativa = 0; tentativa < tentativas; ++tentativa) {
        if (iniciaNaPorta(erro)) {
            m_jaIniciou = true;
            return true;
        }
        if (!m_jaIniciou)
            m_porta += 3000;
    }
    return false;
}

bool ServidorPrivado::iniciaNaPorta(QString *erro) {
    if (!preparaSeguranca(erro))
        return false;
    // A new process object replaces any stopped one. stderr is appended to servidor.log, so the
    // log keeps earlier runs.
    m_processo = std::make_unique<QProcess>();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD"), m_dir.filePath(QStringLiteral("raiz")));
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.filePath(QStringLiteral("trava")));
    m_processo->setProcessEnvironment(ambiente);
    m_processo->setStandardOutputFile(QProcess::nullDevice());
    m_processo->setStandardErrorFile(m_dir.filePath(QStringLiteral("servidor.log")),
                                     QIODevice::Append);
    m_processo->start(kServidor, {});
    if (!m_processo->waitForStarted(10000)) {
        if (erro)
            *erro = m_processo->errorString();
        return false;
    }
    // Bounded: about ten seconds for the server to listen.
    for (int i = 0; i < 100; ++i) {
        if (m_processo->state() != QProcess::Running)
            break;
        if (responde())
            return true;
        QThread::msleep(100);
    }
    if (erro)
        *erro = QStringLiteral("o servidor não respondeu na porta ") + QString::number(m_porta);
    // Kills a server that started but never answered, so the next try begins with no process.
    mata();
    return false;
}

void ServidorPrivado::mata() {
    if (!m_processo)
        return;
    if (m_processo->state() != QProcess::NotRunning) {
        // SIGKILL with no shutdown, then up to 10 seconds for it to end. The reset below leaves
        // rodando() false.
        m_processo->kill();
        m_processo->waitForFinished(10000);
    }
    m_processo.reset();
}

bool ServidorPrivado::rodando() const {
    return m_processo && m_processo->state() == QProcess::Running;
}

} // namespace testsupport
