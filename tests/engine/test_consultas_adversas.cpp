// Queries whose text does not have the form their mark promises, marked as a careless builder
// would mark them: through a print that checks each marked query's form (as the catalogue tests
// do), each is refused and asked of the host, or gets the host's answer from the sums. Most of
// them, let through without the check, would give another answer on the summed postings: the
// fixture shows why the check is there.
#include "engine/impressao.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/forma_consulta.h"

#include <QDateTime>

#include <gtest/gtest.h>

using testsupport::AmbienteQuadro;

namespace {

// The query's parts cut from its text: the select list, FROM, WHERE and what follows.
ConsultaAgrupada deTexto(const QString &sql) {
    ConsultaAgrupada c;
    const qsizetype de = sql.indexOf(QStringLiteral(" FROM "));
    qsizetype onde = sql.indexOf(QStringLiteral(" WHERE "), de);
    qsizetype grupo = sql.lastIndexOf(QStringLiteral(" GROUP BY "));
    if (grupo < 0)
        grupo = sql.size();
    if (onde < 0)
        onde = grupo;
    c.selecao = sql.mid(7, de - 7);
    c.origem = sql.mid(de, onde - de);
    c.filtro = sql.mid(onde, grupo - onde);
    c.agrupamento = sql.mid(grupo);
    return c;
}

// IPTU collected three times, all of one account and code: 100 on 10 February at midnight, 5
// during the day of 28 February, and a debit of 2 on 15 March; of entity 1. The revenue has its
// name in RECTAB.
void fixture(AmbienteQuadro &a) {
    testsupport::insereReceita(a.banco(), QStringLiteral("1112.01.11.00"), QStringLiteral("IPTU"));
    a.banco().execute(QStringLiteral("UPDATE RECTAB SET CODRENUMERO = '1112011100'"));
    const QString balco = QStringLiteral("621200000"), codre = QStringLiteral("11120111");
    a.insere({.balco = balco, .codre = codre, .data = QDate(2019, 2, 10), .credito = 100});
    a.insere({.balco = balco, .codre = codre, .data = QDate(2019, 3, 15), .debito = 2});
    a.banco().execute(
        QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, MES, DEBIT, CREDI, UG) "
                       "VALUES (?, ?, ?, '02', 0, 5, 1)"),
        {balco, codre, QDateTime(QDate(2019, 2, 28), QTime(10, 0), Qt::UTC)});
}

QList<QVariantList> linhas(const db::QueryResult &r) {
    QList<QVariantList> out;
    for (const auto &l : r.rows) {
        QVariantList v;
        for (const QVariant &x : l)
            v.append(x.toString());
        out.append(v);
    }
    return out;
}

const QString kJunho = QStringLiteral("'30.06.2019'");
const QString kContas = QStringLiteral("(P.BALCO LIKE '6212%') AND (P.DATAE <= ") + kJunho + u')';

struct Caso {
    const char *nome;
    QString sql;
    QStringList cadastros; // the master tables its mark declares
    bool recusada;         // by the check of its form
    bool difereSemVerificacao;
};

} // namespace

TEST(ConsultasAdversas, RefusedOrTheSameAnswer) {
    AmbienteQuadro a;
    fixture(a);
    const QString soma = QStringLiteral("SELECT P.CODRE, CAST(SUM(P.CREDI) AS NUMERIC(14,2)) AS V "
                                        "FROM CONDIA_TCE P WHERE ") +
                         kContas;
    const QString porCodigo = QStringLiteral(" GROUP BY P.CODRE");
    const QStringList rectab = {QStringLiteral("RECTAB")};
    const Caso casos[] = {
        // Found in review: each answered differently from the sums than from the postings.
        {"a column of the postings without groups or sums",
         QStringLiteral("SELECT P.CODRE FROM CONDIA_TCE P WHERE ") + kContas,
         {},
         true,
         true},
        {"a sum over a window",
         QStringLiteral("SELECT P.CODRE, SUM(P.CREDI) OVER (PARTITION BY P.CODRE) FROM CONDIA_TCE "
                        "P WHERE ") +
             kContas,
         {},
         true,
         true},
        {"a quoted date column",
         soma + QStringLiteral(" AND (P.\"DATAE\" <= '28.02.2019')") + porCodigo,
         {},
         true,
         true},
        {"a quoted amount",
         soma + QStringLiteral(" AND (P.\"DEBIT\" > 0)") + porCodigo,
         {},
         true,
         true},
        {"a quoted column the reading left out",
         soma + QStringLiteral(" AND (P.\"UG\" = 1)") + porCodigo,
         {},
         true,
         true},
        {"a master table in a list of tables",
         QStringLiteral("SELECT P.CODRE, R.NOMRE, CAST(SUM(P.CREDI) AS NUMERIC(14,2)) AS V "
                        "FROM CONDIA_TCE P, RECTAB R WHERE (R.CODRENUMERO = (P.CODRE||'00')) "
                        "AND ") +
             kContas + QStringLiteral(" GROUP BY P.CODRE, R.NOMRE"),
         {},
         true,
         true},
        {"a system table in a list of tables",
         QStringLiteral("SELECT P.CODRE, CAST(SUM(P.CREDI) AS NUMERIC(14,2)) AS V FROM "
                        "CONDIA_TCE P, RDB$RELATIONS T WHERE ") +
             kContas + porCodigo,
         {},
         true,
         true},
        // Found writing this table.
        {"a count of the postings",
         QStringLiteral("SELECT P.CODRE, COUNT(*) FROM CONDIA_TCE P WHERE ") + kContas + porCodigo,
         {},
         true,
         true},
        {"a sum of a condition on the date",
         QStringLiteral("SELECT P.CODRE, SUM(CASE WHEN P.DATAE <= '28.02.2019' THEN P.CREDI END) "
                        "FROM CONDIA_TCE P WHERE ") +
             kContas + porCodigo,
         {},
         true,
         true},
        {"the date compared with a time of day",
         soma + QStringLiteral(" AND (P.DATAE <= '28.02.2019 12:00')") + porCodigo,
         {},
         true,
         true},
        {"grouped on the record number",
         soma + QStringLiteral(" GROUP BY P.CODRE, P.RDB$DB_KEY"),
         {},
         true,
         true},
        {"distinct amounts",
         QStringLiteral("SELECT SUM(DISTINCT P.CREDI) FROM CONDIA_TCE P WHERE ") + kContas,
         {},
         true,
         false},
        {"the postings again in a subquery",
         soma +
             QStringLiteral(" AND (P.CODRE IN (SELECT Q.CODRE FROM CONDIA_TCE Q WHERE "
                            "Q.DEBIT > 0))") +
             porCodigo,
         {},
         true,
         false},
        // The statements' own forms: the sums answer them.
        {"a sum per code joined to its name",
         QStringLiteral("SELECT P.CODRE, R.NOMRE, CAST(SUM(P.CREDI)-SUM(P.DEBIT) AS NUMERIC(14,2)) "
                        "AS V FROM CONDIA_TCE P LEFT JOIN RECTAB R ON R.CODRENUMERO = "
                        "(P.CODRE||'00') WHERE ") +
             kContas + QStringLiteral(" GROUP BY P.CODRE, R.NOMRE"),
         rectab, false, false},
        {"one row without groups",
         QStringLiteral("SELECT CAST(COALESCE(SUM(P.DEBIT), 0) AS "
                        "NUMERIC(14,2)) AS V FROM CONDIA_TCE P WHERE ") +
             kContas,
         {},
         false,
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ConsultaAgrupada consulta = deTexto(c.sql);
        ASSERT_EQ(consulta.texto(), c.sql);
        consulta.somas =
            SomasDaConsulta{.colunas = {QStringLiteral("BALCO"), QStringLiteral("CODRE")},
                            .contas = {QStringLiteral("6212")},
                            .datas = {QDate(2019, 6, 30)},
                            .cadastros = c.cadastros};
        const auto plano = [&] { return PlanoDeLeitura::das({consulta}); };
        Impressao host(a.tdm().Conexao, {.caminho = CaminhoConsultas::Referencia});
        const QList<QVariantList> esperado = linhas(host.executa(consulta));

        Impressao verificada(a.tdm().Conexao, {.verificacao = testsupport::FormaRecusada}, plano);
        EXPECT_EQ(linhas(verificada.executa(consulta)), esperado);
        EXPECT_EQ(verificada.estatisticas().recusadas, c.recusada ? 1 : 0)
            << testsupport::FormaRecusada(consulta).toStdString();
        EXPECT_EQ(verificada.estatisticas().naPassagem, c.recusada ? 0 : 1);

        Impressao semVerificacao(a.tdm().Conexao, {}, plano);
        const QList<QVariantList> nasSomas = linhas(semVerificacao.executa(consulta));
        EXPECT_EQ(semVerificacao.estatisticas().naPassagem, 1);
        EXPECT_EQ(nasSomas != esperado, c.difereSemVerificacao);
    }
}
