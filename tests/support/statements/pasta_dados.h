#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A program folder whose NORV.INI (local mode, fiscal year `ano`) puts the host's data folder
// (kind "D", where the statement cache files go) under a temporary base; the data folder
// itself exists only when asked. The program folder is restored when the object goes.
class PastaDeDados {
public:
    explicit PastaDeDados(bool criaPasta, const QString &ano = QStringLiteral("2019"));
    ~PastaDeDados();
    QString pasta() const;
    QString arquivo(const QString &nome) const;

private:
    QTemporaryDir m_dir;
    QString m_ano;
};

} // namespace testsupport
