// The legal minimums month by month, and the projection to 31 December, on a fixture whose
// figures are worked out by hand below.
#include "demo/demo_data.h"
#include "engine/leituras_guardadas.h"
#include "host/assinatura_cds.h"
#include "statements/indices/dm_evolucao.h"
#include "statements/indices/evolucao_indices.h"
#include "statements/indices/projecao_indices.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const Classificacao kFundamental{361, QStringLiteral("01"), QStringLiteral("221"),
                                 QStringLiteral("3.3.90.30.00")};
const Classificacao kMagisterio{361, QStringLiteral("02"), QStringLiteral("271"),
                                QStringLiteral("3.1.90.11.01")};

// Fiscal year 2019, postings in January, February and March:
//   own taxes collected 10,000.00 (15/01), 10,000.00 (15/02) and 20,000.00 (10/03): 10,000,
//     20,000 and 40,000 from 01/01; fundamental education from own resources paid 2,000.00
//     (20/01), 3,000.00 (20/02) and 5,000.00 (20/03): 2,000, 5,000 and 10,000.
//     MDE in every column: 20.00 % (not met, 25 % of 10,000 = 2,500 - 2,000 = 500 missing),
//     25.00 % (met), 25.00 % (met).
//   FUNDEB transfers 1,000.00 (10/03) and teaching staff paid 700.00 (20/03): no base in
//     January and February; in March 70.00 %, teaching staff met, total not met (95 % of 1,000
//     = 950 - 700 = 250 missing).
//   Nothing moved into the education bank accounts: the transfer 0.00 %, not met.
// The forecasts (02/01): own taxes 120,000.00, FUNDEB transfers 12,000.00; the appropriations:
// fundamental education 25,000.00, FUNDEB teaching staff 9,000.00. At the end of March:
//   MDE: minimum 25 % of 120,000 = 30,000; applied 10,000, 20,000 missing in each column; the
//     appropriation of 25,000 falls 5,000 short.
//   FUNDEB teaching staff: 60 % of 12,000 = 7,200; applied 700, 6,500 missing; 9,000 is enough.
//   FUNDEB total: 95 % of 12,000 = 11,400; applied 700, 10,700 missing; 9,000 falls 2,400 short.
void tresMeses(AmbienteQuadro &a) {
    const CodigosReceita c = Codigos2018();
    const QString fundeb = QStringLiteral("02");
    a.insere(Previsao(c.imposto, 120000.00, {}, {}, QDate(2019, 1, 2)));
    a.insere(Previsao(c.transferenciaFundeb, 12000.00, fundeb, QStringLiteral("261"),
                      QDate(2019, 1, 2)));
    a.insere(Dotacao(kFundamental, 25000.00, QDate(2019, 1, 2)));
    a.insere(Dotacao(kMagisterio, 9000.00, QDate(2019, 1, 2)));
    a.insere(Arrecadacao(c.imposto, 10000.00, {}, {}, QDate(2019, 1, 15)));
    a.insere(Arrecadacao(c.imposto, 10000.00, {}, {}, QDate(2019, 2, 15)));
    a.insere(Arrecadacao(c.imposto, 20000.00, {}, {}, QDate(2019, 3, 10)));
    a.insere(Despesa(kFundamental, Fase::Pago, 2000.00, QDate(2019, 1, 20)));
    a.insere(Despesa(kFundamental, Fase::Pago, 3000.00, QDate(2019, 2, 20)));
    a.insere(Despesa(kFundamental, Fase::Pago, 5000.00, QDate(2019, 3, 20)));
    a.insere(Arrecadacao(c.transferenciaFundeb, 1000.00, fundeb, QStringLiteral("261"),
                         QDate(2019, 3, 10)));
    a.insere(Despesa(kMagisterio, Fase::Pago, 700.00, QDate(2019, 3, 20)));
}

// "CODIGO coluna percentual situacao falta", the percentage "null" without a base.
QStringList resumo(const QList<IndiceLegal> &indices) {
    QStringList out;
    for (const IndiceLegal &i : indices) {
        for (const ColunaIndice &c : i.colunas) {
            const ResultadoIndice &r = c.resultado;
            out.append(i.codigo + u' ' + c.nome + u' ' +
                       (r.percentual ? QString::number(*r.percentual) : QStringLiteral("null")) +
                       u' ' + TextoSituacao(r.situacao) + u' ' + QString::number(r.falta));
        }
    }
    return out;
}

// "CODIGO base minimo | coluna aplicado falta ... | dotacao suficiente falta".
QString resumo(const ProjecaoIndice &p) {
    QString s = p.codigo + u' ' + QString::number(p.basePrevista) + u' ' +
                (p.minimoAnual ? QString::number(*p.minimoAnual) : QStringLiteral("null"));
    for (const ColunaProjetada &c : p.colunas)
        s += QStringLiteral(" | ") + c.nome + u' ' + QString::number(c.aplicado) + u' ' +
             (c.falta ? QString::number(*c.falta) : QStringLiteral("null"));
    return s + QStringLiteral(" | ") + QString::number(p.dotacao) + u' ' +
           (p.dotacaoSuficiente ? (*p.dotacaoSuficiente ? QStringLiteral("suficiente")
                                                        : QStringLiteral("insuficiente"))
                                : QStringLiteral("null")) +
           u' ' + QString::number(p.faltaDotacao);
}

// The legal minimums of one period alone, every query asked of the host's database as written.
QList<IndiceLegal> doPeriodo(db::Connection &conexao, const QDate &fim, int divisor) {
    OpcoesImpressao opcoes;
    opcoes.caminho = CaminhoConsultas::Referencia;
    Impressao impressao(conexao, opcoes);
    VariaveisPeriodo p;
    p.ano = QStringLiteral("2019");
    p.dataInicial = QDate(2019, 1, 1);
    p.dataFinal = fim;
    p.DivisorUnidade = divisor;
    return CalculaIndicesLegais(impressao, p);
}

// The evolution in a print planned as the window's and the batch tool's is: one reading of the
// postings for every month.
QList<EvolucaoIndices> evolucao(db::Connection &conexao, const QDate &fim,
                                const QList<int> &divisores,
                                EstatisticasImpressao *estatisticas = nullptr,
                                std::shared_ptr<LeiturasGuardadas> guardadas = nullptr) {
    OpcoesImpressao opcoes;
    opcoes.estatisticas = estatisticas;
    opcoes.guardadas = std::move(guardadas);
    Impressao impressao(conexao, opcoes,
                        [&] { return PlanoDeLeitura::das(ConsultasDaEvolucao(fim.year(), fim)); });
    return CalculaEvolucao(impressao, fim.year(), fim, divisores);
}

IndiceLegal indice(double minimo, std::initializer_list<double> aplicados) {
    IndiceLegal i{QStringLiteral("MDE"), QStringLiteral("MDE"), minimo, QStringLiteral("9"), {}};
    const char *nomes[] = {"empenhado", "liquidado", "pago"};
    int n = 0;
    for (const double a : aplicados) {
        ResultadoIndice r;
        r.aplicado = a;
        i.colunas.append({QString::fromLatin1(nomes[n++]), r});
    }
    return i;
}

} // namespace

TEST(FinsDosMeses, EachMonthEndsOnItsLastDayTheLastOnTheEnd) {
    EXPECT_EQ(FinsDosMeses(QDate(2019, 3, 31)),
              QList<QDate>({QDate(2019, 1, 31), QDate(2019, 2, 28), QDate(2019, 3, 31)}));
    EXPECT_EQ(FinsDosMeses(QDate(2020, 2, 15)),
              QList<QDate>({QDate(2020, 1, 31), QDate(2020, 2, 15)}));
    EXPECT_EQ(FinsDosMeses(QDate(2019, 1, 31)), QList<QDate>({QDate(2019, 1, 31)}));
}

// Every month of the evolution is the period from 1 January to its end, computed alone, in
// both units; and the hand-worked figures of the months and of the projection.
TEST(EvolucaoIndices, EachMonthIsThePeriodFromJanuaryComputedAlone) {
    AmbienteQuadro a;
    tresMeses(a);
    EstatisticasImpressao estatisticas;
    const QList<EvolucaoIndices> evolucoes =
        evolucao(a.tdm().Conexao, QDate(2019, 3, 31), {1, 1000}, &estatisticas);
    // One reading answered the three months: no query went to the host for a date it lacked.
    EXPECT_EQ(estatisticas.leiturasUsadas > 0, true);
    EXPECT_EQ(estatisticas.foraDasDatasLidas, 0);
    EXPECT_GT(estatisticas.naPassagem, 0);
    ASSERT_EQ(evolucoes.size(), 2);
    for (const EvolucaoIndices &e : evolucoes) {
        SCOPED_TRACE(e.divisor);
        EXPECT_EQ(e.exercicio, 2019);
        ASSERT_EQ(e.meses.size(), 3);
        for (const MesEvolucao &mes : e.meses) {
            EXPECT_EQ(mes.de, QDate(2019, 1, 1));
            EXPECT_EQ(resumo(mes.indices), resumo(doPeriodo(a.tdm().Conexao, mes.ate, e.divisor)))
                << mes.ate.toString(Qt::ISODate).toStdString();
        }
    }
    const EvolucaoIndices &reais = evolucoes[0];
    EXPECT_EQ(reais.meses[0].ate, QDate(2019, 1, 31));
    EXPECT_EQ(reais.meses[1].ate, QDate(2019, 2, 28));
    EXPECT_EQ(resumo(reais.meses[0].indices).mid(0, 4),
              QStringList({"MDE empenhado 20 nao cumprido 500", "MDE liquidado 20 nao cumprido 500",
                           "MDE pago 20 nao cumprido 500",
                           "FUNDEB_MAGISTERIO empenhado null sem base 0"}));
    EXPECT_EQ(resumo(reais.meses[1].indices).first(), "MDE empenhado 25 cumprido 0");
    const QStringList marco = resumo(reais.meses[2].indices);
    EXPECT_EQ(marco.mid(2, 5),
              QStringList({"MDE pago 25 cumprido 0", "FUNDEB_MAGISTERIO empenhado 70 cumprido 0",
                           "FUNDEB_MAGISTERIO liquidado 70 cumprido 0",
                           "FUNDEB_MAGISTERIO pago 70 cumprido 0",
                           "FUNDEB_TOTAL empenhado 70 nao cumprido 250"}));
    EXPECT_TRUE(marco.last().startsWith("REPASSE_DECENDIAL valor 0 nao cumprido"));

    QStringList projecao;
    for (const ProjecaoIndice &p : reais.projecao)
        projecao.append(resumo(p));
    EXPECT_EQ(projecao,
              QStringList({"MDE 120000 30000 | empenhado 10000 20000 | liquidado 10000 20000 | "
                           "pago 10000 20000 | 25000 insuficiente 5000",
                           "FUNDEB_MAGISTERIO 12000 7200 | empenhado 700 6500 | liquidado 700 6500 "
                           "| pago 700 6500 | 9000 suficiente 0",
                           "FUNDEB_TOTAL 12000 11400 | empenhado 700 10700 | liquidado 700 10700 | "
                           "pago 700 10700 | 9000 insuficiente 2400"}));
    // In thousands: 30.00 of minimum, 10.00 applied.
    EXPECT_EQ(resumo(evolucoes[1].projecao.first()),
              "MDE 120 30 | empenhado 10 20 | liquidado 10 20 | pago 10 20 | 25 insuficiente 5");
}

// The evolution of a later print, answered from the sums of the postings an earlier print of
// another period kept: the same months, the postings not read again.
TEST(EvolucaoIndices, TheSumsAnEarlierPrintKeptAnswerEveryMonth) {
    AmbienteQuadro a;
    tresMeses(a);
    db::Connection &conexao = a.tdm().Conexao;
    const QList<EvolucaoIndices> lida = evolucao(conexao, QDate(2019, 3, 31), {1});
    const auto guardadas = std::make_shared<LeiturasGuardadas>(QString());
    EstatisticasImpressao primeira, depois;
    evolucao(conexao, QDate(2019, 2, 28), {1}, &primeira, guardadas);
    const QList<EvolucaoIndices> guardada =
        evolucao(conexao, QDate(2019, 3, 31), {1}, &depois, guardadas);
    EXPECT_EQ(primeira.guardadasUsadas, 0);
    EXPECT_EQ(depois.guardadasUsadas, 1);
    EXPECT_EQ(depois.foraDasDatasLidas, 0);
    ASSERT_EQ(guardada.size(), 1);
    ASSERT_EQ(guardada[0].meses.size(), 3);
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(resumo(guardada[0].meses[m].indices), resumo(lida[0].meses[m].indices)) << m;
}

// What is still needed by 31 December: the annual minimum on the forecast less what is applied,
// never below 0; nothing rests on a forecast of 0 or less; the appropriation against the
// minimum.
TEST(ProjecaoIndices, MinimumOnTheForecastLessWhatIsApplied) {
    const struct {
        const char *caso;
        double minimo;
        double base;
        std::initializer_list<double> aplicados;
        double dotacao;
        const char *esperado;
    } casos[] = {
        {"met in every column",
         25,
         1000,
         {300, 260, 250},
         400,
         "MDE 1000 250 | empenhado 300 0 | liquidado 260 0 | pago 250 0 | 400 suficiente 0"},
        {"not met, to the cent",
         25,
         1234.57,
         {100, 50.5, 0},
         308.64,
         "MDE 1234.57 308.64 | empenhado 100 208.64 | liquidado 50.5 258.14 | pago 0 308.64 | "
         "308.64 suficiente 0"},
        {"appropriation short",
         95,
         10000,
         {9000, 8000, 7000},
         9000.01,
         "MDE 10000 9500 | empenhado 9000 500 | liquidado 8000 1500 | pago 7000 2500 | 9000.01 "
         "insuficiente 499.99"},
        {"negative applications",
         60,
         100,
         {-10, -10, -10},
         0,
         "MDE 100 60 | empenhado -10 70 | liquidado -10 70 | pago -10 70 | 0 insuficiente 60"},
        {"no forecast",
         25,
         0,
         {300, 200, 100},
         500,
         "MDE 0 null | empenhado 300 null | liquidado 200 null | pago 100 null | 500 null 0"},
        {"negative forecast",
         25,
         -500,
         {300, 200, 100},
         500,
         "MDE -500 null | empenhado 300 null | liquidado 200 null | pago 100 null | 500 null 0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(resumo(ProjetaIndice(indice(c.minimo, c.aplicados), c.base, c.dotacao)),
                  QString::fromLatin1(c.esperado));
    }
}

// The transfer has no forecast in the statements: it is not projected.
TEST(ProjecaoIndices, TheThreeMinimumsWithAForecastBase) {
    QList<IndiceLegal> indices;
    for (const char *codigo : {"MDE", "FUNDEB_MAGISTERIO", "FUNDEB_TOTAL", "REPASSE_DECENDIAL"}) {
        IndiceLegal i = indice(25, {10});
        i.codigo = QString::fromLatin1(codigo);
        indices.append(i);
    }
    const PrevisaoAnual previsao{1000, 100, 2000, 300, 200};
    QStringList projetados;
    for (const ProjecaoIndice &p : ProjetaIndices(indices, previsao))
        projetados.append(p.codigo + u' ' + QString::number(p.basePrevista) + u' ' +
                          QString::number(p.dotacao));
    EXPECT_EQ(projetados,
              QStringList({"MDE 1000 100", "FUNDEB_MAGISTERIO 2000 200", "FUNDEB_TOTAL 2000 300"}));
}

// The report: the chart with its legend and axis, the projection in the unit with the forecast
// marked, the table of months in the verdicts' colours on the next page; an end after the last
// posting stops at its month, an end in another year is refused.
TEST(RelatorioEvolucao, ChartProjectionAndMonths) {
    AmbienteQuadro a;
    tresMeses(a);
    TdmEvolucao dm;
    dm.defineExercicio(QStringLiteral("2019"));
    dm.grUnidIndex = 1;
    EXPECT_FALSE(dm.imprime({}, {}, {}, QDate(2018, 12, 31)));
    EXPECT_EQ(dm.FMsgErro, QStringLiteral("A evolução dos índices é do exercício 2019 do banco de "
                                          "dados: a data final (31/12/2018) deve estar nesse "
                                          "exercício."));
    ASSERT_TRUE(dm.imprime({}, {}, {}, QDate(2019, 12, 31)));
    EXPECT_EQ(a.saida.apresentados, 1);
    ASSERT_NE(dm.evolucao(1000), nullptr);
    EXPECT_EQ(dm.evolucao(1000)->fim(), QDate(2019, 3, 31));
    EXPECT_EQ(dm.evolucao(1), nullptr);
    EXPECT_EQ(dm.cdsEvolucao.recordCount(), 30);
    EXPECT_EQ(dm.cdsProjecao.recordCount(), 3);

    const rpt::Document documento = dm.documento();
    ASSERT_EQ(documento.pageCount(), 2);
    const QStringList pagina1 = documento.pageLines(0);
    const QString texto1 = pagina1.join(u'\n');
    EXPECT_TRUE(texto1.contains(QStringLiteral("Período: 01/01/2019  até  31/03/2019")));
    EXPECT_TRUE(texto1.contains(QStringLiteral("MDE - Empenhado")));
    EXPECT_TRUE(texto1.contains(QStringLiteral("mínimo 25 % (MDE, Repasse decendial)")));
    EXPECT_TRUE(texto1.contains(QStringLiteral("jan | fev | mar"))) << texto1.toStdString();
    EXPECT_TRUE(texto1.contains(QStringLiteral("(valores em R$ 1000)")));
    EXPECT_TRUE(pagina1.contains(QStringLiteral(
        "MDE (mínimo 25 %) | 120,00 | 30,00 | 10,00 | 20,00 | 10,00 | 20,00 | 10,00 | 20,00 | "
        "25,00 | insuficiente: faltam 5,00")))
        << texto1.toStdString();
    EXPECT_TRUE(pagina1.contains(QStringLiteral(
        "FUNDEB magistério (mínimo 60 %) | 12,00 | 7,20 | 0,70 | 6,50 | 0,70 | 6,50 | 0,70 | "
        "6,50 | 9,00 | suficiente")))
        << texto1.toStdString();
    EXPECT_TRUE(texto1.contains(QStringLiteral("* Previsão: a receita prevista")));

    const QStringList pagina2 = documento.pageLines(1);
    EXPECT_TRUE(pagina2.contains(
        QStringLiteral("Janeiro | 31/01/2019 | 20,00 % | 20,00 % | 20,00 % | 0,00 %")))
        << pagina2.join(u'\n').toStdString();
    EXPECT_TRUE(
        pagina2.contains(QStringLiteral("Março | 31/03/2019 | 25,00 % | 25,00 % | 25,00 % | "
                                        "70,00 % | 70,00 % | 70,00 % | 70,00 % | 70,00 % | "
                                        "70,00 % | 0,00 %")))
        << pagina2.join(u'\n').toStdString();
    EXPECT_EQ(documento.cutTexts(0), QStringList());
    EXPECT_EQ(documento.cutTexts(1), QStringList());
}

// On the demo municipality, its name and address as long as their columns allow, with three
// signatures whose roles wrap: in both units the chart and the projection fill the first page,
// the months and the signatures the second, and no text is cut.
TEST(RelatorioEvolucao, TwoPagesOnTheDemoWithSignatures) {
    TestDatabase banco;
    demo::preencheDadosDemo(banco.connection(), demo::DemoOptions{});
    banco.connection().execute(
        QStringLiteral("UPDATE CADCLI SET CLNT1 = ?, ENDERE = ?"),
        {QStringLiteral("Prefeitura Municipal de São Sebastião da Boa Vista do Norte"),
         QStringLiteral("Avenida Governador Magalhães Barata, 1234 - Centro - Boa Vis")});
    Tdm tdm;
    tdm.abreConexao(banco.userParams());
    tdm.abreCliente();
    InteracaoGravada interacao;
    SaidaGravada saida;
    defineInteracao(&interacao);
    interacao.saida = &saida;
    ds::ClientDataSet &a = tdm.CdsAssinatura;
    CriaCdsAssinatura(a);
    a.append();
    a.setValue(QStringLiteral("COD_EMPRESA"), QStringLiteral("1"));
    for (const char *lado : {"ESQUERDA", "CENTRO", "DIREITA"}) {
        const QString l = QString::fromLatin1(lado);
        a.setValue(QStringLiteral("FAZ_") + l, true);
        a.setValue(QStringLiteral("NOME_") + l,
                   QStringLiteral("Maria Auxiliadora de Nazaré Figueiredo Pantoja"));
        a.setValue(QStringLiteral("CARGO_") + l,
                   QStringLiteral("Secretária Municipal de Educação, Cultura, Desporto e Lazer e "
                                  "Presidente do Conselho Municipal do FUNDEB"));
    }
    a.post();
    tdm.SAVE_XML_DB(a, CaminhoAssinatura());
    a.close();
    // Both units computed at once, as the window does, and printed one after the other.
    TdmEvolucao dm;
    dm.defineExercicio(QStringLiteral("2019"));
    ASSERT_TRUE(dm.calcula(QDate(2019, 12, 31), {1, 1000}));
    for (const int unidade : {0, 1}) {
        SCOPED_TRACE(unidade);
        dm.grUnidIndex = unidade;
        ASSERT_TRUE(dm.apresenta());
        const rpt::Document documento = dm.documento();
        ASSERT_EQ(documento.pageCount(), 2);
        QStringList faixas[2];
        for (int p = 0; p < 2; ++p) {
            for (const rpt::PageEntry &e : documento.entries(p)) {
                if (!faixas[p].contains(e.band))
                    faixas[p].append(e.band);
            }
            EXPECT_EQ(documento.cutTexts(p), QStringList());
        }
        EXPECT_EQ(faixas[0], QStringList({"PageHeader", "ppTitleBandEvolucao", "PageFooter"}));
        EXPECT_EQ(faixas[1], QStringList({"PageHeader", "ppGroupHeaderMeses", "ppDetailMeses",
                                          "ppGroupFooterMeses", "Summary", "PageFooter"}));
        EXPECT_EQ(documento.pageLines(1).count(QStringLiteral(
                      "Secretária Municipal de Educação, Cultura, Desporto e | Secretária "
                      "Municipal de Educação, Cultura, Desporto e | Secretária Municipal de "
                      "Educação, Cultura, Desporto e")),
                  1)
            << documento.pageLines(1).join(u'\n').toStdString();
    }
    defineInteracao(nullptr);
}
