#pragma once

#include "platform/db/connection.h"

#include <QList>
#include <QMap>
#include <QTemporaryDir>

namespace testsupport {

// A host installation on the test server: a data folder open to the server's own user holding
// ARQ<Ano>/NORV<Ano>.FDB for each year, each with its client record of that year, and a
// program folder whose NORV.INI names the server, that folder and the settings year. The
// databases are dropped at the end.
class InstalacaoServidor {
public:
    InstalacaoServidor(const QList<int> &anos, int anoConfigurado);
    ~InstalacaoServidor();

    QString pastaPrograma() const { return m_programa.path(); }
    // The year's database as its owner (SYSDBA) reaches it.
    db::ConnectionParams banco(int ano) const { return m_bancos.value(ano); }

private:
    QTemporaryDir m_base;
    QTemporaryDir m_programa;
    QMap<int, db::ConnectionParams> m_bancos;
};

} // namespace testsupport
