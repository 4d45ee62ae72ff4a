/*
 * Checks ConsultaContas against postings written to a test database. SetUp inserts commitment and
 * budget-line rows and six postings. Each filter case opens the query into the fixture's dataset
 * and compares the "BALCO EMPENHADO" rows and the total with figures traced by hand. The
 * CONDIA_TCE row count must still be six afterwards, so texts shaped like SQL never change the
 * table. A text where a number is wanted must throw DbError and leave the dataset closed, with a
 * total of zero.
 */
#include "platform/db/db_error.h"
#include "settings/consulta_contas.h"
#include "tests/support/statements/ambiente_quadro.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Lancamento;

// Postings: a 6212 account with a credit and a debit on one day (balance 70) and a later
// credit, a 6213 account, an account with a quote in its code whose function comes from its
// budget line, and a posting without an account, which never shows.
class ConsultaContasTest : public ::testing::Test {
protected:
    // PKEMP 1 and 2 tie postings to these commitments and their categories and program texts.
    // DESDIS row 10 gives posting d its function 10 and subfunction 301.
    void SetUp() override {
        db::Connection &b = amb.banco();
        b.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, CATEC, CFPRO_ANT) VALUES "
                                 "(1, '3.1.90.11.00', '12.361.0001')"));
        b.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, CATEC, CFPRO_ANT) VALUES "
                                 "(2, '3.3.90.39.00', '12.365.0001')"));
        b.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES "
                                 "(10, 10, 301, '3.3.90.30.00')"));
        // Builds a posting with only account, date, credit and debit set; the other fields keep
        // their defaults.
        const auto conta = [](const char *balco, QDate data, double credito, double debito) {
            Lancamento l;
            l.balco = QString::fromUtf8(balco);
            l.data = data;
            l.credito = credito;
            l.debito = debito;
            return l;
        };
        Lancamento a = conta("621200000", QDate(2019, 1, 15), 100, 0);
        a.cdfuncao = 12;
        a.cdsubfuncao = 361;
        a.fongrupo = QStringLiteral("001");
        a.vingrupo = QStringLiteral("101");
        a.pkemp = 1;
        amb.insere(a);
        // b2 repeats a's account and day with a debit of 30, so the account's row shows 100 - 30 =
        // 70.
        Lancamento b2 = a;
        b2.credito = 0;
        b2.debito = 30;
        amb.insere(b2);
        Lancamento e = a;
        e.data = QDate(2019, 4, 1);
        e.credito = 7;
        // Without a commitment, e drops out of the category filter: "3.1" keeps only a's row, 70.
        e.pkemp = QVariant();
        amb.insere(e);
        Lancamento c = conta("621300000", QDate(2019, 2, 10), 50, 0);
        c.pkemp = 2; // function and subfunction from the commitment's program text
        c.fongrupo = QStringLiteral("002");
        amb.insere(c);
        Lancamento d = conta("O'BRIEN%X", QDate(2019, 3, 31), 5, 0);
        d.fichaDes = 10;
        amb.insere(d);
        // The posting with an empty account never shows, yet it is the sixth row counted by
        // lancamentos().
        amb.insere(conta("", QDate(2019, 1, 15), 1000, 0));
    }

    // "BALCO EMPENHADO" per row, in the order of the result, and the total.
    QStringList linhas(const FiltroConsultaContas &f) {
        // abre runs the query into cds. QString::number prints 70.0 as "70", which is why the
        // expected texts carry no decimals.
        ConsultaContas::abre(amb.tdm(), cds, f);
        QStringList r;
        for (cds.first(); !cds.eof(); cds.next())
            r << cds.asString(QStringLiteral("BALCO")) + u' ' +
                     QString::number(cds.asFloat(QStringLiteral("EMPENHADO")));
        return r;
    }
    // Counts every CONDIA_TCE row; the tests expect the six SetUp inserted.
    qint64 lancamentos() {
        return amb.banco()
            .query(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE"))
            .rows.at(0)
            .at(0)
            .toLongLong();
    }

    testsupport::AmbienteQuadro amb;
    ds::ClientDataSet cds;
};

TEST_F(ConsultaContasTest, FiltersGiveTheGroupsOfTheTypedConditions) {
    struct Caso {
        const char *nome;
        FiltroConsultaContas filtro;
        QStringList esperado;
        double total;
    };
    const QString a = QStringLiteral("621200000 70"), e = QStringLiteral("621200000 7"),
                  c = QStringLiteral("621300000 50"), d = QStringLiteral("O'BRIEN%X 5");
    // Traced totals: with no filter, 70 + 7 + 50 + 5 = 132. The period to 31 March drops e (1
    // April), giving 125. Function 12 drops d (function 10), giving 127. Fund "00" matches both
    // 001 and 002, giving 127. In "_02" the underscore matches any single character, so only c's
    // 002 matches, giving 50. A start date alone changes nothing.
    const Caso casos[] = {
        {"sem filtro", {}, {a, e, c, d}, 132},
        {"conta", {.conta = QStringLiteral("6212")}, {a, e}, 77},
        {"conta com aspa", {.conta = QStringLiteral("O'B")}, {d}, 5},
        {"conta mais longa que a coluna",
         {.conta = QStringLiteral("62120000000000000000000")},
         {},
         0},
        {"injecao", {.conta = QStringLiteral("%'; DROP TABLE CONDIA_TCE; --")}, {}, 0},
        {"injecao na categoria", {.catec = QStringLiteral("' OR '1'='1")}, {}, 0},
        {"categoria do empenho", {.catec = QStringLiteral("3.1")}, {a}, 70},
        {"periodo", {.dataIni = QDate(2019, 1, 1), .dataFim = QDate(2019, 3, 31)}, {a, c, d}, 125},
        {"so a data inicial", {.dataIni = QDate(2019, 4, 1)}, {a, e, c, d}, 132},
        {"funcao", {.funcao = QStringLiteral("12")}, {a, e, c}, 127},
        {"funcao da ficha", {.funcao = QStringLiteral("010")}, {d}, 5},
        {"uma subfuncao",
         {.sub1 = QStringLiteral("361"), .sub2 = QStringLiteral("361")},
         {a, e},
         77},
        {"faixa de subfuncoes",
         {.sub1 = QStringLiteral("300"), .sub2 = QStringLiteral("365")},
         {a, e, c, d},
         132},
        {"so a primeira subfuncao", {.sub1 = QStringLiteral("301")}, {a, e, c, d}, 132},
        {"fonte", {.fon = QStringLiteral("00")}, {a, e, c}, 127},
        {"fonte com curinga", {.fon = QStringLiteral("_02")}, {c}, 50},
        {"vinculo", {.vinGrupo = QStringLiteral("10")}, {a, e}, 77},
        {"vinculo e conta",
         {.conta = QStringLiteral("6213"), .vinGrupo = QStringLiteral("10")},
         {},
         0},
    };
    // Each case reopens cds, and total then reads the dataset that case left.
    for (const Caso &caso : casos) {
        EXPECT_EQ(linhas(caso.filtro), caso.esperado) << caso.nome;
        EXPECT_DOUBLE_EQ(ConsultaContas::total(cds), caso.total) << caso.nome;
    }
    EXPECT_EQ(lancamentos(), 6);
}

TEST_F(ConsultaContasTest, TypedTextsTravelAsValues) {
    // monta only builds the statement and its parameters. The account "1'" travels as "1'%", a
    // prefix match, and never appears in the SQL text.
    const auto c = ConsultaContas::monta({.conta = QStringLiteral("1'"),
                                          .funcao = QStringLiteral("12"),
                                          .sub1 = QStringLiteral("361"),
                                          .sub2 = QStringLiteral("362")});
    EXPECT_FALSE(c.sql.contains(QStringLiteral("1'")));
    EXPECT_EQ(c.parametros, (QVariantList{QStringLiteral("1'%"), QStringLiteral("12"),
                                          QStringLiteral("361"), QStringLiteral("362")}));
}

TEST_F(ConsultaContasTest, ATextWhereANumberIsWantedIsRefusedAndLeavesTheResultEmpty) {
    // A 4-row result is opened first, so the check afterwards proves that the failed call closed
    // it.
    ASSERT_EQ(linhas({}).size(), 4);
    EXPECT_THROW(linhas({.funcao = QStringLiteral("12); DELETE FROM CONDIA_TCE; --")}),
                 db::DbError);
    EXPECT_FALSE(cds.isOpen());
    EXPECT_DOUBLE_EQ(ConsultaContas::total(cds), 0);
    EXPECT_EQ(lancamentos(), 6);
}

} // namespace
