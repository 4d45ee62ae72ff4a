// Which query texts the summed postings may answer: a query is let through only when every
// use of the postings' amounts, dates and months is one whose answer the sums keep.
#include "tests/support/statements/analise_consulta.h"

#include <gtest/gtest.h>

namespace {

// The tables a query may join to the postings; the case that joins CADCLI, which is not listed
// here, is refused.
const QStringList kCopiaveis = {QStringLiteral("RECTAB"), QStringLiteral("DESDIS"),
                                QStringLiteral("DESPES"), QStringLiteral("TABSUBFUNCAO")};

// One query to judge: a name printed on failure, the SQL text, the values bound to its ? marks in
// order, and the expected verdict.
struct Caso {
    const char *nome;
    const char *sql;
    QVariantList parametros;
    bool suportada;
};

} // namespace

TEST(AnaliseConsulta, OnlySumsOfAmountsAndComparisonsOfDatesAndMonthsPass) {
    // Bound both in a passing case and in the quoted-column case, so the latter's refusal comes
    // from the quoting and not from the value.
    const QVariant dataJunho = QDate(2019, 6, 30);
    // The passing cases share one shape: SUM applied directly to an amount qualified by the
    // postings' alias, dates compared with a dd.mm.yyyy literal or a bound QDate, and the month
    // compared with text. Each refused case breaks one of these or uses a form the analysis does
    // not accept at all, such as a comment, a quoted identifier, a comma list of tables, a window
    // or a derived table.
    const Caso casos[] = {
        {"grouped sums joined to a register",
         "SELECT P.CODRE, R.NOMRE, CAST(SUM(P.DEBIT)-SUM(P.CREDI) AS NUMERIC(14,2)) AS V "
         "FROM CONDIA_TCE P LEFT JOIN RECTAB R ON R.CODRENUMERO = (P.CODRE||'00') "
         "WHERE (P.BALCO LIKE '6212%') AND (P.DATAE <= '30.06.2019') GROUP BY P.CODRE, R.NOMRE",
         {},
         true},
        {"a bound date",
         "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P WHERE (P.DATAE <= ?)",
         {dataJunho},
         true},
        {"a quoted alias and SUBSTRING ... FROM",
         "SELECT SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2), COALESCE(SUM(P.DEBIT),0) AS \"SALDO\" "
         "FROM CONDIA_TCE P LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP GROUP BY 1",
         {},
         true},
        {"the month compared with text",
         "SELECT SUM(P.CREDI) FROM CONDIA_TCE P WHERE (P.MES <= '06') AND (P.BALCO = '1')",
         {},
         true},
        {"a count counts postings", "SELECT COUNT(*) FROM CONDIA_TCE P", {}, false},
        {"the latest date", "SELECT MAX(P.DATAE) FROM CONDIA_TCE P", {}, false},
        {"an amount outside a sum",
         "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P WHERE P.DEBIT > 0",
         {},
         false},
        {"a sum of an expression", "SELECT SUM(P.DEBIT * 2) FROM CONDIA_TCE P", {}, false},
        {"an unqualified amount", "SELECT SUM(DEBIT) FROM CONDIA_TCE P", {}, false},
        {"the date grouped on",
         "SELECT P.DATAE, SUM(P.DEBIT) FROM CONDIA_TCE P GROUP BY 1",
         {},
         false},
        {"the date inside an expression",
         "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P WHERE EXTRACT(MONTH FROM P.DATAE) = 6",
         {},
         false},
        {"the date compared with a computed date",
         "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P WHERE P.DATAE <= '30.06.2019' + 1",
         {},
         false},
        {"the date compared with text that is not a date",
         "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P WHERE P.DATAE <= 'TODAY'",
         {},
         false},
        {"the date bound to a number",
         "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P WHERE P.DATAE <= ?",
         {42},
         false},
        {"the month compared with a column",
         "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P WHERE P.MES <= P.BALCO",
         {},
         false},
        {"a table that is not copied",
         "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P LEFT JOIN CADCLI C ON C.EMPRESA = P.UG",
         {},
         false},
        {"the postings twice",
         "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P WHERE P.BALCO IN (SELECT Q.BALCO FROM CONDIA_TCE "
         "Q)",
         {},
         false},
        {"a derived table", "SELECT SUM(X.DEBIT) FROM (SELECT * FROM CONDIA_TCE) X", {}, false},
        {"a comment", "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P -- note", {}, false},
        {"a quoted column", "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P WHERE P.\"DATAE\" <= ?",
         {dataJunho}, false},
        {"a list of tables", "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P, RECTAB R", {}, false},
        {"a window", "SELECT SUM(P.DEBIT) OVER () FROM CONDIA_TCE P", {}, false},
        {"neither groups nor sums", "SELECT P.CODRE FROM CONDIA_TCE P", {}, false},
        {"a column the sums do not have", "SELECT P.RDB$DB_KEY, SUM(P.DEBIT) FROM CONDIA_TCE P "
                                          "GROUP BY 1", {}, false},
        {"no postings at all", "SELECT COUNT(*) FROM RDB$INDICES", {}, false},
    };
    // The reason the analysis gives is printed beside the case name, so a wrong verdict shows why
    // it was reached.
    for (const Caso &c : casos) {
        const AnaliseConsulta a =
            analisaConsulta(QString::fromUtf8(c.sql), c.parametros, kCopiaveis);
        EXPECT_EQ(a.suportada, c.suportada) << c.nome << ": " << a.motivo.toStdString();
    }
}

TEST(AnaliseConsulta, TellsTheTablesDatesAndMonthsAQueryUses) {
    // One literal date, one bound date, a month literal, and two copied tables joined in a chain,
    // the second through the first.
    const AnaliseConsulta a = analisaConsulta(
        QStringLiteral("SELECT S.NOME, SUM(P.DEBIT) FROM CONDIA_TCE P "
                       "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES "
                       "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = D.SUBFUNCAO "
                       "WHERE (P.DATAE <= '31.01.2019') AND (P.DATAE > ?) AND (P.MES = '01') "
                       "GROUP BY 1"),
        {QDate(2018, 12, 31)}, kCopiaveis);
    ASSERT_TRUE(a.suportada) << a.motivo.toStdString();
    // Only the joined copied tables are listed; CONDIA_TCE itself is not among them.
    EXPECT_EQ(a.tabelas, (QSet<QString>{QStringLiteral("DESDIS"), QStringLiteral("TABSUBFUNCAO")}));
    // The dates come in the order they appear in the text: the literal '31.01.2019', read as day,
    // month and year, before the bound 31/12/2018.
    EXPECT_EQ(a.datas, (QList<QDate>{QDate(2019, 1, 31), QDate(2018, 12, 31)}));
    EXPECT_EQ(a.meses, QStringList{QStringLiteral("01")});
}

// A print that read only some key columns lets through the queries that name none of the
// others as the postings' own.
TEST(AnaliseConsulta, AColumnTheReadingLeftOutSendsTheQueryToTheHost) {
    // Only DESCON may be joined here; CONTA and UG are the key columns the print did not read.
    const QStringList copiaveis = {QStringLiteral("DESCON")};
    const QStringList naoLidas = {QStringLiteral("CONTA"), QStringLiteral("UG")};
    // A name counts as the postings' own when it is qualified by P or left unqualified. C.CONTA
    // and an output name given with AS do not count.
    const Caso casos[] = {
        {"the postings' own",
         "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P WHERE P.CONTA = '1'",
         {},
         false},
        {"with no table", "SELECT SUM(P.DEBIT) FROM CONDIA_TCE P WHERE UG = 1", {}, false},
        {"in a join",
         "SELECT C.BANCO, SUM(P.DEBIT) FROM CONDIA_TCE P LEFT JOIN DESCON C ON C.CONTA = P.CONTA "
         "GROUP BY 1",
         {},
         false},
        {"another table's column of that name",
         "SELECT C.CONTA, SUM(P.DEBIT) FROM CONDIA_TCE P LEFT JOIN DESCON C ON C.BANCO = P.BALCO "
         "GROUP BY 1",
         {},
         true},
        {"a name given with AS",
         "SELECT P.BALCO AS CONTA, SUM(P.DEBIT) FROM CONDIA_TCE P GROUP BY 1",
         {},
         true},
    };
    for (const Caso &c : casos) {
        const AnaliseConsulta a =
            analisaConsulta(QString::fromUtf8(c.sql), c.parametros, copiaveis, naoLidas);
        EXPECT_EQ(a.suportada, c.suportada) << c.nome << ": " << a.motivo.toStdString();
        // In these cases an unread column is the only thing that refuses a query, so the flag must
        // match the refusal exactly.
        EXPECT_EQ(a.colunaNaoLida, !c.suportada) << c.nome;
    }
}

// A print that read only the postings of some accounts lets through the queries whose WHERE
// keeps every row of their answer to those accounts, read as the engine reads AND and OR.
TEST(AnaliseConsulta, AFilterThatMayReachOtherAccountsSendsTheQueryToTheHost) {
    // The account prefixes the print read; an answer may hold only accounts starting with 521 or
    // 6212.
    const QStringList contas = {QStringLiteral("521"), QStringLiteral("6212")};
    // With no key column left out, only the accounts can refuse a query.
    const QStringList todasAsColunas; // none left out
    // Every case is the same grouped sum joined to RECTAB and differs only in the WHERE clause put
    // in.
    const auto consulta = [](const char *where) -> QString {
        return QStringLiteral("SELECT P.CODRE, SUM(P.DEBIT) FROM CONDIA_TCE P LEFT JOIN RECTAB R "
                              "ON R.CODRENUMERO = (P.CODRE||'00') ") +
               QString::fromUtf8(where) + QStringLiteral(" GROUP BY P.CODRE");
    };
    // No bound values, since none of the clauses uses ?.
    const struct {
        const char *nome;
        const char *where;
        bool suportada;
    } casos[] = {
        {"a pattern under a prefix read", "WHERE (P.BALCO LIKE '6212%')", true},
        {"a whole account", "WHERE P.BALCO LIKE '521120101'", true},
        {"one term of an AND", "WHERE (P.DATAE <= '30.06.2019') AND (P.BALCO LIKE '52111%')", true},
        {"every term of an OR",
         "WHERE ((P.BALCO LIKE '6212%') OR (P.BALCO LIKE '521%')) AND (P.BALCO NOT LIKE "
         "'521120101')",
         true},
        {"an AND under an OR",
         "WHERE P.BALCO LIKE '6212%' AND R.NOMRE = 'X' OR P.BALCO LIKE '521%' AND R.NOMRE = 'Y'",
         true},
        {"no WHERE", "", false},
        {"a prefix not read", "WHERE (P.BALCO LIKE '6213%')", false},
        {"shorter than the prefix read", "WHERE (P.BALCO LIKE '62%')", false},
        {"a wildcard inside the prefix", "WHERE (P.BALCO LIKE '62_2%')", false},
        {"one term of an OR elsewhere", "WHERE (P.BALCO LIKE '6212%') OR (P.BALCO LIKE '6213%')",
         false},
        {"AND binds before OR", "WHERE P.CODRE = '1' OR P.CODRE = '2' AND P.BALCO LIKE '521%'",
         false},
        {"a negation", "WHERE NOT (P.BALCO LIKE '6213%')", false},
        {"NOT LIKE", "WHERE P.BALCO NOT LIKE '6213%'", false},
        {"an escape", "WHERE P.BALCO LIKE '6212%' ESCAPE '\\'", false},
        {"another table's account", "WHERE R.BALCO LIKE '6212%'", false},
        {"an unqualified account", "WHERE BALCO LIKE '6212%'", false},
        {"a comparison of the condition", "WHERE (P.BALCO LIKE '6212%') = FALSE", false},
        {"BETWEEN's AND", "WHERE P.CODRE BETWEEN '1' AND P.BALCO LIKE '6212%'", false},
        {"a CASE", "WHERE CASE WHEN P.CODRE = '1' AND P.BALCO LIKE '6212%' THEN 1 END = 1", false},
    };
    // Worked through: '62%' may match 6213 accounts, so it fails even though 6212 was read, while
    // '521120101' with no wildcard is one account under 521. In an AND one limiting term is
    // enough, but in an OR each branch needs one. Because AND binds first, "P.CODRE = '1' OR
    // P.CODRE = '2' AND P.BALCO LIKE '521%'" keeps a bare P.CODRE = '1' branch and fails.
    for (const auto &c : casos) {
        const AnaliseConsulta a =
            analisaConsulta(consulta(c.where), {}, kCopiaveis, todasAsColunas, contas);
        EXPECT_EQ(a.suportada, c.suportada) << c.nome << ": " << a.motivo.toStdString();
        // Here the account filter is the only cause of refusal, so contaNaoLida follows the
        // verdict exactly.
        EXPECT_EQ(a.contaNaoLida, !c.suportada) << c.nome;
    }
    // Without a choice of accounts the filter is not looked at.
    EXPECT_TRUE(analisaConsulta(consulta(""), {}, kCopiaveis).suportada);
}
