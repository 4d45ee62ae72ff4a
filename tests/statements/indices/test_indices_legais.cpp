// The legal minimums on small fixtures whose figures are worked out by hand below.
#include "engine/impressao.h"
#include "statements/indices/dm_indices.h"
#include "statements/indices/indices_legais.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

Classificacao classe(int sub, const char *fon, const char *vin, const char *catec) {
    return {sub, QString::fromLatin1(fon), QString::fromLatin1(vin), QString::fromLatin1(catec)};
}

// "CODIGO | coluna | percentual | situacao | falta", numbers in their shortest C form.
QStringList linhas(const QList<IndiceLegal> &indices) {
    QStringList out;
    for (const IndiceLegal &i : indices) {
        for (const ColunaIndice &c : i.colunas) {
            const ResultadoIndice &r = c.resultado;
            out.append(i.codigo + QStringLiteral(" | ") + c.nome + QStringLiteral(" | ") +
                       (r.percentual ? QString::number(*r.percentual) : QStringLiteral("null")) +
                       QStringLiteral(" | ") + TextoSituacao(r.situacao) + QStringLiteral(" | ") +
                       QString::number(r.falta));
        }
    }
    return out;
}

// Nothing met (Statement 9's fixture, 2019, up to 31/03):
//   own taxes 10,000.00, Union transfers 20,000.00, State transfers 30,000.40: the collected
//     base of own resources 60,000.40, its 25% 15,000.10; retained for FUNDEB 4,000.00.
//   own-resource expenses, net: fundamental (01/221/361) paid 9,000.00; early childhood
//     (01/211/365) liquidated 3,000.00; retention 4,000 less the FUNDEB not applied
//     (1,100 / 1,100 / 1,200) = 2,900 / 2,900 / 2,800. Applied 14,900 / 14,900 / 11,800:
//     24.83 % / 24.83 % / 19.67 %; missing 15,000.10 - 14,900 = 100.10 (twice) and
//     15,000.10 - 11,800 = 3,200.10.
//   FUNDEB revenue 5,000.00 + 12.35 = 5,012.35; teaching staff (02/271/361) paid 2,500.00,
//     retirement paid 300.00 and pension liquidated 100.00, both deducted: net 2,500 in each
//     column, 2,500 / 5,012.35 = 49.88 %. Teaching staff: 60% = 3,007.41, missing 507.41.
//     Total: 95% = 4,761.7325, missing 2,261.7325 -> 2,261.73.
//   No transfer into the education bank accounts: 0 % of 60,000.40, missing 15,000.10.
// In R$1000: the revenue rows 10.00, 20.00 and 30.00 (30.0004), base 60.00, 25% = 15.00;
//   applied 9.00 + 3.00 + 2.90 = 14.90 (L 14.90, P 9.00 + 0 + 2.80 = 11.80): missing 0.10, 0.10,
//   3.20; the percentages as in reais. FUNDEB 5.00 + 0.01 (0.01235) = 5.01; net 2.50, 2.50 /
//   5.01 = 49.90 %; 60% = 3.006 - 2.50 = 0.506 -> 0.51; 95% = 4.7595 - 2.50 -> 2.26. Transfer
//   0 % of 60.00: missing 15.00.
void nadaCumprido(AmbienteQuadro &a) {
    const CodigosReceita c = Codigos2018();
    a.insere(Arrecadacao(c.imposto, 10000.00));
    a.insere(Arrecadacao(c.transferenciaUniao, 20000.00));
    a.insere(Arrecadacao(c.transferenciaEstado, 30000.40));
    a.insere(Retencao(c.retencaoUniao, 4000.00));
    const QString fundeb = QStringLiteral("02");
    a.insere(Arrecadacao(c.transferenciaFundeb, 5000.00, fundeb, QStringLiteral("261")));
    a.insere(Arrecadacao(c.aplicacaoFundeb, 12.35, fundeb, QStringLiteral("263")));
    a.insere(Despesa(classe(361, "02", "271", "3.1.90.11.01"), Fase::Pago, 2500.00));
    a.insere(Despesa(classe(361, "02", "271", "3.1.90.01.01"), Fase::Pago, 300.00));
    a.insere(Despesa(classe(361, "02", "271", "3.1.90.03.01"), Fase::Liquidado, 100.00));
    a.insere(Despesa(classe(361, "01", "221", "3.3.90.30.00"), Fase::Pago, 9000.00));
    a.insere(Despesa(classe(365, "01", "211", "3.3.90.30.00"), Fase::Liquidado, 3000.00));
}

// Everything met:
//   own taxes 10,000.00 and fundamental education (01/221/361) paid 3,000.00: 30.00 % in each
//     column (nothing retained, nothing else applied).
//   FUNDEB revenue 1,000.00, teaching staff (02/271/361) paid 960.00: 96.00 %, above 60 and 95.
//   Transfers into the bank account 111110200 (entry type 10, application group 220) of
//     2,500.00 against the revenue of 10,000.00: exactly 25.00 %, which meets the minimum.
void tudoCumprido(AmbienteQuadro &a) {
    const CodigosReceita c = Codigos2018();
    a.insere(Arrecadacao(c.imposto, 10000.00));
    a.insere(Despesa(classe(361, "01", "221", "3.3.90.30.00"), Fase::Pago, 3000.00));
    a.insere(
        Arrecadacao(c.transferenciaFundeb, 1000.00, QStringLiteral("02"), QStringLiteral("261")));
    a.insere(Despesa(classe(361, "02", "271", "3.1.90.11.01"), Fase::Pago, 960.00));
    a.insere({.balco = QStringLiteral("111110200"),
              .data = QDate(2019, 2, 10),
              .debito = 2500.00,
              .vingrupo = QStringLiteral("220"),
              .ie = 10});
}

// No revenue at all: expenses without a base are neither met nor not met, nothing missing.
void semBase(AmbienteQuadro &a) {
    a.insere(Despesa(classe(361, "01", "221", "3.3.90.30.00"), Fase::Pago, 500.00));
    a.insere(Despesa(classe(361, "02", "271", "3.1.90.11.01"), Fase::Pago, 400.00));
}

// Negative revenues (refunds beyond what was collected): own taxes -1,000.00 against 500.00
// of own-resource expenses (-50 %), FUNDEB revenue -1,000.00 against 400.00 of teaching staff,
// 300.00 transferred into the education account against the revenue of -1,000.00: no
// percentage measures anything, every indicator is without base.
void baseNegativa(AmbienteQuadro &a) {
    const CodigosReceita c = Codigos2018();
    Lancamento imposto = Arrecadacao(c.imposto, 0);
    imposto.debito = 1000.00;
    a.insere(imposto);
    Lancamento fundeb =
        Arrecadacao(c.transferenciaFundeb, 0, QStringLiteral("02"), QStringLiteral("261"));
    fundeb.debito = 1000.00;
    a.insere(fundeb);
    semBase(a);
    a.insere({.balco = QStringLiteral("111110200"),
              .data = QDate(2019, 2, 10),
              .debito = 300.00,
              .vingrupo = QStringLiteral("220"),
              .ie = 10});
}

struct Caso {
    const char *nome;
    std::function<void(AmbienteQuadro &)> fixture;
    int divisor;
    QStringList esperado;
};

} // namespace

TEST(IndicesLegais, MetNotMetAndWithoutBaseInBothUnits) {
    const QStringList semBaseEmTodos = {"MDE | empenhado | null | sem base | 0",
                                        "MDE | liquidado | null | sem base | 0",
                                        "MDE | pago | null | sem base | 0",
                                        "FUNDEB_MAGISTERIO | empenhado | null | sem base | 0",
                                        "FUNDEB_MAGISTERIO | liquidado | null | sem base | 0",
                                        "FUNDEB_MAGISTERIO | pago | null | sem base | 0",
                                        "FUNDEB_TOTAL | empenhado | null | sem base | 0",
                                        "FUNDEB_TOTAL | liquidado | null | sem base | 0",
                                        "FUNDEB_TOTAL | pago | null | sem base | 0",
                                        "REPASSE_DECENDIAL | valor | null | sem base | 0"};
    const Caso casos[] = {
        {"nothing met, R$1",
         nadaCumprido,
         1,
         {"MDE | empenhado | 24.83 | nao cumprido | 100.1",
          "MDE | liquidado | 24.83 | nao cumprido | 100.1",
          "MDE | pago | 19.67 | nao cumprido | 3200.1",
          "FUNDEB_MAGISTERIO | empenhado | 49.88 | nao cumprido | 507.41",
          "FUNDEB_MAGISTERIO | liquidado | 49.88 | nao cumprido | 507.41",
          "FUNDEB_MAGISTERIO | pago | 49.88 | nao cumprido | 507.41",
          "FUNDEB_TOTAL | empenhado | 49.88 | nao cumprido | 2261.73",
          "FUNDEB_TOTAL | liquidado | 49.88 | nao cumprido | 2261.73",
          "FUNDEB_TOTAL | pago | 49.88 | nao cumprido | 2261.73",
          "REPASSE_DECENDIAL | valor | 0 | nao cumprido | 15000.1"}},
        {"nothing met, R$1000",
         nadaCumprido,
         1000,
         {"MDE | empenhado | 24.83 | nao cumprido | 0.1",
          "MDE | liquidado | 24.83 | nao cumprido | 0.1", "MDE | pago | 19.67 | nao cumprido | 3.2",
          "FUNDEB_MAGISTERIO | empenhado | 49.9 | nao cumprido | 0.51",
          "FUNDEB_MAGISTERIO | liquidado | 49.9 | nao cumprido | 0.51",
          "FUNDEB_MAGISTERIO | pago | 49.9 | nao cumprido | 0.51",
          "FUNDEB_TOTAL | empenhado | 49.9 | nao cumprido | 2.26",
          "FUNDEB_TOTAL | liquidado | 49.9 | nao cumprido | 2.26",
          "FUNDEB_TOTAL | pago | 49.9 | nao cumprido | 2.26",
          "REPASSE_DECENDIAL | valor | 0 | nao cumprido | 15"}},
        {"everything met",
         tudoCumprido,
         1,
         {"MDE | empenhado | 30 | cumprido | 0", "MDE | liquidado | 30 | cumprido | 0",
          "MDE | pago | 30 | cumprido | 0", "FUNDEB_MAGISTERIO | empenhado | 96 | cumprido | 0",
          "FUNDEB_MAGISTERIO | liquidado | 96 | cumprido | 0",
          "FUNDEB_MAGISTERIO | pago | 96 | cumprido | 0",
          "FUNDEB_TOTAL | empenhado | 96 | cumprido | 0",
          "FUNDEB_TOTAL | liquidado | 96 | cumprido | 0", "FUNDEB_TOTAL | pago | 96 | cumprido | 0",
          "REPASSE_DECENDIAL | valor | 25 | cumprido | 0"}},
        {"no base", semBase, 1, semBaseEmTodos},
        {"negative base", baseNegativa, 1, semBaseEmTodos},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        AmbienteQuadro a;
        caso.fixture(a);
        VariaveisPeriodo p;
        p.ano = QStringLiteral("2019");
        p.dataInicial = QDate(2019, 1, 1);
        p.dataFinal = QDate(2019, 3, 31);
        p.DivisorUnidade = caso.divisor;
        Impressao impressao(a.tdm().Conexao);
        EXPECT_EQ(linhas(CalculaIndicesLegais(impressao, p)), caso.esperado);
    }
}

// Each indicator names its minimum and the statement it is read from.
TEST(IndicesLegais, MinimumsAndSourceStatements) {
    AmbienteQuadro a;
    semBase(a);
    VariaveisPeriodo p;
    p.ano = QStringLiteral("2019");
    p.dataInicial = QDate(2019, 1, 1);
    p.dataFinal = QDate(2019, 3, 31);
    QStringList lidos;
    Impressao impressao(a.tdm().Conexao);
    for (const IndiceLegal &i : CalculaIndicesLegais(impressao, p))
        lidos.append(i.codigo + u' ' + QString::number(i.minimo) + u' ' + i.quadro);
    EXPECT_EQ(lidos, QStringList({"MDE 25 9", "FUNDEB_MAGISTERIO 60 5", "FUNDEB_TOTAL 95 5",
                                  "REPASSE_DECENDIAL 25 8"}));
}

// The verdict on a stored percentage: the minimum itself is met, a cent below is not; the
// shortfall is 0 when met (a percentage rounded up to the minimum) and at least a cent when not;
// no percentage, or a base of 0 or below, is no base.
TEST(IndicesLegais, VerdictOnOnePercentage) {
    const struct {
        std::optional<double> percentual;
        double base;
        double aplicado;
        SituacaoIndice situacao;
        double falta;
    } casos[] = {
        {25.00, 1000.00, 250.00, SituacaoIndice::Cumprido, 0},
        {25.00, 100000.00, 24996.00, SituacaoIndice::Cumprido, 0}, // 24.996 % stored as 25.00
        {24.99, 1000.00, 249.90, SituacaoIndice::NaoCumprido, 0.10},
        {10.00, 1234.57, 123.46, SituacaoIndice::NaoCumprido, 185.18}, // 308.6425 - 123.46
        {std::nullopt, 0, 500.00, SituacaoIndice::SemBase, 0},
        // A negative revenue gives a negative percentage (or a positive one of two negative
        // figures): there is no base to measure against.
        {-50.00, -1000.00, 500.00, SituacaoIndice::SemBase, 0},
        {50.00, -1000.00, -500.00, SituacaoIndice::SemBase, 0},
        // Negative applications over a positive base: not met, all of the minimum and more.
        {-10.00, 1000.00, -100.00, SituacaoIndice::NaoCumprido, 350.00},
        // A sum of rounded percentages a hair under the minimum beside amounts that reach it:
        // not met, a cent missing.
        {24.99, 1000.00, 250.01, SituacaoIndice::NaoCumprido, 0.01},
        // A shortfall under half a cent still misses a cent.
        {24.99, 10.00, 2.4999, SituacaoIndice::NaoCumprido, 0.01},
    };
    for (const auto &c : casos) {
        const ResultadoIndice r = AvaliaIndice(c.percentual, 25, c.base, c.aplicado);
        EXPECT_EQ(r.situacao, c.situacao) << c.base << ' ' << c.aplicado;
        EXPECT_DOUBLE_EQ(r.falta, c.falta) << c.base << ' ' << c.aplicado;
        EXPECT_EQ(r.percentual, c.percentual);
    }
}

// The one-page report: the money headings follow the unit, each line shows the base and the
// amount applied beside the percentage, the transfer says it is an estimate, the footer names
// this report and nothing else, and a period ending before 31 December marks every verdict
// partial with a note on the annual minimums. The figures are those of "nothing met" above;
// a posting on 31/12 lets the whole year be printed, with the same amounts.
TEST(RelatorioIndices, HeadingsInTheUnitBaseAndAppliedAndPartialVerdicts) {
    const struct {
        int unidade;
        QDate fim;
        const char *cabecalho;
        const char *mde;
        int parciais;
    } casos[] = {
        {0, QDate(2019, 3, 31),
         "Coluna | Base (R$) | Aplicado (R$) | Aplicado (%) | Situação | Falta (R$)",
         "Empenhado | 60.000,40 | 14.900,00 | 24,83 % | Não cumprido | 100,10", 10},
        {1, QDate(2019, 12, 31),
         "Coluna | Base (R$ 1000) | Aplicado (R$ 1000) | Aplicado (%) | Situação | Falta (R$ 1000)",
         "Empenhado | 60,00 | 14,90 | 24,83 % | Não cumprido | 0,10", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cabecalho);
        AmbienteQuadro a;
        nadaCumprido(a);
        a.insere({.balco = QStringLiteral("999999999"), .data = QDate(2019, 12, 31)});
        TdmIndices dm;
        dm.defineExercicio(QStringLiteral("2019"));
        dm.acrescentaVersao(QStringLiteral(" - Planilha - Versão 2018)"));
        dm.grUnidIndex = c.unidade;
        const QString fim = c.fim.toString(QStringLiteral("dd/MM/yyyy"));
        ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2019"), fim, QDate(2019, 1, 1), c.fim));
        const rpt::Document documento = dm.documento();
        ASSERT_EQ(documento.pageCount(), 1);
        const QStringList linhas = documento.pageLines(0);
        const QString texto = linhas.join(u'\n');
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(c.cabecalho))) << texto.toStdString();
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(c.mde))) << texto.toStdString();
        EXPECT_TRUE(linhas.contains(QStringLiteral(
            "Repasse decendial (estimativa do Quadro 8) | mínimo 25,00 % - QUADRO 8")))
            << texto.toStdString();
        EXPECT_EQ(linhas.count(QStringLiteral("parcial: mínimo anual")), c.parciais);
        EXPECT_EQ(texto.contains(QStringLiteral("Período encerrado em 31/03/2019, antes do fim do "
                                                "exercício")),
                  c.parciais > 0);
        EXPECT_TRUE(texto.contains(QStringLiteral("Índices Legais da Educação - Aplicações mínimas "
                                                  "constitucionais e legais (lidos dos Quadros 5, "
                                                  "8 e 9) | Página 1 de 1")))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Planilha")));
        EXPECT_EQ(documento.cutTexts(0), QStringList());
    }
}
