// Statement 5 on small fixtures whose figures are worked out by hand below.
#include "engine/impressao.h"
#include "platform/dataset/data_packet_binary.h"
#include "platform/db/db_error.h"
#include "statements/quadro1/ensino_q1.h"
#include "statements/quadro2/ensino_q2.h"
#include "statements/quadro3/ensino_q3.h"
#include "statements/quadro5/dm_quadro5.h"
#include "statements/quadro5/ensino_q5.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/support/statements/linhas_dataset.h"
#include "tests/support/statements/pasta_dados.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QStringList kCamposA = {"ORDEM", "GRUPO", "SUBGRUPO", "TITULO", "VALOR1", "VALOR2"};
const QStringList kCamposB = {"ORDEM", "GRUPO", "COLUNA1", "COLUNA2", "VALOR1", "VALOR2"};
const QStringList kCamposC = {
    "QUADRO",    "ORDEM",         "GRUPO",     "SUBGRUPO",      "TITULO", "DOTACAO", "DOTACAO_PER",
    "EMPENHADO", "EMPENHADO_PER", "LIQUIDADO", "LIQUIDADO_PER", "PAGO",   "PAGO_PER"};

// The FUNDEB revenue and the retentions of a quarter, in the coding of `codigos`:
//   transfers (Statement 2, part 2, section 3): updated forecast 10000.00, collected 3000.10;
//   financial income (section 4): updated forecast 200.00, collected 10.06;
//   retained (Statement 1, row 61): Union 600.00 and State 400.03 collected, -1000.03 as
//   Statement 1 gives it; the Union's updated forecast -2000.00.
void receitasFundeb(AmbienteQuadro &a, const CodigosReceita &c, int ano = 2019) {
    const QDate data(ano, 3, 10);
    const QString fundeb = QStringLiteral("02");
    a.insere(Previsao(c.transferenciaFundeb, 10000.00, fundeb, QStringLiteral("261"), data));
    a.insere(Arrecadacao(c.transferenciaFundeb, 3000.10, fundeb, QStringLiteral("261"), data));
    a.insere(Previsao(c.aplicacaoFundeb, 200.00, fundeb, QStringLiteral("263"), data));
    a.insere(Arrecadacao(c.aplicacaoFundeb, 10.06, fundeb, QStringLiteral("263"), data));
    a.insere(PrevisaoRetencao(c.retencaoUniao, 2000.00, data));
    a.insere(Retencao(c.retencaoUniao, 600.00, data));
    a.insere(Retencao(c.retencaoEstado, 400.03, data));
}

// Expenditure of function 12 (Statement 3's rows) and the rows of part C it reaches:
//   A 361, source 02, link 261, 3.1.90.11.01: appropriation 5000, paid 1200       -> 1, 2
//   B 365, source 05, link 262, 3.3.90.39.00: appropriation 2000, liquidated 700  -> 1, 3
//   C 361, 02, link 274, 3.1.90.01.01 (retirement): paid 300                      -> 1, 3, 20
//   D 122, 02, link 265, 3.1.90.03.01 (pension, no education subfunction): 150    -> 21 only
//   E 361, 02, link 271, 3.1.90.01.02 (retirement): paid 80                       -> 1, 2, 10
//   F 361, 02, link 275, 3.1.90.03.05 (pension): paid 40                          -> 11 only
//   G 361, 02, link 261, 3.1.90.08.03 (inactive staff): paid 25                   -> 1, 2, 12
//   H 361, 02, link 260, 3.3.90.09.02 (inactive staff): paid 35                   -> 1, 3, 22
//   I source 01 (not FUNDEB): appropriation and paid 9999                         -> nowhere
//   J 361, 02, link 261, 3.1.90.91.01 (a ".91" category is no personnel expense): 55 -> nowhere
void despesasFundeb(AmbienteQuadro &a) {
    const auto c = [](int sub, const char *fon, const char *vin, const char *catec) {
        return Classificacao{sub, QString::fromLatin1(fon), QString::fromLatin1(vin),
                             QString::fromLatin1(catec)};
    };
    a.insere(Dotacao(c(361, "02", "261", "3.1.90.11.01"), 5000));
    a.insere(Despesa(c(361, "02", "261", "3.1.90.11.01"), Fase::Pago, 1200));
    a.insere(Dotacao(c(365, "05", "262", "3.3.90.39.00"), 2000));
    a.insere(Despesa(c(365, "05", "262", "3.3.90.39.00"), Fase::Liquidado, 700));
    a.insere(Despesa(c(361, "02", "274", "3.1.90.01.01"), Fase::Pago, 300));
    a.insere(Despesa(c(122, "02", "265", "3.1.90.03.01"), Fase::Pago, 150));
    a.insere(Despesa(c(361, "02", "271", "3.1.90.01.02"), Fase::Pago, 80));
    a.insere(Despesa(c(361, "02", "275", "3.1.90.03.05"), Fase::Pago, 40));
    a.insere(Despesa(c(361, "02", "261", "3.1.90.08.03"), Fase::Pago, 25));
    a.insere(Despesa(c(361, "02", "260", "3.3.90.09.02"), Fase::Pago, 35));
    a.insere(Dotacao(c(361, "01", "261", "3.1.90.11.01"), 9999));
    a.insere(Despesa(c(361, "01", "261", "3.1.90.11.01"), Fase::Pago, 9999));
    a.insere(Despesa(c(361, "02", "261", "3.1.90.91.01"), Fase::Pago, 55));
}

bool imprime(TdmQuadro5 &dm, int unidade = 0, const QDate &fim = QDate(2019, 3, 31)) {
    dm.grUnidIndex = unidade;
    const QDate inicio(fim.year(), 1, 1);
    return dm.imprime(inicio.toString(QStringLiteral("dd/MM/yyyy")),
                      fim.toString(QStringLiteral("dd/MM/yyyy")), inicio, fim);
}

// Program start: nothing carried from an earlier part A.
void zeraBases() {
    TEnsinoQ5::ReceitaFundebPrevista = 0;
    TEnsinoQ5::ReceitaFundebArrecadada = 0;
    TEnsinoQ5::ReceitaFundebArrecadadaSemArredondamento = 0;
}

QStringList parteA(const QString &p3, const QString &a3, const QString &p4, const QString &a4,
                   const QString &p, const QString &a, const QString &p60, const QString &a60) {
    const QString r = QStringLiteral("RECEITAS DO FUNDEB | RECEITAS | ");
    const QString m = QStringLiteral("APLICAÇÕES MÍNIMAS OBRIGATÓRIAS | APLICAÇÕES | ");
    return {QStringLiteral("1 | ") + r + QStringLiteral("Receitas de Transferências | ") + p3 +
                QStringLiteral(" | ") + a3,
            QStringLiteral("2 | ") + r + QStringLiteral("Receitas de Aplic. Financeiras | ") + p4 +
                QStringLiteral(" | ") + a4,
            QStringLiteral("4 | ") + m + QStringLiteral("TOTAL | ") + p + QStringLiteral(" | ") + a,
            QStringLiteral("5 | ") + m + QStringLiteral("MAGISTÉRIO (60%) | ") + p60 +
                QStringLiteral(" | ") + a60};
}

QStringList parteB(const QString &previsto, const QString &retido, const QString &recebido,
                   const QString &rotulo, const QString &diferenca) {
    return {QStringLiteral("1 | RETENÇÕES AO FUNDEB | Prev. Atualizada | Retido até Período | ") +
                previsto + QStringLiteral(" | ") + retido,
            QStringLiteral("2 | APURAÇÃO DO RESULTADO DO FUNDEB ATÉ O PERÍODO | Transferências "
                           "Recebidas | Retenções | ") +
                recebido + QStringLiteral(" | ") + retido,
            QStringLiteral("3 | Diferenças | null | ") + rotulo + QStringLiteral(" | null | ") +
                diferenca};
}

} // namespace

// Part A and part B of the fixture, and the bases part A leaves:
//   row 1: 10000.00 and 3000.10; row 2: 200.00 and 10.06;
//   row 4: 10000 + 200 = 10200.00 and 3000.10 + 10.06 = 3010.16;
//   row 5: 60% of them: 6120.00 and 1806.096 -> 1806.10.
//   part B row 1: |-2000.00| and |-1000.03|; row 2: received 3000.10, retained 1000.03;
//   row 3: 3000.10 + (-1000.03) = 2000.07 > 0, a gain.
TEST(Quadro5, RevenuesResultAndTheBasesLeftForPartC) {
    AmbienteQuadro a;
    receitasFundeb(a, Codigos2018());
    TdmQuadro5 dm;
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ5A, kCamposA),
              parteA("10000", "3000.1", "200", "10.06", "10200", "3010.16", "6120", "1806.1"));
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ5B, kCamposB),
              parteB("2000", "1000.03", "3000.1", TEnsinoQ5::rotuloGanho(), "2000.07"));
    EXPECT_EQ(TEnsinoQ5::ReceitaFundebPrevista, 10200.00);
    EXPECT_EQ(TEnsinoQ5::ReceitaFundebArrecadada, 3010.16);
    EXPECT_NEAR(TEnsinoQ5::ReceitaFundebArrecadadaSemArredondamento, 3010.16, 1e-9);
    // The called statements ran with Statement 5's period.
    for (const VariaveisPeriodo *p :
         {&TEnsinoQ1::periodo, &TEnsinoQ2::periodo, &TEnsinoQ3::periodo}) {
        EXPECT_EQ(p->dataInicial, QDate(2019, 1, 1));
        EXPECT_EQ(p->dataFinal, QDate(2019, 3, 31));
        EXPECT_EQ(p->DivisorUnidade, 1);
    }
    EXPECT_EQ(a.interacao.aguardeAbertos, 1);
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
    EXPECT_EQ(a.saida.apresentados, 1);
}

// Part C of the fixture (bases 10200.00 forecast, 3010.16 collected):
//   row 1 = rows A..H that pass the rows 2 or 3: appropriation 5000 + 2000 = 7000;
//     committed 1200 + 700 + 300 + 80 + 25 + 35 = 2340, liquidated the same, paid 2340 - 700
//     = 1640; 7000 / 10200 = 68.627 % -> 68.63; 2340 / 3010.16 = 77.737 % -> 77.74;
//     1640 / 3010.16 = 54.482 % -> 54.48.
//   row 2 = A, E, G: 5000 (49.02 %); 1200 + 80 + 25 = 1305 in all three (43.354 % -> 43.35).
//   row 3 = B, C, H: 2000 (19.61 %); 700 + 300 + 35 = 1035 committed and liquidated
//     (34.383 % -> 34.38), 300 + 35 = 335 paid (11.129 % -> 11.13).
//   deductions 10: E 80 (2.66 %); 11: F 40 (1.33 %); 12: G 25 (0.83 %); 20: C 300 (9.97 %);
//     21: D 150 (4.98 %); 22: H 35 (1.16 %).
//   net 30 = row 1 - (80 + 40 + 300 + 150 = 570): 1770 (58.80 %), paid 1070 (35.55 %);
//   net 31 = row 2 - (80 + 40): 1185 (39.37 %); net 32 = row 3 - (300 + 150): 585 (19.43 %),
//     paid 335 - 450 = -115 (-3.82 %); rows 12 and 22 are deducted nowhere.
//   rows 40 to 42 repeat 30 to 32 over the collected base before rounding (the same here).
TEST(Quadro5, ExpenditureDeductionsNetAmountsAndPercentages) {
    AmbienteQuadro a;
    receitasFundeb(a, Codigos2018());
    despesasFundeb(a);
    TdmQuadro5 dm;
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    const QString t = QStringLiteral("5 | 1 | DESPESAS TOTAIS | null | ");
    const QString d = QStringLiteral("DEDUÇÕES | ");
    const QString l = QStringLiteral("DESPESAS LÍQUIDAS | null | ");
    const QString p = QStringLiteral("DESPESAS LÍQUIDAS - PERCENTUAL DE APLICAÇÃO CONSIDERADAS "
                                     "SOMENTE AS RECEITAS DO EXERCÍCIO | null | ");
    const QString aposentadorias = QStringLiteral("(-) Desp.c/ Aposent. (3.1.90.01.00) | ");
    const QString pensoes = QStringLiteral("(-) Desp.c/ Pensões (3.1.90.03.00) | ");
    const QString inativos = QStringLiteral("(-) Outras Despesas com Inativos | ");
    const QString semDotacao = QStringLiteral("null | null | ");
    EXPECT_EQ(
        LinhasDoDataset(dm.cdsQ5C, kCamposC),
        QStringList({
            t + QStringLiteral("TOTAL | 7000 | 68.63 | 2340 | 77.74 | 2340 | 77.74 | 1640 | 54.48"),
            QStringLiteral(
                "5 | 2 | DESPESAS TOTAIS | null | MAGISTÉRIO | 5000 | 49.02 | 1305 | 43.35 "
                "| 1305 | 43.35 | 1305 | 43.35"),
            QStringLiteral(
                "5 | 3 | DESPESAS TOTAIS | null | OUTRAS | 2000 | 19.61 | 1035 | 34.38 | "
                "1035 | 34.38 | 335 | 11.13"),
            QStringLiteral("5 | 10 | ") + d + QStringLiteral("MAGISTÉRIO | ") + aposentadorias +
                semDotacao + QStringLiteral("80 | 2.66 | 80 | 2.66 | 80 | 2.66"),
            QStringLiteral("5 | 11 | ") + d + QStringLiteral("MAGISTÉRIO | ") + pensoes +
                semDotacao + QStringLiteral("40 | 1.33 | 40 | 1.33 | 40 | 1.33"),
            QStringLiteral("5 | 12 | ") + d + QStringLiteral("MAGISTÉRIO | ") + inativos +
                semDotacao + QStringLiteral("25 | 0.83 | 25 | 0.83 | 25 | 0.83"),
            QStringLiteral("5 | 20 | ") + d + QStringLiteral("OUTRAS | ") + aposentadorias +
                semDotacao + QStringLiteral("300 | 9.97 | 300 | 9.97 | 300 | 9.97"),
            QStringLiteral("5 | 21 | ") + d + QStringLiteral("OUTRAS | ") + pensoes + semDotacao +
                QStringLiteral("150 | 4.98 | 150 | 4.98 | 150 | 4.98"),
            QStringLiteral("5 | 22 | ") + d + QStringLiteral("OUTRAS | ") + inativos + semDotacao +
                QStringLiteral("35 | 1.16 | 35 | 1.16 | 35 | 1.16"),
            QStringLiteral("5 | 30 | ") + l + QStringLiteral("TOTAL | ") + semDotacao +
                QStringLiteral("1770 | 58.8 | 1770 | 58.8 | 1070 | 35.55"),
            QStringLiteral("5 | 31 | ") + l + QStringLiteral("MAGISTÉRIO | ") + semDotacao +
                QStringLiteral("1185 | 39.37 | 1185 | 39.37 | 1185 | 39.37"),
            QStringLiteral("5 | 32 | ") + l + QStringLiteral("OUTRAS | ") + semDotacao +
                QStringLiteral("585 | 19.43 | 585 | 19.43 | -115 | -3.82"),
            QStringLiteral("5 | 40 | ") + p + QStringLiteral("TOTAL | ") + semDotacao +
                QStringLiteral("1770 | 58.8 | 1770 | 58.8 | 1070 | 35.55"),
            QStringLiteral("5 | 41 | ") + p + QStringLiteral("MAGISTÉRIO | ") + semDotacao +
                QStringLiteral("1185 | 39.37 | 1185 | 39.37 | 1185 | 39.37"),
            QStringLiteral("5 | 42 | ") + p + QStringLiteral("OUTRAS | ") + semDotacao +
                QStringLiteral("585 | 19.43 | 585 | 19.43 | -115 | -3.82"),
        }));
}

// The same revenues and retentions in either coding of the revenue accounts give the same
// parts A and B (Statements 1 and 2 choose their filters by the fiscal year).
TEST(Quadro5, BothCodingsOfTheCalledStatements) {
    const struct {
        int ano;
        CodigosReceita codigos;
    } casos[] = {{2019, Codigos2018()}, {2017, CodigosAnteriores()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ano);
        AmbienteQuadro a(QString::number(c.ano));
        receitasFundeb(a, c.codigos, c.ano);
        TdmQuadro5 dm;
        ASSERT_TRUE(imprime(dm, 0, QDate(c.ano, 3, 31))) << dm.FMsgErro.toStdString();
        EXPECT_EQ(LinhasDoDataset(dm.cdsQ5A, kCamposA),
                  parteA("10000", "3000.1", "200", "10.06", "10200", "3010.16", "6120", "1806.1"));
        EXPECT_EQ(LinhasDoDataset(dm.cdsQ5B, kCamposB),
                  parteB("2000", "1000.03", "3000.1", TEnsinoQ5::rotuloGanho(), "2000.07"));
    }
}

// The difference row: received (Statement 2) plus retained as Statement 1 signs it.
//   1000.00 - 1000.00 = 0: a loss, not a gain;
//   1000.00 - 1000.01 = -0.01: a loss; 1000.01 - 1000.00 = 0.01: a gain;
//   0.10 + 0.20 received on two application codes and 0.30 retained: 0.30000000000000004 -
//     0.3 leaves a residue of the floating sums, yet 0,00 is no gain;
//   a retention credited (positive) is shown as it is and adds: 500 + 200 = 700.
TEST(Quadro5, DifferenceBetweenReceivedAndRetained) {
    const struct {
        QList<double> recebidos;
        double retido; // debited on the retention account; negative: credited
        QString recebido, retidoTexto, rotulo, diferenca;
    } casos[] = {
        {{1000.00}, 1000.00, "1000", "1000", TEnsinoQ5::rotuloPerda(), "0"},
        {{1000.00}, 1000.01, "1000", "1000.01", TEnsinoQ5::rotuloPerda(), "-0.01"},
        {{1000.01}, 1000.00, "1000.01", "1000", TEnsinoQ5::rotuloGanho(), "0.01"},
        {{0.10, 0.20}, 0.30, "0.3", "0.3", TEnsinoQ5::rotuloPerda(), "0"},
        {{500.00}, -200.00, "500", "200", TEnsinoQ5::rotuloGanho(), "700"},
    };
    const CodigosReceita codigos = Codigos2018();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.diferenca.toStdString());
        AmbienteQuadro a;
        int vincodigo = 1;
        for (double v : c.recebidos) {
            Lancamento l = Arrecadacao(codigos.transferenciaFundeb, v, QStringLiteral("02"),
                                       QStringLiteral("261"));
            l.vincodigo = QStringLiteral("00%1").arg(vincodigo++);
            a.insere(l);
        }
        Lancamento retencao = Retencao(codigos.retencaoUniao, c.retido > 0 ? c.retido : 0);
        retencao.credito = c.retido < 0 ? -c.retido : 0;
        a.insere(retencao);
        TdmQuadro5 dm;
        ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
        EXPECT_EQ(LinhasDoDataset(dm.cdsQ5B, kCamposB),
                  parteB("0", c.retidoTexto, c.recebido, c.rotulo, c.diferenca));
    }
}

// In thousands each called statement divides and rounds its own amounts once:
//   transfers 3000.10 -> 3.00, income 10.06 -> 0.01, forecasts 10.00 and 0.20;
//   retained -600.00 -> -0.60 and -400.03 -> -0.40: 1.00; difference 3.00 - 1.00 = 2.00;
//   expenditure row 1: 5.00 + 2.00 = 7.00 appropriated (68.63 % of 10.20); Statement 3 rounds
//   each of its rows, G 0.025 -> 0.03 and H 0.035 -> 0.04, so committed 1.20 + 0.70 + 0.30 +
//   0.08 + 0.03 + 0.04 = 2.35 (78.07 % of 3.01) and paid 2.35 - 0.70 = 1.65 (54.82 %).
TEST(Quadro5, ThousandsAreDividedOnceByTheCalledStatements) {
    AmbienteQuadro a;
    receitasFundeb(a, Codigos2018());
    despesasFundeb(a);
    TdmQuadro5 dm;
    ASSERT_TRUE(imprime(dm, 1)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ5A, kCamposA),
              parteA("10", "3", "0.2", "0.01", "10.2", "3.01", "6.12", "1.81"));
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ5B, kCamposB),
              parteB("2", "1", "3", TEnsinoQ5::rotuloGanho(), "2"));
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ5C, kCamposC).first(),
              QStringLiteral("5 | 1 | DESPESAS TOTAIS | null | TOTAL | 7 | 68.63 | 2.35 | 78.07 | "
                             "2.35 | 78.07 | 1.65 | 54.82"));
}

// No FUNDEB revenue in the period: both bases are 0, every percentage stays NULL while the
// amounts are there; the same when part C runs with no part A since the program started. Part
// C run alone after a part A uses that part A's bases.
TEST(Quadro5, PercentagesWithoutABase) {
    AmbienteQuadro a;
    despesasFundeb(a);
    TdmQuadro5 dm;
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    const auto semPercentual = [](ds::ClientDataSet &cds) {
        for (cds.first(); !cds.eof(); cds.next()) {
            for (const char *campo : {"DOTACAO_PER", "EMPENHADO_PER", "LIQUIDADO_PER", "PAGO_PER"})
                EXPECT_TRUE(cds.isNull(QString::fromLatin1(campo)))
                    << campo << " of row " << cds.asInteger(QStringLiteral("ORDEM"));
        }
    };
    semPercentual(dm.cdsQ5C);
    EXPECT_EQ(dm.cdsQ5C.recordCount(), 15);
    ASSERT_TRUE(dm.cdsQ5C.locate(QStringLiteral("ORDEM"), {1}));
    EXPECT_EQ(dm.cdsQ5C.asFloat(QStringLiteral("EMPENHADO")), 2340);
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ5A, kCamposA), parteA("0", "0", "0", "0", "0", "0", "0", "0"));

    // Part C alone at program start.
    Impressao impressao(a.tdm().Conexao);
    zeraBases();
    TEnsinoQ5::periodo = {QStringLiteral("2019"), QDate(2019, 1, 1), QDate(2019, 3, 31), 1};
    ds::ClientDataSet sozinho;
    TEnsinoQ5::GeraQuadroC(impressao, sozinho);
    EXPECT_EQ(sozinho.recordCount(), 15);
    semPercentual(sozinho);

    // A part A with revenue (10200.00 / 3010.16), then part C alone again: it keeps them.
    receitasFundeb(a, Codigos2018());
    ds::ClientDataSet partA;
    TEnsinoQ5::GeraQuadroA(impressao, partA);
    a.banco().execute(QStringLiteral("DELETE FROM CONDIA_TCE WHERE CODRE IS NOT NULL"));
    ds::ClientDataSet outra;
    TEnsinoQ5::GeraQuadroC(impressao, outra);
    ASSERT_TRUE(outra.locate(QStringLiteral("ORDEM"), {1}));
    EXPECT_EQ(outra.value(QStringLiteral("DOTACAO_PER")).toDouble(), 68.63);
    EXPECT_EQ(outra.value(QStringLiteral("EMPENHADO_PER")).toDouble(), 77.74);
}

// The common print path with the wait window from the last-posting check on; two prints start
// from empty datasets and rewrite QUELVARQ5B.XML, the layout of part B with no rows, each time
// (parts A and C write no file); with no data folder the statement still prints.
TEST(Quadro5, PrintPathAndCacheFile) {
    AmbienteQuadro a;
    receitasFundeb(a, Codigos2018());
    despesasFundeb(a);
    PastaDeDados dados(true);
    TdmQuadro5 dm;
    EXPECT_FALSE(imprime(dm, 0, QDate(2019, 4, 30)));
    EXPECT_TRUE(dm.FMsgErro.startsWith(TdmRelatorio::mensagemUltimoLancamento()));
    EXPECT_EQ(dm.FComponenteFocus, QStringLiteral("evDataFim"));
    // The check reads the postings for the whole print: under the wait window.
    EXPECT_EQ(a.interacao.aguardeAbertos, 1);
    EXPECT_FALSE(QFile::exists(dados.arquivo(QStringLiteral("QUELVARQ5B.XML"))));

    for (int vez = 1; vez <= 2; ++vez) {
        {
            QFile antigo(dados.arquivo(QStringLiteral("QUELVARQ5B.XML")));
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("an earlier file");
        }
        ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
        EXPECT_EQ(dm.cdsQ5A.recordCount(), 4);
        EXPECT_EQ(dm.cdsQ5B.recordCount(), 3);
        EXPECT_EQ(dm.cdsQ5C.recordCount(), 15);
        QFile f(dados.arquivo(QStringLiteral("QUELVARQ5B.XML")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(ds::DataPacketBinary::hasSignature(f.readAll()));
        ds::ClientDataSet lido;
        lido.loadFromFile(f.fileName());
        EXPECT_EQ(lido.recordCount(), 0);
        QStringList campos;
        for (const ds::FieldDef &def : lido.fieldDefs())
            campos.append(def.name);
        EXPECT_EQ(campos, kCamposB);
    }
    EXPECT_EQ(QDir(dados.pasta()).entryList(QDir::Files),
              QStringList({QStringLiteral("QUELVARQ5B.XML")}));
    EXPECT_EQ(a.interacao.aguardeAbertos, 3);
    EXPECT_EQ(a.interacao.aguardeFechados, 3);
    EXPECT_EQ(a.saida.apresentados, 2);

    PastaDeDados semPasta(false);
    ASSERT_TRUE(imprime(dm));
    EXPECT_FALSE(QFile::exists(semPasta.arquivo(QStringLiteral("QUELVARQ5B.XML"))));
    EXPECT_EQ(a.saida.apresentados, 3);
}

// A failing query of a called statement (Statement 3, in part C) abandons the print: the error
// reaches the caller, the wait window closes, nothing is printed, and the rows appended before
// stay until the next print. A cache file that cannot be written (part B) does not: nothing
// reads it, and the print says it was left out.
TEST(Quadro5, ADatabaseErrorAbandonsThePrintAnUnwritableCacheFileDoesNot) {
    {
        AmbienteQuadro a;
        receitasFundeb(a, Codigos2018());
        despesasFundeb(a);
        a.banco().execute(QStringLiteral("DROP TABLE TABSUBFUNCAO"));
        TdmQuadro5 dm;
        EXPECT_THROW(imprime(dm), db::DbError);
        EXPECT_EQ(a.interacao.aguardeAbertos, 1);
        EXPECT_EQ(a.interacao.aguardeFechados, 1);
        EXPECT_EQ(a.saida.apresentados, 0);
        EXPECT_EQ(dm.cdsQ5A.recordCount(), 4);
        EXPECT_EQ(dm.cdsQ5B.recordCount(), 3);
        EXPECT_EQ(dm.cdsQ5C.recordCount(), 0);
    }
    {
        AmbienteQuadro a;
        receitasFundeb(a, Codigos2018());
        PastaDeDados dados(true);
        // A folder where the file should go.
        ASSERT_TRUE(QDir().mkpath(dados.arquivo(QStringLiteral("QUELVARQ5B.XML"))));
        TdmQuadro5 dm;
        ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
        EXPECT_EQ(a.saida.apresentados, 1);
        EXPECT_EQ(dm.cdsQ5B.recordCount(), 3);
        ASSERT_EQ(a.interacao.avisos.size(), 1) << a.interacao.avisos.join(u'\n').toStdString();
        EXPECT_TRUE(a.interacao.avisos[0].contains(QStringLiteral("QUELVARQ5B.XML")));
    }
}
