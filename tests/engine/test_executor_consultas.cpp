// The query executor's paths and its per-print memory, on a real database.
#include "engine/executor_consultas.h"
#include "tests/support/statements/ambiente_quadro.h"

#include <gtest/gtest.h>

using testsupport::AmbienteQuadro;

namespace {

// Three passes of one row group: same columns and origin, each its own account filter.
QList<ConsultaAgrupada> passes() {
    QList<ConsultaAgrupada> out;
    for (const char *conta : {"521100000", "621200000", "621320000"}) {
        ConsultaAgrupada c;
        c.selecao = QStringLiteral("P.CODRE");
        c.valor = QStringLiteral("SUM(P.DEBIT)-SUM(P.CREDI)");
        c.alias = QStringLiteral("VALOR");
        c.origem = QStringLiteral(" FROM CONDIA_TCE P");
        c.filtro =
            QStringLiteral(" WHERE (P.BALCO = '") + QLatin1String(conta) + QStringLiteral("')");
        c.agrupamento = QStringLiteral(" GROUP BY P.CODRE ORDER BY P.CODRE");
        out.append(c);
    }
    return out;
}

// IPTU with a forecast of 100 and 30 collected; ITBI with 7.50 collected and a deduction of 2.
void postings(AmbienteQuadro &a) {
    a.insere(
        {.balco = QStringLiteral("521100000"), .codre = QStringLiteral("11120111"), .debito = 100});
    a.insere(
        {.balco = QStringLiteral("621200000"), .codre = QStringLiteral("11120111"), .credito = 30});
    a.insere({.balco = QStringLiteral("621200000"),
              .codre = QStringLiteral("11180231"),
              .credito = 7.5});
    a.insere(
        {.balco = QStringLiteral("621320000"), .codre = QStringLiteral("11180231"), .debito = 2});
}

QList<QList<QVariantList>> respostas(const QList<db::QueryResult> &rs) {
    QList<QList<QVariantList>> out;
    for (const db::QueryResult &r : rs) {
        QList<QVariantList> linhas;
        for (const auto &l : r.rows) {
            QVariantList v;
            for (const QVariant &x : l)
                v.append(x.toString()); // NUMERIC as its exact text
            linhas.append(v);
        }
        out.append(linhas);
    }
    return out;
}

} // namespace

// Without an index on the account the three passes cost one scan; with one, each filter is
// asked on its own (the index answers it faster). Both give what each query gives alone.
TEST(ExecutorConsultas, OneScanWithoutTheAccountIndexOneQueryPerFilterWithIt) {
    AmbienteQuadro a;
    postings(a);
    const QList<QList<QVariantList>> esperadas = {
        {{QStringLiteral("11120111"), QStringLiteral("100.00")}},
        {{QStringLiteral("11120111"), QStringLiteral("-30.00")},
         {QStringLiteral("11180231"), QStringLiteral("-7.50")}},
        {{QStringLiteral("11180231"), QStringLiteral("2.00")}},
    };
    {
        const CaminhoDeReferencia referencia;
        QList<db::QueryResult> sozinhas;
        for (const ConsultaAgrupada &c : passes())
            sozinhas.append(ExecutorConsultas::executa(c));
        ASSERT_EQ(respostas(sozinhas), esperadas);
    }
    for (const bool indice : {false, true}) {
        SCOPED_TRACE(indice ? "index on BALCO" : "no index");
        if (indice)
            a.banco().execute(QStringLiteral("CREATE INDEX IX_BALCO ON CONDIA_TCE (BALCO)"));
        const long long antes = ExecutorConsultas::consultasEnviadas();
        const auto obtidas = ExecutorConsultas::executaConjunto(passes());
        // The index probe, then one scan or three queries.
        EXPECT_EQ(ExecutorConsultas::consultasEnviadas() - antes, indice ? 4 : 2);
        EXPECT_EQ(respostas(obtidas), esperadas);
    }
}

// Within a print a text already asked is answered from memory; the next print asks again and
// sees what changed in between.
TEST(ExecutorConsultas, AnswersAreRememberedWithinOnePrintOnly) {
    AmbienteQuadro a;
    postings(a);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE");
    {
        MemoriaDeImpressao impressao;
        const long long antes = ExecutorConsultas::consultasEnviadas();
        EXPECT_EQ(ExecutorConsultas::executa(sql).rows[0][0].toInt(), 4);
        a.insere({.balco = QStringLiteral("621200000"),
                  .codre = QStringLiteral("11120111"),
                  .credito = 1});
        {
            MemoriaDeImpressao chamada; // a statement run by the one being printed
            EXPECT_EQ(ExecutorConsultas::executa(sql).rows[0][0].toInt(), 4);
        }
        EXPECT_EQ(ExecutorConsultas::executa(sql).rows[0][0].toInt(), 4);
        EXPECT_EQ(ExecutorConsultas::consultasEnviadas() - antes, 1);
    }
    MemoriaDeImpressao proxima;
    EXPECT_EQ(ExecutorConsultas::executa(sql).rows[0][0].toInt(), 5);
}

TEST(ExecutorConsultas, TheReferencePathIsPutBackWhenItsScopeEnds) {
    ASSERT_FALSE(ExecutorConsultas::caminhoLiteral());
    {
        const CaminhoDeReferencia fora;
        EXPECT_TRUE(ExecutorConsultas::caminhoLiteral());
        {
            const CaminhoDeReferencia dentro(false);
            EXPECT_FALSE(ExecutorConsultas::caminhoLiteral());
        }
        EXPECT_TRUE(ExecutorConsultas::caminhoLiteral());
        try {
            const CaminhoDeReferencia lancada(false);
            throw std::runtime_error("print failed");
        } catch (const std::runtime_error &) {
        }
        EXPECT_TRUE(ExecutorConsultas::caminhoLiteral());
    }
    EXPECT_FALSE(ExecutorConsultas::caminhoLiteral());
}
