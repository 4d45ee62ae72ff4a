// The bank-account fix-up in a process of its own, for the test that kills it: attaches to
// the database named by its argument (embedded engine, as the desktop program on a local
// database), says "inicio" on stdout and runs the fix-up, then says "fim".
#include "host/acerta_contas.h"
#include "host/tdm.h"
#include "platform/db/client_library.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Tdm tdm;
    db::ConnectionParams p;
    p.database = QString::fromLocal8Bit(argv[1]);
    p.user = QStringLiteral("SYSDBA");
    tdm.abreConexao(p);
    QTextStream saida(stdout);
    saida << "inicio" << Qt::endl;
    ACERTA_CONTAS_BANCARIA();
    saida << "fim" << Qt::endl;
    tdm.Conexao.close();
    db::shutdownClientLibraries();
    return 0;
}
