// A print's queries on a real database: the passes of a row group in one scan of the host's
// postings, the answers remembered for one print, the marked queries answered by the print's
// reading of the postings and the others by the host, a reading held by the next print, and the
// host's postings read as they are when the date column cannot be classed.
#include "engine/impressao.h"
#include "engine/inclui_linhas.h"
#include "engine/leitura_lancamentos.h"
#include "engine/leituras_guardadas.h"
#include "tests/support/statements/ambiente_quadro.h"

#include <gtest/gtest.h>

#include <functional>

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

// IPTU with a forecast of 100 and 30 collected; ITBI with 7.50 collected on the last day of
// June and a deduction of 2.
void postings(AmbienteQuadro &a) {
    a.insere(
        {.balco = QStringLiteral("521100000"), .codre = QStringLiteral("11120111"), .debito = 100});
    a.insere(
        {.balco = QStringLiteral("621200000"), .codre = QStringLiteral("11120111"), .credito = 30});
    a.insere({.balco = QStringLiteral("621200000"),
              .codre = QStringLiteral("11180231"),
              .data = QDate(2019, 6, 30),
              .credito = 7.5});
    a.insere(
        {.balco = QStringLiteral("621320000"), .codre = QStringLiteral("11180231"), .debito = 2});
}

QList<QVariantList> linhas(const db::QueryResult &r) {
    QList<QVariantList> out;
    for (const auto &l : r.rows) {
        QVariantList v;
        for (const QVariant &x : l)
            v.append(x.toString()); // NUMERIC as its exact text
        out.append(v);
    }
    return out;
}

QList<QList<QVariantList>> respostas(const QList<db::QueryResult> &rs) {
    QList<QList<QVariantList>> out;
    for (const db::QueryResult &r : rs)
        out.append(linhas(r));
    return out;
}

// The collected revenue per code up to `data`, marked as its builder would mark it.
ConsultaAgrupada arrecadado(const QDate &data, const QString &conta = QStringLiteral("6212")) {
    const QString literal = data.toString(QStringLiteral("dd.MM.yyyy"));
    return ConsultaReceitas(PassoReceita::Realizado,
                            {QStringLiteral(" WHERE (P.BALCO LIKE '") + conta +
                                 QStringLiteral("%') AND (P.DATAE <= '") + literal +
                                 QStringLiteral("')"),
                             {.colunas = {QStringLiteral("BALCO"), QStringLiteral("CODRE")},
                              .contas = {conta},
                              .datas = {data}}});
}

db::QueryResult naReferencia(AmbienteQuadro &a, const ConsultaAgrupada &c) {
    Impressao referencia(a.tdm().Conexao, {.caminho = CaminhoConsultas::Referencia});
    return referencia.executa(c);
}

} // namespace

// Without an index on the account the three passes cost one scan; with one, each filter is
// asked on its own (the index answers it faster). Both give what each query gives alone.
TEST(Impressao, ThePassesOfARowGroupInOneScanWithoutTheAccountIndex) {
    AmbienteQuadro a;
    postings(a);
    const QList<QList<QVariantList>> esperadas = {
        {{QStringLiteral("11120111"), QStringLiteral("100.00")}},
        {{QStringLiteral("11120111"), QStringLiteral("-30.00")},
         {QStringLiteral("11180231"), QStringLiteral("-7.50")}},
        {{QStringLiteral("11180231"), QStringLiteral("2.00")}},
    };
    {
        Impressao referencia(a.tdm().Conexao, {.caminho = CaminhoConsultas::Referencia});
        ASSERT_EQ(respostas(referencia.executaConjunto(passes())), esperadas);
        EXPECT_EQ(referencia.estatisticas().enviadas, 3);
    }
    for (const bool indice : {false, true}) {
        SCOPED_TRACE(indice ? "index on BALCO" : "no index");
        if (indice)
            a.banco().execute(QStringLiteral("CREATE INDEX IX_BALCO ON CONDIA_TCE (BALCO)"));
        Impressao conjunto(a.tdm().Conexao, {.caminho = CaminhoConsultas::Conjunto});
        EXPECT_EQ(respostas(conjunto.executaConjunto(passes())), esperadas);
        // The index probe, then one scan or three queries.
        EXPECT_EQ(conjunto.estatisticas().enviadas, indice ? 4 : 2);
    }
}

// Within a print a query already asked is answered from memory; the next print asks again and
// sees what changed in between.
TEST(Impressao, AnswersAreRememberedWithinOnePrintOnly) {
    AmbienteQuadro a;
    postings(a);
    ConsultaAgrupada conta;
    conta.selecao = QStringLiteral("COUNT(*)");
    conta.origem = QStringLiteral(" FROM CONDIA_TCE");
    {
        Impressao impressao(a.tdm().Conexao);
        EXPECT_EQ(impressao.executa(conta).rows[0][0].toInt(), 4);
        a.insere({.balco = QStringLiteral("621200000"),
                  .codre = QStringLiteral("11120111"),
                  .credito = 1});
        EXPECT_EQ(impressao.executa(conta).rows[0][0].toInt(), 4);
        EXPECT_EQ(impressao.estatisticas().enviadas, 1);
    }
    Impressao proxima(a.tdm().Conexao);
    EXPECT_EQ(proxima.executa(conta).rows[0][0].toInt(), 5);
}

// The print's reading holds what its queries name; a marked query it holds is answered by the
// sums, any other by the host, and every answer is the host's.
TEST(Impressao, MarkedQueriesTheReadingHoldsAreAnsweredByTheSums) {
    AmbienteQuadro a;
    postings(a);
    const QDate junho(2019, 6, 30);
    const ConsultaAgrupada base = arrecadado(junho);
    ConsultaAgrupada semMarca = base;
    semMarca.somas.reset();
    ConsultaAgrupada outraColuna = base;
    outraColuna.filtro += QStringLiteral(" AND (P.UG = 1)");
    outraColuna.somas->colunas.append(QStringLiteral("UG"));
    using Conta = long long EstatisticasImpressao::*;
    const struct {
        const char *nome;
        ConsultaAgrupada consulta;
        Conta contada;
    } casos[] = {
        {"marked, held by the reading", base, &EstatisticasImpressao::naPassagem},
        {"not marked", semMarca, nullptr},
        {"a column the reading left out", outraColuna, &EstatisticasImpressao::comColunaNaoLida},
        {"accounts the reading left out", arrecadado(junho, QStringLiteral("6213")),
         &EstatisticasImpressao::foraDasContasLidas},
        {"a date the reading did not class", arrecadado(QDate(2019, 3, 31)),
         &EstatisticasImpressao::foraDasDatasLidas},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Impressao impressao(a.tdm().Conexao, {}, [&] { return PlanoDeLeitura::das({base}); });
        EXPECT_EQ(linhas(impressao.executa(c.consulta)), linhas(naReferencia(a, c.consulta)));
        const EstatisticasImpressao &e = impressao.estatisticas();
        const auto contou = [&](Conta campo) { return e.*campo; };
        for (const Conta campo :
             {&EstatisticasImpressao::naPassagem, &EstatisticasImpressao::comColunaNaoLida,
              &EstatisticasImpressao::foraDasContasLidas,
              &EstatisticasImpressao::foraDasDatasLidas})
            EXPECT_EQ(contou(campo), campo == c.contada ? 1 : 0);
        EXPECT_TRUE(impressao.motivoSemLeitura().isEmpty());
    }
}

// A print can be answered from a reading another one made (the postings read once for both):
// it does not read them again, and copies the master tables again, so that it sees a change
// made to them in between.
TEST(Impressao, AReadingMadeBeforeAnswersTheNextPrint) {
    AmbienteQuadro a;
    testsupport::insereReceita(a.banco(), QStringLiteral("1112.01.11.00"), QStringLiteral("IPTU"));
    a.banco().execute(QStringLiteral("UPDATE RECTAB SET CODRENUMERO = '1112011100'"));
    postings(a);
    const ConsultaAgrupada consulta = arrecadado(QDate(2019, 6, 30));
    std::shared_ptr<LeituraLancamentos> leitura;
    {
        Impressao primeira(a.tdm().Conexao, {}, [&] { return PlanoDeLeitura::das({consulta}); });
        const db::QueryResult r = primeira.executa(consulta);
        ASSERT_EQ(primeira.estatisticas().naPassagem, 1);
        EXPECT_EQ(r.value(0, QStringLiteral("NOMRE")).toString(), QStringLiteral("IPTU"));
        leitura = primeira.leitura();
    }
    ASSERT_TRUE(leitura);
    a.banco().execute(QStringLiteral("UPDATE RECTAB SET NOMRE = 'IPTU URBANO'"));
    Impressao segunda(a.tdm().Conexao, leitura);
    const db::QueryResult r = segunda.executa(consulta);
    EXPECT_EQ(segunda.estatisticas().naPassagem, 1);
    EXPECT_EQ(segunda.estatisticas().enviadas, 0);
    EXPECT_EQ(segunda.leitura(), leitura);
    EXPECT_EQ(r.value(0, QStringLiteral("NOMRE")).toString(), QStringLiteral("IPTU URBANO"));
}

// A later print is answered by the sums an earlier one kept while the engine's pass confirms
// them; a posting changed between the two prints makes it print again from the postings as
// they are.
TEST(Impressao, KeptSumsAnswerWhileTheEnginesPassConfirmsThem) {
    AmbienteQuadro a;
    postings(a);
    const ConsultaAgrupada consulta = arrecadado(QDate(2019, 6, 30));
    OpcoesImpressao opcoes;
    opcoes.guardadas = std::make_shared<LeiturasGuardadas>(QString());
    const auto imprime = [&](EstatisticasImpressao &e) {
        opcoes.estatisticas = &e;
        Impressao impressao(a.tdm().Conexao, opcoes,
                            [&] { return PlanoDeLeitura::das({consulta}); });
        QList<QVariantList> r;
        impressao.comLeituraConfirmada([&] { r = linhas(impressao.executa(consulta)); });
        return r;
    };
    EstatisticasImpressao primeira;
    const QList<QVariantList> antes = imprime(primeira);
    EXPECT_EQ(antes, linhas(naReferencia(a, consulta)));
    EXPECT_EQ(primeira.adiadas, 0);
    // 30 collected become 31.25.
    a.banco().execute(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = 31.25 WHERE CREDI = 30"));
    EstatisticasImpressao mudada;
    const QList<QVariantList> depois = imprime(mudada);
    EXPECT_EQ(depois, linhas(naReferencia(a, consulta)));
    EXPECT_NE(depois, antes);
    EXPECT_EQ(mudada.adiadas, 1);
    EXPECT_EQ(mudada.refeitas, 1);
    EstatisticasImpressao igual;
    EXPECT_EQ(imprime(igual), depois);
    EXPECT_EQ(igual.adiadas, 1);
    EXPECT_EQ(igual.refeitas, 0);
    EXPECT_EQ(igual.guardadasUsadas, 1);
}

// A date column of another type than TIMESTAMP cannot keep the date classes (a second before
// or after a date): the print reads the host's postings as they are, and says why.
TEST(Impressao, ADateColumnThatIsNotATimestampIsReadOnTheHost) {
    AmbienteQuadro a;
    db::Connection &c = a.banco();
    c.execute(QStringLiteral("ALTER TABLE CONDIA_TCE DROP DATAE"));
    c.execute(QStringLiteral("ALTER TABLE CONDIA_TCE ADD DATAE DATE"));
    for (const char *linha : {"('621200000', '11120111', '10.02.2019', 0, 30)",
                              "('621200000', '11120111', '30.06.2019', 0, 5)",
                              "('621200000', '11180231', '01.07.2019', 0, 7.5)"})
        c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, DEBIT, CREDI) "
                                 "VALUES ") +
                  QLatin1String(linha));
    const ConsultaAgrupada consulta = arrecadado(QDate(2019, 6, 30));
    Impressao impressao(a.tdm().Conexao, {}, [&] { return PlanoDeLeitura::das({consulta}); });
    const db::QueryResult r = impressao.executa(consulta);
    EXPECT_EQ(linhas(r), linhas(naReferencia(a, consulta)));
    EXPECT_EQ(linhas(r), (QList<QVariantList>{
                             {QStringLiteral("11120111"), QString(), QStringLiteral("35.00")}}));
    EXPECT_EQ(impressao.estatisticas().naPassagem, 0);
    EXPECT_FALSE(impressao.leitura());
    EXPECT_TRUE(impressao.motivoSemLeitura().contains(QStringLiteral("DATAE")))
        << impressao.motivoSemLeitura().toStdString();
    EXPECT_EQ(impressao.ultimoLancamento().toDate(), QDate(2019, 7, 1));
    // Each statement of a print checks it: the host is asked once.
    const long long enviadas = impressao.estatisticas().enviadas;
    EXPECT_EQ(impressao.ultimoLancamento().toDate(), QDate(2019, 7, 1));
    EXPECT_EQ(impressao.estatisticas().enviadas, enviadas);
}
