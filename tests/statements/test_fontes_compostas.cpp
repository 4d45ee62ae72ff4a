// The rows of the called statements that a composite row was summed from: each composite row
// of Statements 5, 5.1, 6, 7, 8 and 9 (and a total row of Statement 1) lists exactly its
// source rows, their sum is the figure where the figure is a sum, and every source made of
// postings lists postings that add up to it.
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
//     (Statement 7's row).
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
}

struct Caso {
    const char *quadro;
    const char *dataset;
    const char *linha; // a filter selecting the row
    // Each source as "dataset title field value", in the order they were read; a source made of
    // postings without its title (a revenue's or an expense's own text). Nothing was forecast:
    // Statement 2's forecasts are made of no postings and show their section's title.
    QStringList fontes;
    // When the figure is a sum: the sources' field added up and the figure.
    const char *campoSomado = nullptr;
    std::optional<double> figura;
};

QVariantMap linhaDe(ds::ClientDataSet &cds, const QString &filtro) {
    const QString antes = cds.filter();
    const bool filtrado = cds.filtered();
    cds.setFilter(filtro);
    cds.setFiltered(true);
    cds.first();
    QVariantMap linha;
    if (cds.recordCount() == 1) {
        for (const ds::FieldDef &f : cds.fieldDefs())
            linha.insert(f.name, cds.value(f.name));
    }
    cds.setFilter(antes);
    cds.setFiltered(filtrado);
    return linha;
}

// Every source made of postings lists postings adding up to it, down the whole tree.
void confereLancamentos(const QList<LinhaFonte> &fontes, int nivel = 0) {
    for (const LinhaFonte &f : fontes) {
        if (!f.parcelas.isEmpty()) {
            EXPECT_NEAR(ListaLancamentos(f.parcelas).total, f.valor, 0.005)
                << f.dataset.toStdString() << ' ' << f.titulo.toStdString() << ' '
                << f.campo.toStdString();
        }
        if (nivel < 6)
            confereLancamentos(f.fontes, nivel + 1);
    }
}

} // namespace

TEST(FontesCompostas, EachCompositeRowListsExactlyItsSourceRows) {
    AmbienteQuadro a;
    lancamentos(a);
    const QString receitas = QStringLiteral("Receitas de Transferências");
    const QList<Caso> casos = {
        // A total of Statement 1: the rows it adds up (rows 2 and 30).
        {"1",
         "cdsQ1",
         "SEQ = 50",
         {"cdsQ1 PROPRIOS PREV_INICIAL 0", "cdsQ1 PROPRIOS PREV_ATUAL 0",
          "cdsQ1 PROPRIOS ACUMULADO 1000", "cdsQ1 TRANSFERÊNCIAS PREV_INICIAL 0",
          "cdsQ1 TRANSFERÊNCIAS PREV_ATUAL 0", "cdsQ1 TRANSFERÊNCIAS ACUMULADO 500"},
         "ACUMULADO",
         1500},
        // Statement 5 part A: the FUNDEB revenue rows of Statement 2.
        {"5",
         "cdsQ5A",
         "ORDEM = 4",
         {"cdsQ2 TRANSFERÊNCIAS PREV_ATUAL 0", "cdsQ2 ACUMULADO 3000",
          "cdsQ2 APLICAÇÕES FINANCEIRAS PREV_ATUAL 0", "cdsQ2 ACUMULADO 10"},
         "ACUMULADO",
         3010},
        // Part B: Statement 1's retentions and Statement 2's transfers.
        {"5",
         "cdsQ5B",
         "ORDEM = 1",
         {"cdsQ1 REDUÇÕES DE TRANSFERÊNCIAS PREV_ATUAL 0",
          "cdsQ1 REDUÇÕES DE TRANSFERÊNCIAS ACUMULADO -200"}},
        {"5",
         "cdsQ5B",
         "ORDEM = 3",
         {"cdsQ2 ACUMULADO 3000", "cdsQ1 REDUÇÕES DE TRANSFERÊNCIAS ACUMULADO -200"},
         "ACUMULADO",
         2800},
        // Statement 5.1 part A: the balance is itself made of postings (below); the total lists
        // the two lines above it.
        {"5.1",
         "cdsQ51A",
         "ORDEM = 3",
         {"cdsQ51A VALOR 800", "cdsQ51A RECEITA DE APLICAÇÕES FINANCEIRAS NO EXERCÍCIO VALOR 0"},
         "VALOR",
         800},
        // Part B's net line: its gross line less the deductions.
        {"5.1",
         "cdsQ51B",
         "ORDEM = 31",
         {"cdsQ51B MAGISTÉRIO EMPENHADO 400", "cdsQ51B MAGISTÉRIO LIQUIDADO 400",
          "cdsQ51B MAGISTÉRIO PAGO 400", "cdsQ51B (-) Desp.c/ Aposent. (3.1.90.01.00) EMPENHADO 0",
          "cdsQ51B (-) Desp.c/ Aposent. (3.1.90.01.00) LIQUIDADO 0",
          "cdsQ51B (-) Desp.c/ Aposent. (3.1.90.01.00) PAGO 0",
          "cdsQ51B (-) Desp.c/ Pensões (3.1.90.03.00) EMPENHADO 0",
          "cdsQ51B (-) Desp.c/ Pensões (3.1.90.03.00) LIQUIDADO 0",
          "cdsQ51B (-) Desp.c/ Pensões (3.1.90.03.00) PAGO 0"}},
        // Statement 6 part A: Statement 1's rows; part B: 25% of part A's revenue rows.
        {"6",
         "cdsQ6A",
         "ORDEM = 1",
         {"cdsQ1 PROPRIOS PREV_ATUAL 0", "cdsQ1 PROPRIOS ACUMULADO 1000"},
         "ACUMULADO",
         1000},
        {"6",
         "cdsQ6B",
         "ORDEM = 1",
         {"cdsQ6A Próprios VALOR1 0", "cdsQ6A Próprios VALOR2 1000",
          "cdsQ6A Transferências da União VALOR1 0", "cdsQ6A Transferências da União VALOR2 500",
          "cdsQ6A Transferências do Estado VALOR1 0", "cdsQ6A Transferências do Estado VALOR2 0"}},
        // Part C's deductions: Statement 2's financial income; the FUNDEB not applied, from
        // Statement 5's parts B and C (retained 200.00 of a gain, nothing applied: 200.00).
        {"6", "cdsQ6C", "ORDEM = 10", {"cdsQ2 ACUMULADO 50"}, "ACUMULADO", 50},
        {"6", "cdsQ6C", "ORDEM = 20", {}},
        {"6",
         "cdsQ6C",
         "ORDEM = 25",
         {"cdsQ5B APURAÇÃO DO RESULTADO DO FUNDEB ATÉ O PERÍODO VALOR1 3000",
          "cdsQ5B APURAÇÃO DO RESULTADO DO FUNDEB ATÉ O PERÍODO VALOR2 200",
          "cdsQ5B Diferenças VALOR2 2800", "cdsQ5C TOTAL EMPENHADO 0", "cdsQ5C TOTAL LIQUIDADO 0",
          "cdsQ5C TOTAL PAGO 0"}},
        // Statement 7: the resource's collection, expenditure and cash, row by row.
        {"7",
         "cdsQ7",
         "VINGRUPO = '220'",
         {"cdsQ2 ACUMULADO 1000", "cdsQ3 EMPENHADO 500", "cdsQ3 LIQUIDADO 500", "cdsQ3 PAGO 500",
          "cdsQ4 SALDO 300"}},
        // Statement 8's revenue: Statement 1's total.
        {"8", "cdsQ8", "SEQ = 1", {"cdsQ1 TOTAL DE RECEITAS ACUMULADO 1500"}, "ACUMULADO", 1500},
        // Statement 9 part A, both columns.
        {"9", "cdsQ9A1", "SEQ = 1", {"cdsQ1 PROPRIOS ACUMULADO 1000"}, "ACUMULADO", 1000},
        {"9", "cdsQ9A1", "SEQ = 4", {"cdsQ1 TOTAL DE RECEITAS ACUMULADO 1500"}},
        {"9",
         "cdsQ9A1",
         "SEQ = 12",
         {QStringLiteral("cdsQ5A ") + receitas + QStringLiteral(" VALOR2 3000"),
          "cdsQ5A Receitas de Aplic. Financeiras VALOR2 10"},
         "VALOR2",
         3010},
        {"9",
         "cdsQ9A2",
         "SEQ = 32",
         {"cdsQ51A TOTAL DAS RECEITAS A APLICAR NO EXERCÍCIO VALOR 800"},
         "VALOR",
         800},
        {"9",
         "cdsQ9A2",
         "SEQ = 50",
         {"cdsQ7 APLICAÇÃO ARRECADADO 1000", "cdsQ7 APLICAÇÃO ARRECADADO 0"},
         "ARRECADADO",
         1000},
    };
    QString impresso;
    std::unique_ptr<TdmRelatorio> dm;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.dataset) + " " + c.linha);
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
        const QVariantMap linha = linhaDe(*cds, QString::fromLatin1(c.linha));
        ASSERT_FALSE(linha.isEmpty());
        const QList<LinhaFonte> fontes = dm->origens().fontes(cds, linha);
        QStringList lidas;
        double soma = 0;
        for (const LinhaFonte &f : fontes) {
            const QString titulo = f.parcelas.isEmpty() ? f.titulo : QString();
            lidas.append(QString(f.dataset + u' ' + titulo + u' ' + f.campo).simplified() + u' ' +
                         QString::number(f.valor));
            if (c.campoSomado && f.campo == QString::fromLatin1(c.campoSomado))
                soma += f.valor;
        }
        EXPECT_EQ(lidas, c.fontes);
        if (c.figura) {
            EXPECT_NEAR(soma, *c.figura, 0.005);
        }
        confereLancamentos(fontes);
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
