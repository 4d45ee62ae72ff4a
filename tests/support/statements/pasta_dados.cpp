/*
 * Sets up a temporary program folder for tests: the constructor writes a NORV.INI that puts the
 * data base under the same temporary directory and registers the folder, and the destructor clears
 * that registration.
 */
#include "tests/support/statements/pasta_dados.h"

#include "host/pasta_programa.h"

#include <QDir>
#include <QFile>

namespace testsupport {

PastaDeDados::PastaDeDados(bool criaPasta, const QString &ano) : m_ano(ano) {
    const QString prog = m_dir.filePath(QStringLiteral("prog")) + u'/';
    QDir().mkpath(prog);
    QFile ini(prog + QStringLiteral("NORV.INI"));
    // If the file cannot be opened, the program folder is still registered, without an INI.
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[NORV]\r\nAno=" + ano.toLatin1() + "\r\nCaminho_Base_Dados=" +
                  m_dir.filePath(QStringLiteral("base")).toLocal8Bit() + "/\r\n");
    DefinePastaPrograma(prog);
    if (criaPasta)
        QDir().mkpath(pasta());
}

PastaDeDados::~PastaDeDados() {
    DefinePastaPrograma(QString());
}

QString PastaDeDados::pasta() const {
    return m_dir.filePath(QStringLiteral("base/ARQ") + m_ano);
}

QString PastaDeDados::arquivo(const QString &nome) const {
    return pasta() + u'/' + nome;
}

} // namespace testsupport
