/*
 * Creates a local host installation in a temporary folder: NORV.INI in Windows-1252 and an empty
 * host database for the year. It also hands out a lazily opened owner connection to that database.
 */
#include "tests/support/instalacao_teste.h"

#include "demo/host_schema.h"
#include "platform/text/win1252.h"

#include <QDir>
#include <QFile>

namespace testsupport {

namespace {
db::ConnectionParams dono(const QString &arquivo) {
    db::ConnectionParams p;
    p.database = arquivo;
    p.user = QStringLiteral("SYSDBA");
    return p;
}
} // namespace

InstalacaoTeste::InstalacaoTeste(const QString &ano, const QString &subpasta)
    : m_pasta(subpasta.isEmpty() ? m_dir.path() : m_dir.filePath(subpasta)), m_ano(ano) {
    const QString base = m_pasta + QStringLiteral("/dados/NORV_8/");
    QDir().mkpath(base + QStringLiteral("ARQ") + ano);
    QFile ini(this->ini());
    if (ini.open(QIODevice::WriteOnly)) {
        // The host writes its settings in its code page.
        ini.write(txt::encodeWin1252(
            QStringLiteral("[NORV]\r\nAno=%1\r\nCaminho_Base_Dados=%2\r\nServidor=\r\nDLL=\r\n"
                           "TERMINAL_SERVICES=N\r\n[QUELVAR]\r\nQUADRO2=O\r\n")
                .arg(ano, base)));
    }
    // The database is created at banco(), inside the ARQ<ano> folder made above, as SYSDBA with no
    // password set.
    demo::createHostDatabase(dono(banco()));
}

InstalacaoTeste::~InstalacaoTeste() {
    // The connection is closed before the temporary folder holding its database file is removed.
    if (m_conexao)
        m_conexao->close();
}

QString InstalacaoTeste::ini() const {
    return m_pasta + QStringLiteral("/NORV.INI");
}

QString InstalacaoTeste::pasta() const {
    return m_pasta;
}

QString InstalacaoTeste::banco() const {
    return m_pasta + QStringLiteral("/dados/NORV_8/ARQ") + m_ano + QStringLiteral("/NORV") + m_ano +
           QStringLiteral(".FDB");
}

db::Connection &InstalacaoTeste::conexao() {
    // Created on first use and reopened whenever a test has closed it, so callers always get an
    // open connection.
    if (!m_conexao)
        m_conexao = std::make_unique<db::Connection>();
    if (!m_conexao->isOpen())
        m_conexao->open(dono(banco()));
    return *m_conexao;
}

} // namespace testsupport
