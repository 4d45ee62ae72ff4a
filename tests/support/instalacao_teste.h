#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A host installation in a temporary folder, as the programs find it: NORV.INI (local mode)
// and the fiscal year's empty host database under Caminho_Base_Dados/ARQ<ano>/.
class InstalacaoTeste {
public:
    explicit InstalacaoTeste(const QString &ano = QStringLiteral("2019"));
    ~InstalacaoTeste();

    QString ini() const;       // the NORV.INI path
    QString pasta() const;     // the installation folder
    QString banco() const;     // the database file
    db::Connection &conexao(); // an open owner connection, for fixtures

private:
    QTemporaryDir m_dir;
    QString m_ano;
    std::unique_ptr<db::Connection> m_conexao;
};

} // namespace testsupport
