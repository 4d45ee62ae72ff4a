// What a composite cell was computed from: each composite cell of Statements 5, 5.1, 6, 7, 8
// and 9 (and a total cell of Statement 1) lists exactly the cells of its column of its source
// rows, each with how it counts, and their total is the figure before its rounding; a
// percentage lists its numerator and its base; a cell made of nothing says so. Every source made
// of postings lists postings that add up to it.
#include "engine/composicao_celula.h"
#include "engine/lancamentos_celula.h"
#include "statements/catalogo_quadros.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"

#include <gtest/gtest.h>

#include <optional>

using namespace testsupport;

namespace {

// The fixture, 2019 coding, first quarter of 2019:
//   tax collected 1,000.00 (Statement 1 row 4, so rows 3, 2 "PROPRIOS" and 50);
//   the Union's transfer collected 500.00 (row 32, so rows 31 "FEDERAIS", 30 and 50: 1,500.00);
//   retained for FUNDEB 200.00 (row 63: -200.00, so rows 62 and 61);
//   FUNDEB transfers collected 3,000.00 and its financial income 10.00 (Statement 2, part 2,
//     sections 3 and 4);
//   financial income of own resources of fundamental education (01/221) 50.00 (Statement 2,
//     part 1, section 2);
//   the opening FUNDEF balance (892110100, link 251) 800.00 (Statement 5.1 part A row 1);
//   FUNDEF teaching staff (02/251, 361, 3.1.90.11.01) paid 400.00 (Statement 5.1 part B rows 1
//     and 2; link code 001, so a row of its own in Statement 7);
//   02/220/005: collected 1,000.00 (17180531), paid 500.00, cash of the year 300.00
//     (Statement 7's row);
//   fundamental education from own resources (01/200/001, 361) paid 300.00 (Statement 6 part C
//     row 1; net of the 50.00 of financial income, 250.00 in row 30: 16.67 % of 1,500.00; a row
//     of its own in Statement 7, with nothing collected).
void lancamentos(AmbienteQuadro &a) {
    const CodigosReceita c = Codigos2018();
    a.insere(Arrecadacao(c.imposto, 1000.00));
    a.insere(Arrecadacao(c.transferenciaUniao, 500.00));
    a.insere(Retencao(c.retencaoUniao, 200.00));
    a.insere(
        Arrecadacao(c.transferenciaFundeb, 3000.00, QStringLiteral("02"), QStringLiteral("261")));
    a.insere(Arrecadacao(c.aplicacaoFundeb, 10.00, QStringLiteral("02"), QStringLiteral("263")));
    a.insere(Arrecadacao(c.aplicacaoVinculada, 50.00, QStringLiteral("01"), QStringLiteral("221")));
    a.insere({.balco = QStringLiteral("892110100"),
              .data = QDate(2019, 1, 10),
              .debito = 800.00,
              .vingrupo = QStringLiteral("251"),
              .cdfuncao = 12,
              .ie = 1});
    a.insere(
        Despesa({361, QStringLiteral("02"), QStringLiteral("251"), QStringLiteral("3.1.90.11.01")},
                Fase::Pago, 400.00));
    Lancamento arrecadado = Arrecadacao(QStringLiteral("17180531"), 1000.00, QStringLiteral("02"),
                                        QStringLiteral("220"));
    arrecadado.vincodigo = QStringLiteral("005");
    a.insere(arrecadado);
    Lancamento pago =
        Despesa({361, QStringLiteral("02"), QStringLiteral("220"), QStringLiteral("3.3.90.30.00")},
                Fase::Pago, 500.00);
    pago.vincodigo = QStringLiteral("005");
    a.insere(pago);
    a.insere(SaldoRecurso(Exercicio::Atual, QStringLiteral("02"), QStringLiteral("220"),
                          QStringLiteral("005"), 300.00));
    a.insere(
        Despesa({361, QStringLiteral("01"), QStringLiteral("200"), QStringLiteral("3.3.90.30.00")},
                Fase::Pago, 300.00));
}

const char *const kNada = "nada";

struct Caso {
    const char *quadro;
    const char *dataset;
    const char *linha; // a filter selecting the row
    const char *campo;
    // Each source as "dataset title field value how-it-counts", in the order they were read; a
    // source made of postings without its title (a revenue's or an expense's own text). Nothing
    // was forecast: Statement 2's forecasts are made of no postings and show their section's
    // title. A percentage lists its numerator and its base. kNada: a cell made of nothing.
    QStringList fontes;
    double total = 0; // the sources' total worked out by hand: the figure before rounding
};

QVariantMap linhaDe(ds::ClientDataSet &cds, const QString &filtro) {
    const QString antes = cds.filter();
    const bool filtrado = cds.filtered();
    cds.setFilter(filtro);
    cds.setFiltered(true);
    cds.first();
    QVariantMap linha;
    if (cds.recordCount() == 1)
        linha = cds.currentValues();
    cds.setFilter(antes);
    cds.setFiltered(filtrado);
    return linha;
}

// Every source made of postings lists postings adding up to it, and every composite source's
// own sources add up to it, down the whole tree; a figure other than 0 is made of something.
void confereFontes(const QList<LinhaFonte> &fontes, int nivel = 0) {
    for (const LinhaFonte &f : fontes) {
        const std::string nome =
            f.dataset.toStdString() + ' ' + f.titulo.toStdString() + ' ' + f.campo.toStdString();
        EXPECT_TRUE(f.valor == 0 || !f.parcelas.isEmpty() || !f.fontes.isEmpty()) << nome;
        if (!f.parcelas.isEmpty()) {
            EXPECT_NEAR(ListaLancamentos(f.parcelas).total, f.valor, 0.005) << nome;
        }
        if (!f.fontes.isEmpty()) {
            EXPECT_NEAR(TotalDasFontes(f.fontes), f.valor, 0.005) << nome;
        }
        if (nivel < 6)
            confereFontes(f.fontes, nivel + 1);
    }
}

} // namespace

TEST(FontesCompostas, EachCompositeCellListsItsColumnOfItsSourceRows) {
    AmbienteQuadro a;
    lancamentos(a);
    const QString receitas = QStringLiteral("Receitas de Transferências");
    const QString reducoes = QStringLiteral("cdsQ1 REDUÇÕES DE TRANSFERÊNCIAS ACUMULADO -200");
    const QString apuracao =
        QStringLiteral("cdsQ5B APURAÇÃO DO RESULTADO DO FUNDEB ATÉ O PERÍODO VALOR2 200");
    const QList<Caso> casos = {
        // A total of Statement 1: the rows it adds up (rows 2 and 30), each column on its own.
        {"1",
         "cdsQ1",
         "SEQ = 50",
         "ACUMULADO",
         {"cdsQ1 PROPRIOS ACUMULADO 1000 +", "cdsQ1 TRANSFERÊNCIAS ACUMULADO 500 +"},
         1500},
        {"1",
         "cdsQ1",
         "SEQ = 50",
         "PREV_INICIAL",
         {"cdsQ1 PROPRIOS PREV_INICIAL 0 +", "cdsQ1 TRANSFERÊNCIAS PREV_INICIAL 0 +"},
         0},
        // A revenue row made of nothing in a column: its forecast.
        {"1", "cdsQ1", "SEQ = 4", "PREV_ATUAL", {kNada}, 0},
        // Statement 5 part A: the FUNDEB revenue rows of Statement 2, the collection in VALOR2,
        // the forecast in VALOR1; the teaching minimum is 60 % of them.
        {"5",
         "cdsQ5A",
         "ORDEM = 4",
         "VALOR2",
         {"cdsQ2 ACUMULADO 3000 +", "cdsQ2 ACUMULADO 10 +"},
         3010},
        {"5",
         "cdsQ5A",
         "ORDEM = 4",
         "VALOR1",
         {"cdsQ2 TRANSFERÊNCIAS PREV_ATUAL 0 +", "cdsQ2 APLICAÇÕES FINANCEIRAS PREV_ATUAL 0 +"},
         0},
        {"5",
         "cdsQ5A",
         "ORDEM = 5",
         "VALOR2",
         {"cdsQ2 ACUMULADO 3000 × 60 %", "cdsQ2 ACUMULADO 10 × 60 %"},
         1806},
        // Part B: Statement 1's retentions shown without their sign; the difference adds up the
        // transfers and the (negative) retentions.
        {"5", "cdsQ5B", "ORDEM = 1", "VALOR2", {reducoes + QStringLiteral(" −")}, 200},
        {"5",
         "cdsQ5B",
         "ORDEM = 3",
         "VALOR2",
         {"cdsQ2 ACUMULADO 3000 +", reducoes + QStringLiteral(" +")},
         2800},
        // Statement 5.1 part A: the balance is itself made of postings (below); the total lists
        // the two lines above it.
        {"5.1",
         "cdsQ51A",
         "ORDEM = 3",
         "VALOR",
         {"cdsQ51A VALOR 800 +",
          "cdsQ51A RECEITA DE APLICAÇÕES FINANCEIRAS NO EXERCÍCIO VALOR 0 +"},
         800},
        // Part B's net line: its gross line less the deductions, in the column asked.
        {"5.1",
         "cdsQ51B",
         "ORDEM = 31",
         "PAGO",
         {"cdsQ51B MAGISTÉRIO PAGO 400 +", "cdsQ51B (-) Desp.c/ Aposent. (3.1.90.01.00) PAGO 0 −",
          "cdsQ51B (-) Desp.c/ Pensões (3.1.90.03.00) PAGO 0 −"},
         400},
        // Its percentage: the paid amount over part A's total, 400 / 800.
        {"5.1",
         "cdsQ51B",
         "ORDEM = 31",
         "PAGO_PER",
         {"cdsQ51B MAGISTÉRIO PAGO 400 numerador",
          "cdsQ51A TOTAL DAS RECEITAS A APLICAR NO EXERCÍCIO VALOR 800 base"},
         50},
        // Statement 6 part A: Statement 1's row; part B: 25 % of part A's revenue rows.
        {"6", "cdsQ6A", "ORDEM = 1", "VALOR2", {"cdsQ1 PROPRIOS ACUMULADO 1000 +"}, 1000},
        {"6",
         "cdsQ6B",
         "ORDEM = 1",
         "VALOR2",
         {"cdsQ6A Próprios VALOR2 1000 × 25 %", "cdsQ6A Transferências da União VALOR2 500 × 25 %",
          "cdsQ6A Transferências do Estado VALOR2 0 × 25 %"},
         375},
        // Part C's deductions: Statement 2's financial income; the FUNDEB not applied, the
        // retained 200.00 (a gain) less the nothing applied from Statement 5's part C.
        {"6", "cdsQ6C", "ORDEM = 10", "LIQUIDADO", {"cdsQ2 ACUMULADO 50 +"}, 50},
        {"6", "cdsQ6C", "ORDEM = 20", "EMPENHADO", {kNada}, 0},
        {"6",
         "cdsQ6C",
         "ORDEM = 25",
         "EMPENHADO",
         {apuracao + QStringLiteral(" +"), "cdsQ5C TOTAL EMPENHADO 0 −"},
         200},
        // The net fundamental education: 300.00 paid less the 50.00 of financial income; its
        // percentage over the taxes (part A's three revenue rows, 1,500.00).
        {"6",
         "cdsQ6C",
         "ORDEM = 30",
         "PAGO",
         {"cdsQ6C ENSINO FUNDAMENTAL PAGO 300 +",
          "cdsQ6C (-) Ganhos de Aplicações Financeiras PAGO 50 −"},
         250},
        {"6",
         "cdsQ6C",
         "ORDEM = 30",
         "PAGO_PER",
         {"cdsQ6C ENSINO FUNDAMENTAL PAGO 250 numerador",
          "cdsQ6A RECEITAS DE IMPOSTOS (Próprios e Transferências) VALOR2 1500 base"},
         16.666667},
        // Statement 7: the resource's collection, expenditure and cash, each its own column;
        // what is left is made of the row's own columns.
        {"7", "cdsQ7", "VINGRUPO = '220'", "ARRECADADO", {"cdsQ2 ACUMULADO 1000 +"}, 1000},
        {"7", "cdsQ7", "VINGRUPO = '220'", "PAGO", {"cdsQ3 PAGO 500 +"}, 500},
        {"7", "cdsQ7", "VINGRUPO = '220'", "DISPONIVEL", {"cdsQ4 SALDO 300 +"}, 300},
        {"7",
         "cdsQ7",
         "VINGRUPO = '220'",
         "SOMAL",
         {"cdsQ7 APLICAÇÃO SOMAF 1000 +", "cdsQ7 APLICAÇÃO PAGO 500 −"},
         500},
        // Statement 8's revenue: Statement 1's total; its percentage, the transfers (none) over
        // it; its verdict is text.
        {"8", "cdsQ8", "SEQ = 1", "VALOR", {"cdsQ1 TOTAL DE RECEITAS ACUMULADO 1500 +"}, 1500},
        {"8",
         "cdsQ8",
         "SEQ = 3 AND TITULO = 'PERCENTUAL DE REPASSE'",
         "VALOR",
         {"cdsQ8 VALOR 0 numerador", "cdsQ8 Valor da Receita Arrecadada VALOR 1500 base"},
         0},
        {"8", "cdsQ8", "SEQ = 3 AND TITULO <> 'PERCENTUAL DE REPASSE'", "VALOR", {kNada}, 0},
        // Statement 9 part A: a figure, a minimum (25 % of the revenue), a sum of two figures.
        {"9", "cdsQ9A1", "SEQ = 1", "VALOR", {"cdsQ1 PROPRIOS ACUMULADO 1000 +"}, 1000},
        {"9",
         "cdsQ9A1",
         "SEQ = 4",
         "VALOR",
         {"cdsQ1 TOTAL DE RECEITAS ACUMULADO 1500 × 25 %"},
         375},
        {"9",
         "cdsQ9A1",
         "SEQ = 21",
         "VALOR",
         {QStringLiteral("cdsQ5A ") + receitas + QStringLiteral(" VALOR2 3000 × 95 %"),
          "cdsQ5A Receitas de Aplic. Financeiras VALOR2 10 × 95 %"},
         2859.5},
        {"9", "cdsQ9A1", "SEQ = 5", "VALOR", {kNada}, 0},
        {"9",
         "cdsQ9A2",
         "SEQ = 32",
         "VALOR",
         {"cdsQ51A TOTAL DAS RECEITAS A APLICAR NO EXERCÍCIO VALOR 800 +"},
         800},
        {"9",
         "cdsQ9A2",
         "SEQ = 50",
         "VALOR",
         {"cdsQ7 APLICAÇÃO ARRECADADO 1000 +", "cdsQ7 APLICAÇÃO ARRECADADO 0 +",
          "cdsQ7 APLICAÇÃO ARRECADADO 0 +"},
         1000},
        // Part B: own resources, Statement 6's three net lines in the column asked; the
        // percentage (MDE), their paid amount over Statement 6's base.
        {"9",
         "cdsQ9B",
         "ORDEM = 1",
         "PAGO",
         {"cdsQ6C EDUCAÇÃO INFANTIL PAGO 0 +", "cdsQ6C ENSINO FUNDAMENTAL PAGO 250 +",
          "cdsQ6C RETENÇÃO AO FUNDEB PAGO 0 +"},
         250},
        {"9",
         "cdsQ9B",
         "ORDEM = 1",
         "PAGO_PER",
         {"cdsQ9B Recursos Próprios - Ed. Básica PAGO 250 numerador",
          "cdsQ6A RECEITAS DE IMPOSTOS (Próprios e Transferências) VALOR2 1500 base"},
         16.666667},
    };
    QString impresso;
    std::unique_ptr<TdmRelatorio> dm;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.dataset) + " " + c.linha + " " + c.campo);
        if (impresso != QString::fromLatin1(c.quadro)) {
            impresso = QString::fromLatin1(c.quadro);
            dm = ProcuraQuadro(impresso)->cria();
            dm->defineExercicio(QStringLiteral("2019"));
            ASSERT_TRUE(dm->imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                                    QDate(2019, 1, 1), QDate(2019, 3, 31)))
                << dm->FMsgErro.toStdString();
        }
        ds::ClientDataSet *cds = nullptr;
        for (const DatasetImpresso &d : dm->datasetsImpressos()) {
            if (d.cds->name() == QString::fromLatin1(c.dataset))
                cds = d.cds;
        }
        ASSERT_NE(cds, nullptr);
        const QVariantMap linha = linhaDe(*cds, QString::fromUtf8(c.linha));
        ASSERT_FALSE(linha.isEmpty());
        const QString campo = QString::fromLatin1(c.campo);
        const ComposicaoCelula composicao = ComposicaoDaCelula(dm->origens(), cds, linha, campo);
        QStringList lidas;
        for (int i = 0; i < composicao.fontes.size(); ++i) {
            const LinhaFonte &f = composicao.fontes[i];
            const QString titulo = f.parcelas.isEmpty() ? f.titulo : QString();
            lidas.append(QString(f.dataset + u' ' + titulo + u' ' + f.campo).simplified() + u' ' +
                         QString::number(f.valor) + u' ' + ContaComo(composicao, i));
        }
        if (c.fontes == QStringList{QString::fromLatin1(kNada)}) {
            EXPECT_TRUE(composicao.tipo == TipoComposicao::Nada ||
                        composicao.tipo == TipoComposicao::Texto);
            EXPECT_FALSE(composicao.motivo.isEmpty());
            continue;
        }
        EXPECT_EQ(lidas, c.fontes);
        EXPECT_NEAR(composicao.total, c.total, 0.000001);
        // The total is the figure before its rounding.
        if (cds->fieldType(campo) == ds::FieldType::Float) {
            EXPECT_NEAR(composicao.total, linha.value(campo).toDouble(), 0.005);
        }
        confereFontes(composicao.fontes);
    }
}

// A figure that is itself a sum of postings lists them: Statement 5.1's opening FUNDEF balance,
// the one posting of 800.00.
TEST(FontesCompostas, TheOpeningFundefBalanceListsItsPostings) {
    AmbienteQuadro a;
    lancamentos(a);
    auto dm = ProcuraQuadro(QStringLiteral("5.1"))->cria();
    dm->defineExercicio(QStringLiteral("2019"));
    ASSERT_TRUE(dm->imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                            QDate(2019, 1, 1), QDate(2019, 3, 31)))
        << dm->FMsgErro.toStdString();
    ds::ClientDataSet *cds = dm->datasetsImpressos().first().cds;
    const QVariantMap linha = linhaDe(*cds, QStringLiteral("ORDEM = 1"));
    const LancamentosCelula lista =
        ListaLancamentos(dm->origens().parcelas(cds, linha, QStringLiteral("VALOR")));
    ASSERT_EQ(lista.lancamentos.size(), 1);
    EXPECT_EQ(lista.lancamentos[0].conta, QStringLiteral("892110100"));
    EXPECT_DOUBLE_EQ(lista.total, 800.00);
    EXPECT_DOUBLE_EQ(linha.value(QStringLiteral("VALOR")).toDouble(), 800.00);
}
