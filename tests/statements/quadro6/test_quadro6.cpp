// Statement 6 on small fixtures whose figures are worked out by hand below.
#include "platform/dataset/data_packet_binary.h"
#include "platform/db/db_error.h"
#include "statements/quadro1/ensino_q1.h"
#include "statements/quadro2/ensino_q2.h"
#include "statements/quadro3/ensino_q3.h"
#include "statements/quadro5/ensino_q5.h"
#include "statements/quadro6/dm_quadro6.h"
#include "statements/quadro6/ensino_q6.h"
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

Classificacao classe(int sub, const char *fon, const char *vin, const char *catec) {
    return {sub, QString::fromLatin1(fon), QString::fromLatin1(vin), QString::fromLatin1(catec)};
}

// The tax revenue of Statement 1 (updated forecast / collected): own taxes 1000.00 / 400.10,
// Union transfers 2000.00 / 500.00, State transfers 3000.00 / 700.03; retained for FUNDEB
// -600.00 / -300.00 as Statement 1 gives them.
void receitasImpostos(AmbienteQuadro &a, const CodigosReceita &c = Codigos2018(), int ano = 2019) {
    const QDate data(ano, 3, 10);
    a.insere(Previsao(c.imposto, 1000.00, {}, {}, data));
    a.insere(Arrecadacao(c.imposto, 400.10, {}, {}, data));
    a.insere(Previsao(c.transferenciaUniao, 2000.00, {}, {}, data));
    a.insere(Arrecadacao(c.transferenciaUniao, 500.00, {}, {}, data));
    a.insere(Previsao(c.transferenciaEstado, 3000.00, {}, {}, data));
    a.insere(Arrecadacao(c.transferenciaEstado, 700.03, {}, {}, data));
    a.insere(PrevisaoRetencao(c.retencaoUniao, 600.00, data));
    a.insere(Retencao(c.retencaoUniao, 300.00, data));
}

// The financial income of the own-resource accounts (Statement 2, part 1, section 2, source
// 01): link 211 50.00, link 221 80.00.
void rendimentosProprios(AmbienteQuadro &a, const CodigosReceita &c = Codigos2018(),
                         int ano = 2019) {
    const QDate data(ano, 3, 10);
    a.insere(Arrecadacao(c.aplicacaoVinculada, 50.00, QStringLiteral("01"), QStringLiteral("211"),
                         data));
    a.insere(Arrecadacao(c.aplicacaoVinculada, 80.00, QStringLiteral("01"), QStringLiteral("221"),
                         data));
}

// Own-resource expenditure of function 12 (sources 01, 03, 04) and where it counts:
//   A 365, source 01, link 211: appropriation 4000, paid 1000         -> early childhood
//   B 122, source 03, link 200: appropriation 500, liquidated 200     -> early childhood
//   C 361, source 04, link 221: appropriation 6000, paid 2500         -> fundamental
//   D 367, source 01, link 200: paid 100                              -> fundamental
//   E 367, source 01, link 240: paid 70                               -> early childhood
//   G 366, source 01, link 212: appropriation 300 (fundamental's), paid 45 (early childhood's)
//   F 361, source 02 (FUNDEB), link 221: paid 9999                    -> nowhere
// and the financial income above.
void despesasProprias(AmbienteQuadro &a) {
    a.insere(Dotacao(classe(365, "01", "211", "3.1.90.11.01"), 4000));
    a.insere(Despesa(classe(365, "01", "211", "3.1.90.11.01"), Fase::Pago, 1000));
    a.insere(Dotacao(classe(122, "03", "200", "3.3.90.39.00"), 500));
    a.insere(Despesa(classe(122, "03", "200", "3.3.90.39.00"), Fase::Liquidado, 200));
    a.insere(Dotacao(classe(361, "04", "221", "3.1.90.11.01"), 6000));
    a.insere(Despesa(classe(361, "04", "221", "3.1.90.11.01"), Fase::Pago, 2500));
    a.insere(Despesa(classe(367, "01", "200", "3.3.90.30.00"), Fase::Pago, 100));
    a.insere(Despesa(classe(367, "01", "240", "3.3.90.30.00"), Fase::Pago, 70));
    a.insere(Dotacao(classe(366, "01", "212", "3.3.90.30.00"), 300));
    a.insere(Despesa(classe(366, "01", "212", "3.3.90.30.00"), Fase::Pago, 45));
    a.insere(Despesa(classe(361, "02", "221", "3.3.90.30.00"), Fase::Pago, 9999));
    rendimentosProprios(a);
}

// Statement 5's side of the FUNDEB row: the transfers received (Statement 2) and FUNDEB
// expenditure of teaching staff (Statement 5, part C, row 1).
void fundeb(AmbienteQuadro &a, double recebido, Fase fase, double despesa) {
    a.insere(Arrecadacao(Codigos2018().transferenciaFundeb, recebido, QStringLiteral("02"),
                         QStringLiteral("261")));
    a.insere(Despesa(classe(361, "02", "261", "3.1.90.11.01"), fase, despesa));
}

bool imprime(TdmQuadro6 &dm, int unidade = 0, int ano = 2019) {
    const QDate inicio(ano, 1, 1);
    const QDate fim(ano, 3, 31);
    dm.defineExercicio(QString::number(ano));
    dm.grUnidIndex = unidade;
    return dm.imprime(inicio.toString(QStringLiteral("dd/MM/yyyy")),
                      fim.toString(QStringLiteral("dd/MM/yyyy")), inicio, fim);
}

QString linhaC(int ordem, const char *grupo, const char *subgrupo, const char *titulo,
               const char *valores) {
    return QStringLiteral("6 | ") + QString::number(ordem) + QStringLiteral(" | ") +
           QString::fromUtf8(grupo) + QStringLiteral(" | ") + QString::fromUtf8(subgrupo) +
           QStringLiteral(" | ") + QString::fromUtf8(titulo) + QStringLiteral(" | ") +
           QString::fromUtf8(valores);
}

} // namespace

// Parts A and B: the base is the three revenue rows, unrounded: forecast 1000 + 2000 + 3000 =
// 6000.00, collected 400.10 + 500.00 + 700.03 = 1600.13; the retention row stays out of it and
// keeps Statement 1's sign. Part B: 25% of them, 1500.00 and 400.0325 -> 400.03.
TEST(Quadro6, RevenueBaseAndConstitutionalMinimum) {
    AmbienteQuadro a;
    receitasImpostos(a);
    TdmQuadro6 dm;
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    const QString r = QStringLiteral(" | RECEITAS DE IMPOSTOS | ");
    EXPECT_EQ(
        LinhasDoDataset(dm.cdsQ6A, kCamposA),
        QStringList({QStringLiteral("1") + r +
                         QStringLiteral("RECEITAS | Próprios | 1000 | "
                                        "400.1"),
                     QStringLiteral("2") + r +
                         QStringLiteral("RECEITAS | Transferências da União | 2000 | 500"),
                     QStringLiteral("2") + r +
                         QStringLiteral("RECEITAS | Transferências do Estado | 3000 | 700.03"),
                     QStringLiteral("2") + r +
                         QStringLiteral("RETENÇÃO | Retenções ao FUNDEB | -600 | -300")}));
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ6B, kCamposB),
              QStringList({QStringLiteral("1 | APLICAÇÃO MÍNIMA CONSTITUCIONAL | Prev. Atualizada "
                                          "(no Exer) | Até Período (Arrec.) | 1500 | 400.03")}));
    EXPECT_EQ(TEnsinoQ6::ReceitaImpostosPrevista, 6000.00);
    EXPECT_NEAR(TEnsinoQ6::ReceitaImpostosArrecadada, 1600.13, 1e-9);
}

// Statements 1 and 2 choose their filters by the fiscal year: the same revenue in either coding
// gives the same base, minimum and deductions of financial income.
TEST(Quadro6, BothCodingsOfTheCalledStatements) {
    const struct {
        int ano;
        CodigosReceita codigos;
    } casos[] = {{2019, Codigos2018()}, {2017, CodigosAnteriores()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ano);
        AmbienteQuadro a(QString::number(c.ano));
        receitasImpostos(a, c.codigos, c.ano);
        rendimentosProprios(a, c.codigos, c.ano);
        TdmQuadro6 dm;
        ASSERT_TRUE(imprime(dm, 0, c.ano)) << dm.FMsgErro.toStdString();
        EXPECT_EQ(LinhasDoDataset(dm.cdsQ6A, {QStringLiteral("VALOR1"), QStringLiteral("VALOR2")}),
                  QStringList({QStringLiteral("1000 | 400.1"), QStringLiteral("2000 | 500"),
                               QStringLiteral("3000 | 700.03"), QStringLiteral("-600 | -300")}));
        EXPECT_EQ(LinhasDoDataset(dm.cdsQ6B, {QStringLiteral("VALOR1"), QStringLiteral("VALOR2")}),
                  QStringList({QStringLiteral("1500 | 400.03")}));
        for (const auto &[ordem, valor] : {std::pair{20, 50.0}, std::pair{10, 80.0}}) {
            ASSERT_TRUE(dm.cdsQ6C.locate(QStringLiteral("ORDEM"), {ordem}));
            EXPECT_EQ(dm.cdsQ6C.asFloat(QStringLiteral("PAGO")), valor) << ordem;
        }
    }
}

// Part C over the bases 6000.00 (appropriation) and 1600.13 (execution), rows in the order
// they are appended:
//   early childhood (ORDEM 2): A + B = 4500 (75.00 %); committed and liquidated 1000 + 200 +
//     70 + 45 = 1315 (82.18 %), paid 1115 (69.68 %);
//   fundamental (1): C + G = 6300 (105.00 %); 2500 + 100 = 2600 (162.49 %) in all three;
//   retention (3): |-600| = 600 (10.00 %); |-300| = 300 (18.75 %);
//   income deducted: early childhood (20) 50 (3.12 %), fundamental (10) 80 (5.00 %);
//   FUNDEB (25): received 1000 - retained 300 > 0, so the retained 300 is the base, against
//     Statement 5's committed 250, liquidated 250, paid 0: 50, 50 (3.12 %), 300 (18.75 %);
//   net: early childhood (31) 1315 - 50 = 1265 (79.06 %), paid 1065 (66.56 %); fundamental
//     (30) 2600 - 80 = 2520 (157.49 %); retention (32) 300 - 50 = 250 (15.62 %), paid 0.
TEST(Quadro6, ExpensesDeductionsAndNetAmounts) {
    AmbienteQuadro a;
    receitasImpostos(a);
    despesasProprias(a);
    fundeb(a, 1000.00, Fase::Liquidado, 250);
    TdmQuadro6 dm;
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    const char *totais = "DESPESAS TOTAIS";
    const char *deducoes = "DEDUÇÕES";
    const char *liquidas = "DESPESAS LÍQUIDAS";
    const char *ganhos = "(-) Ganhos de Aplicações Financeiras";
    const char *fundebRetido = "FUNDEB RETIDO E NÃO APLICADO NO RETORNO";
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ6C, kCamposC),
              QStringList({
                  linhaC(2, totais, "TOTAL", "EDUCAÇÃO INFANTIL",
                         "4500 | 75 | 1315 | 82.18 | 1315 | 82.18 | 1115 | 69.68"),
                  linhaC(1, totais, "TOTAL", "ENSINO FUNDAMENTAL",
                         "6300 | 105 | 2600 | 162.49 | 2600 | 162.49 | 2600 | 162.49"),
                  linhaC(3, totais, "TOTAL", "RETENÇÃO AO FUNDEB",
                         "600 | 10 | 300 | 18.75 | 300 | 18.75 | 300 | 18.75"),
                  linhaC(20, deducoes, "ENSINO INFANTIL", ganhos,
                         "null | null | 50 | 3.12 | 50 | 3.12 | 50 | 3.12"),
                  linhaC(10, deducoes, "ENSINO FUNDAMENTAL", ganhos,
                         "null | null | 80 | 5 | 80 | 5 | 80 | 5"),
                  linhaC(25, deducoes, fundebRetido, fundebRetido,
                         "null | null | 50 | 3.12 | 50 | 3.12 | 300 | 18.75"),
                  linhaC(31, liquidas, "TOTAL", "EDUCAÇÃO INFANTIL",
                         "null | null | 1265 | 79.06 | 1265 | 79.06 | 1065 | 66.56"),
                  linhaC(30, liquidas, "TOTAL", "ENSINO FUNDAMENTAL",
                         "null | null | 2520 | 157.49 | 2520 | 157.49 | 2520 | 157.49"),
                  linhaC(32, liquidas, "TOTAL", "RETENÇÃO AO FUNDEB",
                         "null | null | 250 | 15.62 | 250 | 15.62 | 0 | 0"),
              }));
    // Every called statement ran with Statement 6's period.
    for (const VariaveisPeriodo *p :
         {&TEnsinoQ1::periodo, &TEnsinoQ2::periodo, &TEnsinoQ3::periodo, &TEnsinoQ5::periodo}) {
        EXPECT_EQ(p->ano, QStringLiteral("2019"));
        EXPECT_EQ(p->dataInicial, QDate(2019, 1, 1));
        EXPECT_EQ(p->dataFinal, QDate(2019, 3, 31));
        EXPECT_EQ(p->DivisorUnidade, 1);
    }
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
    EXPECT_EQ(a.saida.apresentados, 1);
}

// The FUNDEB retained and not applied (ORDEM 25) and the retention's net amount (32), with
// 300.00 retained:
//   received 1000 (a gain): base 300 against 250 / 250 / 0 spent -> 50, 50, 300;
//   received 200 (a loss of 100): base 200 against 250 / 250 / 0 -> 0 (never negative), 0, 200;
//   received 300 (difference exactly 0): base 300 against 300 in all three -> 0, 0, 0.
// Net 32 = 300 less each of them.
TEST(Quadro6, FundebRetainedAndNotApplied) {
    const struct {
        double recebido;
        Fase fase;
        double despesa;
        const char *fundeb;
        const char *liquido;
    } casos[] = {
        {1000, Fase::Liquidado, 250, "50 | 50 | 300", "250 | 250 | 0"},
        {200, Fase::Liquidado, 250, "0 | 0 | 200", "300 | 300 | 100"},
        {300, Fase::Pago, 300, "0 | 0 | 0", "300 | 300 | 300"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.recebido);
        AmbienteQuadro a;
        a.insere(Retencao(Codigos2018().retencaoUniao, 300.00));
        fundeb(a, c.recebido, c.fase, c.despesa);
        TdmQuadro6 dm;
        ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
        QStringList obtidos;
        for (int ordem : {25, 32}) {
            ASSERT_TRUE(dm.cdsQ6C.locate(QStringLiteral("ORDEM"), {ordem}));
            obtidos.append(QStringList({dm.cdsQ6C.value(QStringLiteral("EMPENHADO")).toString(),
                                        dm.cdsQ6C.value(QStringLiteral("LIQUIDADO")).toString(),
                                        dm.cdsQ6C.value(QStringLiteral("PAGO")).toString()})
                               .join(QStringLiteral(" | ")));
        }
        EXPECT_EQ(obtidos,
                  QStringList({QString::fromLatin1(c.fundeb), QString::fromLatin1(c.liquido)}));
    }
}

// No revenue: both bases are 0, part B shows 0.00 twice and every percentage of part C stays
// NULL. Part A of each print sets the bases again: a print after revenue was posted, then one
// after it was removed, does not keep the first print's bases.
TEST(Quadro6, EachPrintStartsFromItsOwnBases) {
    AmbienteQuadro a;
    despesasProprias(a);
    TdmQuadro6 dm;
    const auto semPercentual = [&dm] {
        for (dm.cdsQ6C.first(); !dm.cdsQ6C.eof(); dm.cdsQ6C.next()) {
            for (const char *campo : {"DOTACAO_PER", "EMPENHADO_PER", "LIQUIDADO_PER", "PAGO_PER"})
                EXPECT_TRUE(dm.cdsQ6C.isNull(QString::fromLatin1(campo)))
                    << campo << " of row " << dm.cdsQ6C.asInteger(QStringLiteral("ORDEM"));
        }
    };
    ASSERT_TRUE(imprime(dm));
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ6B, {QStringLiteral("VALOR1"), QStringLiteral("VALOR2")}),
              QStringList({QStringLiteral("0 | 0")}));
    semPercentual();
    EXPECT_EQ(dm.cdsQ6C.recordCount(), 9);

    receitasImpostos(a);
    ASSERT_TRUE(imprime(dm));
    const QStringList comReceita = LinhasDoDataset(dm.cdsQ6C, kCamposC);
    ASSERT_TRUE(imprime(dm));
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ6C, kCamposC), comReceita);
    EXPECT_EQ(dm.cdsQ6A.recordCount(), 4);
    EXPECT_EQ(dm.cdsQ6B.recordCount(), 1);

    // The tax revenue goes (the only revenue postings without a fund group).
    a.banco().execute(
        QStringLiteral("DELETE FROM CONDIA_TCE WHERE CODRE IS NOT NULL AND FONGRUPO IS NULL"));
    ASSERT_TRUE(imprime(dm));
    EXPECT_EQ(TEnsinoQ6::ReceitaImpostosPrevista, 0);
    EXPECT_EQ(TEnsinoQ6::ReceitaImpostosArrecadada, 0);
    semPercentual();
}

// In thousands every amount comes divided once from the called statements: own taxes
// 400.10 -> 0.40, Union 0.50, State 700.03 -> 0.70: base 1.60, 25% = 0.40; the fundamental
// expense 2.50 + 0.10 = 2.60 is 162.50 % of 1.60.
TEST(Quadro6, ThousandsAreDividedOnce) {
    AmbienteQuadro a;
    receitasImpostos(a);
    despesasProprias(a);
    TdmQuadro6 dm;
    ASSERT_TRUE(imprime(dm, 1)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ6B, {QStringLiteral("VALOR1"), QStringLiteral("VALOR2")}),
              QStringList({QStringLiteral("1.5 | 0.4")}));
    ASSERT_TRUE(dm.cdsQ6C.locate(QStringLiteral("ORDEM"), {1}));
    EXPECT_EQ(dm.cdsQ6C.value(QStringLiteral("EMPENHADO")).toDouble(), 2.6);
    EXPECT_EQ(dm.cdsQ6C.value(QStringLiteral("EMPENHADO_PER")).toDouble(), 162.5);
}

// Each part writes its cache file (its layout, no rows) before any row; a database error in a
// called statement abandons the print, a cache file that cannot be written is left out with a
// notice (nothing reads it).
TEST(Quadro6, CacheFilesAndErrors) {
    {
        AmbienteQuadro a;
        receitasImpostos(a);
        PastaDeDados dados(true);
        TdmQuadro6 dm;
        ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
        const struct {
            const char *arquivo;
            QStringList campos;
        } arquivos[] = {{"QUELVARQ6A.XML", kCamposA},
                        {"QUELVARQ6B.XML", kCamposB},
                        {"QUELVARQ6C.XML", kCamposC},
                        {"QUELVARQ5B.XML", kCamposB}}; // Statement 5's part B ran too
        for (const auto &c : arquivos) {
            SCOPED_TRACE(c.arquivo);
            const QString caminho = dados.arquivo(QString::fromLatin1(c.arquivo));
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(ds::DataPacketBinary::hasSignature(f.readAll()));
            ds::ClientDataSet lido;
            lido.loadFromFile(caminho);
            EXPECT_EQ(lido.recordCount(), 0);
            QStringList campos;
            for (const ds::FieldDef &def : lido.fieldDefs())
                campos.append(def.name);
            EXPECT_EQ(campos, c.campos);
        }
        EXPECT_EQ(QDir(dados.pasta()).entryList(QDir::Files).size(), 4);
    }
    {
        AmbienteQuadro a;
        receitasImpostos(a);
        a.banco().execute(QStringLiteral("DROP TABLE TABSUBFUNCAO"));
        TdmQuadro6 dm;
        EXPECT_THROW(imprime(dm), db::DbError);
        EXPECT_EQ(a.interacao.aguardeFechados, 1);
        EXPECT_EQ(a.saida.apresentados, 0);
        EXPECT_EQ(dm.cdsQ6A.recordCount(), 4);
        EXPECT_EQ(dm.cdsQ6B.recordCount(), 1);
        EXPECT_EQ(dm.cdsQ6C.recordCount(), 0);
    }
    {
        AmbienteQuadro a;
        receitasImpostos(a);
        PastaDeDados dados(true);
        ASSERT_TRUE(QDir().mkpath(dados.arquivo(QStringLiteral("QUELVARQ6C.XML"))));
        TdmQuadro6 dm;
        ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
        EXPECT_EQ(a.saida.apresentados, 1);
        EXPECT_EQ(dm.cdsQ6C.recordCount(), 9);
        ASSERT_EQ(a.interacao.avisos.size(), 1) << a.interacao.avisos.join(u'\n').toStdString();
        EXPECT_TRUE(a.interacao.avisos[0].contains(QStringLiteral("QUELVARQ6C.XML")));
    }
}

// The window stores the fiscal year in Statement 6's and Statement 1's period variables.
TEST(Quadro6, FiscalYearOfTheWindow) {
    TEnsinoQ1::periodo.ano.clear();
    AmbienteQuadro a;
    TdmQuadro6 dm;
    dm.defineExercicio(QStringLiteral("2021"));
    EXPECT_EQ(TEnsinoQ6::periodo.ano, QStringLiteral("2021"));
    EXPECT_EQ(TEnsinoQ1::periodo.ano, QStringLiteral("2021"));
}
