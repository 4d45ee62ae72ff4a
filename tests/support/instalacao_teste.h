#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A host installation in a temporary folder, as the programs find it: NORV.INI (local mode,
// in the host's code page) and the fiscal year's empty host database under
// Caminho_Base_Dados/ARQ<ano>/. `subpasta`, when given, is the installation's folder inside the
// temporary one (a name with accents, say).
class InstalacaoTeste {
public:
    explicit InstalacaoTeste(const QString &ano = QStringLiteral("2019"),
                             const QString &subpasta = QString());
    ~InstalacaoTeste();

    QString ini() const;       // the NORV.INI path
    QString pasta() const;     // the installation folder
    QString banco() const;     // the database file
    db::Connection &conexao(); // an open owner connection, for fixtures (opened again when closed)

private:
    QTemporaryDir m_dir;
    QString m_pasta;
    QString m_ano;
    std::unique_ptr<db::Connection> m_conexao;
};

} // namespace testsupport
