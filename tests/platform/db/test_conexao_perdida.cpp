// A server that stops under an open connection and comes back: the failing call says why,
// the next statement attaches again, and a transaction that was open is not silently lost.
#include "demo/host_schema.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "tests/support/servidor_privado.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using db::Connection;
using db::DbError;
using testsupport::ServidorPrivado;

namespace {

// Skips where the server program is not installed; scripts/test requires it.
#define REQUER_SERVIDOR_INSTALADO()                                                                \
    do {                                                                                           \
        if (!ServidorPrivado::instalado()) {                                                       \
            ASSERT_FALSE(testsupport::TestDatabase::serverRequired())                              \
                << "the Firebird server program is not installed";                                 \
            GTEST_SKIP() << "no Firebird server program";                                          \
        }                                                                                          \
    } while (false)

qint64 clientes(Connection &c) {
    return c.query(QStringLiteral("SELECT COUNT(*) AS N FROM CADCLI"))
        .value(0, QStringLiteral("N"))
        .toLongLong();
}

} // namespace

TEST(DbConexaoPerdida, TheNextStatementAttachesAgainOnceTheServerIsBack) {
    REQUER_SERVIDOR_INSTALADO();
    ServidorPrivado servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << erro.toStdString();
    const QString arquivo = servidor.pasta() + QStringLiteral("/perdida.fdb");
    demo::createHostDatabase(servidor.dono(arquivo));

    Connection c;
    c.open(servidor.usuario(arquivo));
    db::Statement contagem(c, QStringLiteral("SELECT COUNT(*) AS N FROM CADCLI"));
    EXPECT_EQ(contagem.query().value(0, QStringLiteral("N")).toLongLong(), 0);

    servidor.mata();
    try {
        clientes(c);
        FAIL() << "the statement ran on a dead server";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
    }
    // Still down: the attempt to attach again fails with the engine's reason.
    try {
        clientes(c);
        FAIL() << "attached to a dead server";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("127.0.0.1"))) << e.message().toStdString();
    }
    EXPECT_TRUE(c.isOpen());

    ASSERT_TRUE(servidor.inicia(&erro)) << erro.toStdString();
    c.execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('Depois', '2019')"));
    EXPECT_EQ(clientes(c), 1);
    // Prepared on the attachment that was lost: prepared again on the new one.
    EXPECT_EQ(contagem.query().value(0, QStringLiteral("N")).toLongLong(), 1);
}

TEST(DbConexaoPerdida, ATransactionLostWithTheServerIsRefusedUntilRolledBack) {
    REQUER_SERVIDOR_INSTALADO();
    ServidorPrivado servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << erro.toStdString();
    const QString arquivo = servidor.pasta() + QStringLiteral("/transacao.fdb");
    demo::createHostDatabase(servidor.dono(arquivo));

    Connection c;
    c.open(servidor.usuario(arquivo));
    c.startTransaction();
    c.execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('Perdido', '2019')"));
    servidor.mata();
    EXPECT_THROW(
        c.execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('Nunca', '2019')")),
        DbError);
    ASSERT_TRUE(servidor.inicia(&erro)) << erro.toStdString();
    // The work before the loss is gone; carrying on as if the transaction were open would
    // commit half of it.
    try {
        clientes(c);
        FAIL() << "a statement ran in a transaction that is gone";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("transação"))) << e.message().toStdString();
    }
    EXPECT_THROW(c.commit(), DbError);
    c.rollback();
    EXPECT_EQ(clientes(c), 0);
}
