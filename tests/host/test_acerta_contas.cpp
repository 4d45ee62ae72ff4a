/*
 * Tests the bank-account fix-up against a test database held by AmbienteQuadro: ContaDoDescon,
 * which splits a DESCON row into number and check digit, the pending count ContasPendentes, the
 * summary text of ResultadoAcerto and the run ACERTA_CONTAS_BANCARIA itself. The fixture writes
 * companies, DESCON accounts and CONDIA_TCE postings straight into the tables, each posting tagged
 * with a key in BALCO so that its CONTA can be read back after the run. Besides the filled codes,
 * the runs check that TRAVADIARIO ends as it began, that the wait notice opens and closes once and
 * that no transaction stays open, also after a cancel or a failure raised by a trigger.
 */
#include "host/acerta_contas.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "tests/support/statements/ambiente_quadro.h"

#include <QDate>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

using testsupport::AmbienteQuadro;

struct CasoConta {
    const char *conta;
    const char *contaXml;
    const char *dvContaXml;
    const char *numero;
    const char *digito;
};

// The expected values show the rules: with a blank CONTA_XML the number and digit come from CONTA,
// non-digits dropped from the number ("12.34/5-6" gives 12345 and 6) and the digit upper-cased
// ("1234-x" gives X); a non-blank CONTA_XML is taken as it stands, leading space included, with
// DV_CONTA_XML as the digit (empty when blank), and CONTA is then not used.
TEST(AcertaContas, NumberAndCheckDigitOfADesconRow) {
    const CasoConta casos[] = {
        {"1234-5", "", "", "1234", "5"},
        {"1234-x", "", "", "1234", "X"},
        {"12.34/5-6", "  ", "", "12345", "6"},
        {"1234 ", "", "", "1234", ""},
        {"", "999", "1", "", ""},
        {"   ", "999", "1", "", ""},
        {"5555-1", "0005555", "", "0005555", ""},
        {"5555-1", "0005555", "  ", "0005555", ""},
        {"7777-2", " 7777", "3", " 7777", "3"},
        {"7", "", "", "", "7"},
    };
    for (const CasoConta &c : casos) {
        const ContaBancaria r =
            ContaDoDescon(QString::fromUtf8(c.conta), QString::fromUtf8(c.contaXml),
                          QString::fromUtf8(c.dvContaXml));
        EXPECT_EQ(r.numero, QString::fromUtf8(c.numero)) << c.conta;
        EXPECT_EQ(r.digito, QString::fromUtf8(c.digito)) << c.conta;
    }
}

// Companies 1 and 3 with lock dates, 2 incorporated into another one; the saved copies hold
// older dates that must never come back.
class AcertaContasTest : public ::testing::Test {
protected:
    // Two companies with a lock date and company 2, the incorporated one, without; the order 1, 2,
    // 3 is the order travasAntes lists them in.
    void SetUp() override {
        empresa(1, QStringLiteral("N"), QDate(2019, 3, 31));
        empresa(2, QStringLiteral("S"), std::nullopt);
        empresa(3, QString(), QDate(2019, 6, 30));
    }

    db::Connection &banco() { return amb.banco(); }

    // An empty incorporado and an absent trava are stored as NULL; the saved copy is always
    // 2017-01-01, a date no lock may end up with after a run.
    void empresa(int codigo, const QString &incorporado, std::optional<QDate> trava) {
        banco().execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, INCORPORADO, "
                                       "TRAVADIARIO, BKP_TRAVADIARIO) VALUES (?, ?, ?, ?, ?)"),
                        {codigo, QStringLiteral("ENTIDADE %1").arg(codigo),
                         incorporado.isEmpty() ? QVariant() : QVariant(incorporado),
                         trava ? QVariant(*trava) : QVariant(), QDate(2017, 1, 1)});
    }
    void descon(const QVariant &conta, const QVariant &contaXml, const QVariant &dv) {
        banco().execute(
            QStringLiteral("INSERT INTO DESCON (CONTA, CONTA_XML, DV_CONTA_XML) VALUES (?, ?, ?)"),
            {conta, contaXml, dv});
    }
    // A posting, found again by the key kept in its BALCO.
    void lancamento(const QString &chave, int ug, const QVariant &contaXml, const QVariant &dv,
                    const QVariant &conta = {}) {
        // BALCO holds the case's key so that conta() finds this row again; conta defaults to NULL,
        // a posting still to be fixed.
        banco().execute(QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, UG, CONTA_XML, "
                                       "DVCONTA_XML, CONTA) VALUES (?, ?, ?, ?, ?)"),
                        {chave, ug, contaXml, dv, conta});
    }
    QVariant conta(const QString &chave) {
        return banco()
            .query(QStringLiteral("SELECT CONTA FROM CONDIA_TCE WHERE BALCO = ?"), {chave})
            .value(0, QStringLiteral("CONTA"));
    }
    // Ordered by EMPRESA so that the list compares position by position with travasAntes.
    QList<QVariant> travas() {
        QList<QVariant> datas;
        const auto r =
            banco().query(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA ORDER BY EMPRESA"));
        for (const auto &linha : r.rows)
            datas.append(linha.at(0));
        return datas;
    }
    void ddl(const QString &sql) { banco().execute(sql); }
    // The triggers run with the program user's rights.
    void excecao(const QString &nome, const QString &texto) {
        ddl(QStringLiteral("CREATE EXCEPTION ") + nome + QStringLiteral(" '") + texto + u'\'');
        ddl(QStringLiteral("GRANT USAGE ON EXCEPTION ") + nome + QStringLiteral(" TO PUBLIC"));
    }

    AmbienteQuadro amb;
    const QList<QVariant> travasAntes{QDate(2019, 3, 31), QVariant(), QDate(2019, 6, 30)};
};

// "a" belongs to the incorporated company 2, "b" has no CONTA_XML and "c" already has its code, so
// nothing is pending until "d" adds a posting of company 9.
TEST_F(AcertaContasTest, PendingCountLeavesOutIncorporatedCompaniesAndPostingsWithoutNumber) {
    lancamento(QStringLiteral("a"), 2, QStringLiteral("1234"), QStringLiteral("5"));
    lancamento(QStringLiteral("b"), 1, QVariant(), QVariant());
    lancamento(QStringLiteral("c"), 1, QStringLiteral("1234"), QStringLiteral("5"),
               QStringLiteral("1234-5"));
    EXPECT_FALSE(ContasPendentes());
    lancamento(QStringLiteral("d"), 9, QStringLiteral("1234"), QStringLiteral("5"));
    EXPECT_TRUE(ContasPendentes()); // a company missing from TABEMPRESA counts as not incorporated
}

TEST_F(AcertaContasTest, FillsTheAccountCodeOfMatchingPostingsAndKeepsTheLockDates) {
    // The host refuses changes to postings of a locked journal: the fix-up must unlock first.
    excecao(QStringLiteral("E_TRAVADO"), QStringLiteral("diario travado"));
    // An update of a posting of company 1 or 3 fails while its TRAVADIARIO is set, so a filled
    // code for those companies shows the run cleared the locks around its updates, and travas() at
    // the end that it put them back.
    ddl(QStringLiteral("CREATE TRIGGER T_TRAVA FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
                       "IF (EXISTS(SELECT 1 FROM TABEMPRESA WHERE EMPRESA = NEW.UG AND "
                       "TRAVADIARIO IS NOT NULL)) THEN EXCEPTION E_TRAVADO; END"));
    descon(QStringLiteral("1234-5"), QVariant(), QVariant());
    descon(QStringLiteral("9876-x"), QVariant(), QVariant());
    descon(QStringLiteral("5555-1"), QStringLiteral("0005555"), QString());
    descon(QStringLiteral("7777-2"), QStringLiteral("7777"), QStringLiteral("3"));
    descon(QString(), QStringLiteral("4444"), QStringLiteral("4"));

    // A non-null empty string: "conta vazia", with empty CONTA_XML and digit, is expected to end
    // with an empty CONTA, while "sem conta xml", all NULL, stays NULL.
    const QString vazio = QLatin1String("");
    struct Caso {
        const char *chave;
        int ug;
        QVariant contaXml, dv, conta, esperado;
    };
    // Per the expectations, the digit must equal the one ContaDoDescon gives, so "X" matches
    // "9876-x" and "x" does not; "dv vazio" matches 5555-1 through its CONTA_XML and empty digit,
    // while "digito da conta" does not match 7777 with the 2 of CONTA; a CONTA already set ("ja
    // tem") is left alone, and the incorporated company 2 is filled too.
    const Caso casos[] = {
        {"digito", 1, QStringLiteral("1234"), QStringLiteral("5"), {}, QStringLiteral("1234-5")},
        {"outro digito", 1, QStringLiteral("1234"), QStringLiteral("6"), {}, {}},
        {"ja tem", 3, QStringLiteral("1234"), QStringLiteral("5"), QStringLiteral("OUTRA"),
         QStringLiteral("OUTRA")},
        {"x maiusculo",
         3,
         QStringLiteral("9876"),
         QStringLiteral("X"),
         {},
         QStringLiteral("9876-x")},
        {"x minusculo", 1, QStringLiteral("9876"), QStringLiteral("x"), {}, {}},
        {"dv vazio", 1, QStringLiteral("0005555"), vazio, {}, QStringLiteral("5555-1")},
        {"dv informado", 1, QStringLiteral("0005555"), QStringLiteral("1"), {}, {}},
        {"dv nulo", 1, QStringLiteral("0005555"), {}, {}, {}},
        {"incorporada",
         2,
         QStringLiteral("7777"),
         QStringLiteral("3"),
         {},
         QStringLiteral("7777-2")},
        {"digito da conta", 1, QStringLiteral("7777"), QStringLiteral("2"), {}, {}},
        {"conta vazia", 1, vazio, vazio, {}, vazio},
        {"sem conta xml", 1, {}, {}, {}, {}},
    };
    for (const Caso &c : casos)
        lancamento(QString::fromUtf8(c.chave), c.ug, c.contaXml, c.dv, c.conta);

    const ResultadoAcerto acerto = ACERTA_CONTAS_BANCARIA();

    // The rows whose CONTA changes are "digito", "x maiusculo", "dv vazio", "incorporada" and
    // "conta vazia", the five counted below.
    for (const Caso &c : casos)
        EXPECT_EQ(conta(QString::fromUtf8(c.chave)), c.esperado) << c.chave;
    // What it tells: the postings it filled, the DESCON accounts that filled them, and those
    // still without one (of companies not incorporated: "outro digito", "x minusculo",
    // "dv informado", "dv nulo", "digito da conta").
    EXPECT_EQ(acerto.lancamentos, 5);
    EXPECT_EQ(acerto.contas, 5);
    EXPECT_EQ(acerto.pendentes, 5);
    // The lock dates come back to exactly what SetUp wrote, company 2's NULL included.
    EXPECT_EQ(travas(), travasAntes);
    EXPECT_EQ(amb.interacao.aguardeAbertos, 1);
    EXPECT_EQ(amb.interacao.aguardeFechados, 1);
    EXPECT_TRUE(amb.interacao.mensagens.isEmpty());
    EXPECT_FALSE(amb.tdm().Conexao.inTransaction());
}

TEST(AcertaContas, WhatTheFixUpTellsTheUser) {
    // Fields in order: postings filled, accounts used, postings still pending. The texts use the
    // singular for 1, a dot between thousands ("1.234") and a tail about DESCON only when some are
    // pending.
    const struct {
        ResultadoAcerto r;
        QString texto;
    } casos[] = {
        {{16, 3, 0}, QStringLiteral("16 lançamentos acertados em 3 contas.")},
        {{1, 1, 0}, QStringLiteral("1 lançamento acertado em 1 conta.")},
        {{1234, 2, 1},
         QStringLiteral("1.234 lançamentos acertados em 2 contas; 1 lançamento importado continua "
                        "sem conta, pois sua conta bancária não está no cadastro de contas "
                        "(DESCON).")},
        {{0, 0, 5},
         QStringLiteral("Nenhum lançamento foi acertado: 5 lançamentos importados continuam sem "
                        "conta, pois suas contas bancárias não estão no cadastro de contas "
                        "(DESCON).")},
        {{0, 0, 0}, QStringLiteral("Nenhum lançamento foi acertado.")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.r.texto(), c.texto);
}

// Cancelled while an update waits on a posting another program holds: everything is rolled
// back (the accounts filled before it, the lock dates and their saved copy) and the next run
// does the whole fix-up.
TEST_F(AcertaContasTest, ACancelledFixUpLeavesEverythingAsItWas) {
    descon(QStringLiteral("1111-1"), QVariant(), QVariant());
    descon(QStringLiteral("2222-2"), QVariant(), QVariant());
    lancamento(QStringLiteral("1111"), 1, QStringLiteral("1111"), QStringLiteral("1"));
    lancamento(QStringLiteral("2222"), 1, QStringLiteral("2222"), QStringLiteral("2"));
    const auto copias = [&] {
        return banco()
            .query(QStringLiteral("SELECT BKP_TRAVADIARIO FROM TABEMPRESA ORDER BY EMPRESA"))
            .rows;
    };
    const auto copiasAntes = copias();
    // This connection's uncommitted update holds a lock on posting 2222, so the fix-up's own
    // update of that row waits until the cancel.
    banco().startTransaction();
    banco().execute(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = DEBIT WHERE BALCO = '2222'"));

    // Another thread cancels once the fix-up waits on that posting.
    db::Connection monitor;
    // A connection of its own, since the test thread stays blocked inside the fix-up.
    monitor.open(banco().params());
    std::atomic<bool> cancelou{false};
    std::thread canceladora([&] {
        // Polls up to 400 times, 25 ms apart, about ten seconds, for an active statement
        // (MON$STATE = 1) that is the fix-up's update; CONTAINING matches without regard to case.
        for (int i = 0; i < 400 && !cancelou; ++i) {
            const auto r = monitor.query(QStringLiteral(
                "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$SQL_TEXT "
                "CONTAINING 'update condia_tce set conta'"));
            if (r.rows[0][0].toLongLong() > 0) {
                db::cancelRunningOperations();
                cancelou = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    });
    try {
        ACERTA_CONTAS_BANCARIA();
        ADD_FAILURE() << "the fix-up was not cancelled";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.cancelled()) << e.what();
    }
    canceladora.join();
    // Called after the cancel and before this connection's rollback, which releases the lock on
    // 2222.
    db::allowOperationsAgain();
    banco().rollback();
    EXPECT_TRUE(cancelou);
    // Even 1111, which waits on no lock, stays NULL.
    EXPECT_EQ(conta(QStringLiteral("1111")), QVariant());
    EXPECT_EQ(conta(QStringLiteral("2222")), QVariant());
    EXPECT_EQ(travas(), travasAntes);
    EXPECT_EQ(copias(), copiasAntes);
    EXPECT_FALSE(amb.tdm().Conexao.inTransaction());

    // With the lock released, a second run fills both postings.
    const ResultadoAcerto acerto = ACERTA_CONTAS_BANCARIA();
    EXPECT_EQ(acerto.lancamentos, 2);
    EXPECT_EQ(conta(QStringLiteral("2222")), QStringLiteral("2222-2"));
}

TEST_F(AcertaContasTest, HostileAccountTextsAreDataNotSql) {
    const QString hostil = QStringLiteral("1'; DELETE");
    // The DESCON row holds quotes and SQL words in all three columns; "alvo" carries the same
    // CONTA_XML and digit, so it must receive the CONTA text as it is, and "outro" must stay NULL,
    // which shows the quoted OR did not widen the match to other rows.
    descon(hostil, QStringLiteral("1' OR '1'='1"), QStringLiteral("'"));
    lancamento(QStringLiteral("alvo"), 1, QStringLiteral("1' OR '1'='1"), QStringLiteral("'"));
    lancamento(QStringLiteral("outro"), 1, QStringLiteral("1234"), QStringLiteral("5"));
    ACERTA_CONTAS_BANCARIA();
    EXPECT_EQ(conta(QStringLiteral("alvo")), hostil);
    EXPECT_EQ(conta(QStringLiteral("outro")), QVariant());
}

// A failure in the middle: by a trigger on the second update, or on saving the lock dates.
TEST_F(AcertaContasTest, AFailureKeepsTheLockDatesAndTheEarlierUpdatesAndReachesTheCaller) {
    excecao(QStringLiteral("E_FALHA"), QStringLiteral("falha injetada"));
    struct Caso {
        const char *nome;
        const char *gatilho;
        QVariant esperado1111;
    };
    // In the first case the failure comes on the second posting after 1111 was filled, and that
    // update is kept; in the second it comes while saving the lock copies, before any posting
    // changes, so 1111 stays NULL.
    const Caso casos[] = {
        {"segunda atualizacao",
         "CREATE TRIGGER T_FALHA FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
         "IF (NEW.CONTA = '2222-2') THEN EXCEPTION E_FALHA; END",
         QStringLiteral("1111-1")},
        {"copia das travas",
         "CREATE TRIGGER T_FALHA FOR TABEMPRESA BEFORE UPDATE AS BEGIN "
         "IF (NEW.BKP_TRAVADIARIO IS DISTINCT FROM OLD.BKP_TRAVADIARIO AND NEW.EMPRESA = 3) "
         "THEN EXCEPTION E_FALHA; END",
         QVariant()},
    };
    descon(QStringLiteral("1111-1"), QVariant(), QVariant());
    descon(QStringLiteral("2222-2"), QVariant(), QVariant());
    descon(QStringLiteral("3333-3"), QVariant(), QVariant());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        banco().execute(QStringLiteral("DELETE FROM CONDIA_TCE"));
        // Resets the saved copies and the postings so that each case starts from the same state.
        banco().execute(QStringLiteral("UPDATE TABEMPRESA SET BKP_TRAVADIARIO = '2017-01-01'"));
        for (const QString &n :
             {QStringLiteral("1111"), QStringLiteral("2222"), QStringLiteral("3333")})
            lancamento(n, 1, n, n.right(1));
        ddl(QString::fromUtf8(c.gatilho));
        // Clears the wait-notice counters so that each case counts only its own.
        amb.interacao = {};

        try {
            ACERTA_CONTAS_BANCARIA();
            ADD_FAILURE() << "the failure did not reach the caller";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("falha injetada"))) << e.what();
        }

        EXPECT_EQ(travas(), travasAntes);
        EXPECT_EQ(conta(QStringLiteral("1111")), c.esperado1111);
        EXPECT_EQ(conta(QStringLiteral("2222")), QVariant());
        EXPECT_EQ(conta(QStringLiteral("3333")), QVariant());
        EXPECT_EQ(amb.interacao.aguardeAbertos, 1);
        EXPECT_EQ(amb.interacao.aguardeFechados, 1);
        EXPECT_FALSE(amb.tdm().Conexao.inTransaction());
        // Dropped at the end of each case so the next one can create a trigger under the same
        // name.
        ddl(QStringLiteral("DROP TRIGGER T_FALHA"));
    }
}

} // namespace
