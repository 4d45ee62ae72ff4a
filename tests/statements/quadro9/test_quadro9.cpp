// Statement 9 on small fixtures whose figures are worked out by hand below.
#include "engine/impressao.h"
#include "engine/selecao_quadro.h"
#include "platform/dataset/data_packet_binary.h"
#include "statements/quadro1/ensino_q1.h"
#include "statements/quadro5/ensino_q5.h"
#include "statements/quadro51/ensino_q51.h"
#include "statements/quadro6/ensino_q6.h"
#include "statements/quadro7/ensino_q7.h"
#include "statements/quadro9/dm_quadro9.h"
#include "statements/quadro9/ensino_q9.h"
#include "statements/quadro9/linhas_q9.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/support/statements/linhas_dataset.h"
#include "tests/support/statements/pasta_dados.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

const QStringList kCamposA = {"SEQ", "GRUPO", "TITULO", "VALOR"};
const QStringList kCamposB = {"ORDEM",     "GRUPO",         "TITULO", "EMPENHADO", "EMPENHADO_PER",
                              "LIQUIDADO", "LIQUIDADO_PER", "PAGO",   "PAGO_PER"};

Classificacao classe(int sub, const char *fon, const char *vin, const char *catec) {
    return {sub, QString::fromLatin1(fon), QString::fromLatin1(vin), QString::fromLatin1(catec)};
}

// Statement 7's resource 02/220/005: collected (Statement 2, part 1, transfers), a deduction of
// it, and its expenditure.
Lancamento recurso(Lancamento l) {
    l.fongrupo = QStringLiteral("02");
    l.vingrupo = QStringLiteral("220");
    l.vincodigo = QStringLiteral("005");
    return l;
}
Lancamento arrecadadoVinculado(double valor) {
    return recurso(Arrecadacao(QStringLiteral("17180531"), valor));
}
Lancamento deducaoVinculada(double valor) {
    return recurso({.balco = QStringLiteral("621320000"),
                    .codre = QStringLiteral("17180531"),
                    .data = QDate(2019, 3, 10),
                    .credito = valor});
}
Lancamento despesaVinculada(Fase fase, double valor) {
    return recurso(Despesa(classe(361, "02", "220", "3.3.90.30.00"), fase, valor));
}
Lancamento saldoVinculado(double valor) {
    return SaldoRecurso(Exercicio::Anteriores, QStringLiteral("92"), QStringLiteral("220"),
                        QStringLiteral("005"), valor);
}

// The fixture of every statement Statement 9 reads (2019, collected up to 31/03):
//   Statement 1: own taxes 10,000.00; Union transfers 20,000.00; State 30,000.40; retained for
//     FUNDEB 4,000.00 (-4,000.00 in Statement 1). Total 60,000.40, its 25% 15,000.10.
//   Statement 5: FUNDEB transfers 5,000.00 (link 261), financial income 12.35 (263): total
//     5,012.35, 60% 3,007.41, 95% 4,761.7325 -> 4,761.73. FUNDEB expenditure on link 271,
//     subfunction 361: teaching staff (3.1.90.11.01) paid 2,500.00, retirement (3.1.90.01.01)
//     paid 300.00, pension (3.1.90.03.01) liquidated 100.00. Part C over 5,012.35:
//       row 10 (retirements) 300 / 300 / 300, 5.99 %; row 11 (pensions) 100 / 100 / 0, 2.00 %;
//       row 2 = 2,900 / 2,900 / 2,800; net teaching staff (31) = 2,900 - 400 = 2,500, paid
//       2,800 - 300 = 2,500: 49.88 % each; others (32) 0, 0.00 %; net total (30) = row 31's.
//   Statement 5.1: FUNDEF balance 800.00 on 31/01 (892110100, link 251), income 4.50 (link 253):
//     total 804.50, 60% 482.70.
//   Statement 6 over the base 60,000.40: fundamental (01/221/361) paid 9,000.00 -> net 30 =
//     9,000, 15.00 %; early childhood (01/211/365) liquidated 3,000.00 -> net 31 = 3,000 / 3,000
//     / 0, 5.00 % / 5.00 % / 0.00 %; retention 4,000 less the FUNDEB not applied (retained 4,000
//     against Statement 5's 2,900 / 2,900 / 2,800: 1,100 / 1,100 / 1,200) -> net 32 = 2,900 /
//     2,900 / 2,800, 4.83 % / 4.83 % / 4.67 %.
//   Statement 7: 02/220/005 collected 1,500.00, committed 900.00, liquidated and paid 600.00;
//     92/220/005 carried from earlier years 500.00. Total of earmarked resources 2,000.00.
//   The own, FUNDEB and FUNDEF links above (211, 221, 25x, 271) are none of Statement 7's.
void todos(AmbienteQuadro &a) {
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
    a.insere({.balco = QStringLiteral("892110100"),
              .debito = 800.00,
              .vingrupo = QStringLiteral("251"),
              .cdfuncao = 12,
              .ie = 1});
    a.insere(Arrecadacao(c.aplicacaoVinculada, 4.50, fundeb, QStringLiteral("253")));
    a.insere(Despesa(classe(361, "01", "221", "3.3.90.30.00"), Fase::Pago, 9000.00));
    a.insere(Despesa(classe(365, "01", "211", "3.3.90.30.00"), Fase::Liquidado, 3000.00));
    a.insere(arrecadadoVinculado(1500.00));
    a.insere(despesaVinculada(Fase::Pago, 600.00));
    a.insere(despesaVinculada(Fase::Empenhado, 300.00));
    a.insere(saldoVinculado(500.00));
}

bool imprime(TdmQuadro9 &dm) {
    dm.defineExercicio(QStringLiteral("2019"));
    return dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"), QDate(2019, 1, 1),
                      QDate(2019, 3, 31));
}

QStringList linhasDe(TdmQuadro9 &dm, const QStringList &campos) {
    return LinhasDoDataset(dm.cdsQ9A1, campos) + LinhasDoDataset(dm.cdsQ9A2, campos);
}

} // namespace

// Part A in SEQ order (the two halves together) and part B in ORDEM order, the two rows of
// ORDEM 3 in the order they were appended. Row 1 adds up Statement 6's three net rows, their
// percentages too: 9,000 + 3,000 + 2,900 = 14,900 (15.00 + 5.00 + 4.83 = 24.83 %), paid 9,000 +
// 0 + 2,800 = 11,800 (15.00 + 0.00 + 4.67 = 19.67 %). Row 6: 900 / 2,000 = 45.00 %, 600 / 2,000 =
// 30.00 %.
TEST(Quadro9, SummaryOfTheStatementsItReads) {
    AmbienteQuadro a;
    todos(a);
    TdmQuadro9 dm;
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(linhasDe(dm, kCamposA),
              QStringList({
                  "1 | RECEITAS DE IMPOSTOS | Impostos Próprios | 10.000,00",
                  "2 | RECEITAS DE IMPOSTOS | Transferências Constitucionais | 50.000,40",
                  "3 | RECEITAS DE IMPOSTOS | Total da Receita de Impostos | 60.000,40",
                  "4 | CONSTITUIÇÃO FEDERAL | Aplicação mímima de 25% das Receitas de | 15.000,10",
                  "5 | CONSTITUIÇÃO FEDERAL | Impostos, conforme atigo 212 | null",
                  "10 | FUNDEB | Transferências do Exercício | 5.000,00",
                  "11 | FUNDEB | Aplicações Financeiras | 12,35",
                  "12 | FUNDEB | Total do FUNDEB | 5.012,35",
                  "20 | LEI Nº 11.494, DE 20/06/07 | Magistério - art.22 - mínimo 60% | 3.007,41",
                  "21 | LEI Nº 11.494, DE 20/06/07 | Aplicação total - art.21, §2º - mínima de 95% "
                  "| 4.761,73",
                  "30 | FUNDEF | Saldo de Exer.Anteriores | 800,00",
                  "31 | FUNDEF | Aplicações Financeiras | 4,50",
                  "32 | FUNDEF | Total do FUNDEF | 804,50",
                  "40 | LEI Nº 9424, de 24/12/96 | Magistério - mínimo de 60% | 482,70",
                  "41 | LEI Nº 9424, de 24/12/96 | Total - 100% dos recursos | 804,50",
                  "50 | RECURSOS VINCULADOS | Recebidos no Exercício | 1.500,00",
                  "51 | RECURSOS VINCULADOS | Saldo de Exer.Anteriores | 500,00",
                  "52 | RECURSOS VINCULADOS | Total de Rec.Vinculados | 2.000,00",
                  "53 | RECURSOS VINCULADOS | APLICAÇÃO TOTAL DE 100% Eventual saldo não aplicado "
                  "| null",
                  "54 | RECURSOS VINCULADOS | deverá ser aplicado no exercício seguinte | null",
              }));
    EXPECT_EQ(TEnsinoQ9::TotalRecursosVinculados, 2000.00);
    const QString proprios = QStringLiteral("Recursos Próprios - Ed. Básica");
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ9B, kCamposB),
              QStringList({
                  "1 | " + proprios + " | " + proprios +
                      " | 14900 | 24.83 | 14900 | 24.83 | 11800 | 19.67",
                  "2 | FUNDEB | Magistério | 2500 | 49.88 | 2500 | 49.88 | 2500 | 49.88",
                  "3 | FUNDEB | Outras | 0 | 0 | 0 | 0 | 0 | 0",
                  "3 | FUNDEB | Total | 2500 | 49.88 | 2500 | 49.88 | 2500 | 49.88",
                  "4 | FUNDEF EXERC.ANTERIORES | Magistério | 100 | 2 | 100 | 2 | 0 | 0",
                  "5 | FUNDEF EXERC.ANTERIORES | Total | 300 | 5.99 | 300 | 5.99 | 300 | 5.99",
                  "6 | OUTRAS VINCULAÇÕES | OUTRAS VINCULAÇÕES | 900 | 45 | 600 | 30 | 600 | 30",
              }));
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ9B, {"QUADRO"}), QStringList(7, QStringLiteral("2")));
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ9A1, {"QUADRO"}), QStringList(10, QStringLiteral("0")));
    // Every called statement ran with Statement 9's period.
    for (const VariaveisPeriodo *p :
         {&TEnsinoQ1::periodo, &TEnsinoQ5::periodo, &TEnsinoQ51::periodo, &TEnsinoQ6::periodo,
          &TEnsinoQ7::periodo}) {
        EXPECT_EQ(p->ano, QStringLiteral("2019"));
        EXPECT_EQ(p->dataInicial, QDate(2019, 1, 1));
        EXPECT_EQ(p->dataFinal, QDate(2019, 3, 31));
        EXPECT_EQ(p->DivisorUnidade, 1);
    }
}

// The earmarked resources of Statement 7, shown positive, and the percentages of the other
// links over their total:
//   collected 100.00 less a deduction of 300.00 = -200.00, carried -50.00: rows 50 and 51 show
//     200,00 and 50,00, row 52 their sum 250,00; 125.00 spent is 50.00 % of 250;
//   nothing collected or carried: 0,00 three times, and the percentages of the 125.00 spent stay
//     NULL. Without any revenue Statements 5 and 6 leave their percentages NULL too: Statement
//     5's (copied, row 2) stay NULL, Statement 6's (added up, row 1) count as 0.
TEST(Quadro9, EarmarkedResourcesAndTheirPercentages) {
    const auto vinculados = [](AmbienteQuadro &a) {
        a.insere(arrecadadoVinculado(100.00));
        a.insere(deducaoVinculada(300.00));
        a.insere(saldoVinculado(-50.00));
        a.insere(despesaVinculada(Fase::Pago, 125.00));
    };
    const auto semReceita = [](AmbienteQuadro &a) {
        a.insere(despesaVinculada(Fase::Pago, 125.00));
        a.insere(Despesa(classe(361, "01", "221", "3.3.90.30.00"), Fase::Pago, 9000.00));
        a.insere(Despesa(classe(361, "02", "271", "3.1.90.11.01"), Fase::Pago, 2500.00));
    };
    const struct {
        const char *nome;
        std::function<void(AmbienteQuadro &)> lancamentos;
        QStringList recursos;   // part A rows 50 to 52
        QStringList aplicacoes; // part B rows 1, 2 and 6
    } casos[] = {
        {"negative sums",
         vinculados,
         {"200,00", "50,00", "250,00"},
         {"1 | 0 | 0 | 0 | 0 | 0 | 0", "2 | 0 | null | 0 | null | 0 | null",
          "6 | 125 | 50 | 125 | 50 | 125 | 50"}},
        {"no earmarked resources",
         semReceita,
         {"0,00", "0,00", "0,00"},
         {"1 | 9000 | 0 | 9000 | 0 | 9000 | 0", "2 | 2500 | null | 2500 | null | 2500 | null",
          "6 | 125 | null | 125 | null | 125 | null"}},
    };
    const QStringList campos = {"ORDEM",         "EMPENHADO", "EMPENHADO_PER", "LIQUIDADO",
                                "LIQUIDADO_PER", "PAGO",      "PAGO_PER"};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        AmbienteQuadro a;
        c.lancamentos(a);
        TdmQuadro9 dm;
        ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
        EXPECT_EQ(LinhasDoDataset(dm.cdsQ9A2, {"VALOR"}).mid(5, 3), c.recursos);
        const QStringList b = LinhasDoDataset(dm.cdsQ9B, campos);
        EXPECT_EQ(QStringList({b[0], b[1], b[6]}), c.aplicacoes);
    }
}

// A row that the called statement does not have reads as 0: 0,00 in part A, 0 in each of part
// B's values. A row that is there is copied as it is, a NULL percentage staying NULL; added up,
// a NULL counts as 0.
TEST(Quadro9, MissingRowsAndNullPercentages) {
    db::Connection semBanco;
    Impressao impressao(semBanco);
    ds::ClientDataSet aplicacao;
    CriaLayoutResumoAplicacoes(aplicacao);
    AcrescentaResumoAplicacoes(aplicacao, 31, QStringLiteral("G"), QStringLiteral("T"),
                               {10.0, std::nullopt, 20.0, 2.5, 30.0, std::nullopt});
    AcrescentaResumoAplicacoes(aplicacao, 32, QStringLiteral("G"), QStringLiteral("T"),
                               {1.0, 1.0, 2.0, std::nullopt, 3.0, 3.0});
    ds::ClientDataSet resumo;
    CriaLayoutResumoAplicacoes(resumo);
    AcrescentaResumoAplicacoes(
        resumo, 1, QStringLiteral("G"), QStringLiteral("copia"),
        CopiaLinhaAplicacao(impressao, aplicacao, QStringLiteral("ORDEM = 31")));
    AcrescentaResumoAplicacoes(
        resumo, 2, QStringLiteral("G"), QStringLiteral("ausente"),
        CopiaLinhaAplicacao(impressao, aplicacao, QStringLiteral("ORDEM = 99")));
    AcrescentaResumoAplicacoes(
        resumo, 3, QStringLiteral("G"), QStringLiteral("soma"),
        SomaLinhasAplicacao(impressao, aplicacao, QStringLiteral("ORDEM = 31 OR ORDEM = 32")));
    AcrescentaResumoAplicacoes(
        resumo, 4, QStringLiteral("G"), QStringLiteral("soma ausente"),
        SomaLinhasAplicacao(impressao, aplicacao, QStringLiteral("ORDEM = 99")));
    EXPECT_EQ(
        LinhasDoDataset(resumo, {"TITULO", "EMPENHADO", "EMPENHADO_PER", "LIQUIDADO",
                                 "LIQUIDADO_PER", "PAGO", "PAGO_PER"}),
        QStringList({"copia | 10 | null | 20 | 2.5 | 30 | null", "ausente | 0 | 0 | 0 | 0 | 0 | 0",
                     "soma | 11 | 1 | 22 | 2.5 | 33 | 3", "soma ausente | 0 | 0 | 0 | 0 | 0 | 0"}));

    ds::ClientDataSet q1;
    q1.addFieldDef(QStringLiteral("SEQ"), ds::FieldType::Integer);
    q1.addFieldDef(QStringLiteral("ACUMULADO"), ds::FieldType::Float);
    q1.createDataSet();
    q1.appendRecord({2, 1234.567});
    ds::ClientDataSet receitas;
    CriaLayoutResumoReceitas(receitas);
    for (const int seq : {2, 50})
        AcrescentaResumoReceitas(
            receitas, seq, QStringLiteral("G"), QStringLiteral("T"),
            ValorPrimeiraSelecao(impressao, q1, QStringLiteral("SEQ = ") + QString::number(seq),
                                 QStringLiteral("ACUMULADO")));
    EXPECT_EQ(LinhasDoDataset(receitas, {"SEQ", "VALOR"}),
              QStringList({"2 | 1.234,57", "50 | 0,00"}));
}

// Part A splits at SEQ 21: up to it on the left (cdsQ9A1), after it on the right (cdsQ9A2).
// Each part writes its cache file (its layout, no rows), Statement 7 rewrites QUELVARQ2.XML,
// and a second print regenerates every statement it reads and gives the same figures.
TEST(Quadro9, SplitAtSeq21CacheFilesAndPrintingTwice) {
    AmbienteQuadro a;
    todos(a);
    PastaDeDados dados(true);
    TdmQuadro9 dm;
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ9A1, {"SEQ"}).join(u' '),
              QStringLiteral("1 2 3 4 5 10 11 12 20 21"));
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ9A2, {"SEQ"}).join(u' '),
              QStringLiteral("30 31 32 40 41 50 51 52 53 54"));
    const struct {
        const char *arquivo;
        QStringList campos;
    } arquivos[] = {{"QUELVARQ9.XML", {"QUADRO", "SEQ", "GRUPO", "TITULO", "VALOR"}},
                    {"QUELVARQ9B.XML",
                     {"QUADRO", "ORDEM", "GRUPO", "TITULO", "EMPENHADO", "EMPENHADO_PER",
                      "LIQUIDADO", "LIQUIDADO_PER", "PAGO", "PAGO_PER"}}};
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
    const QString q2 = dados.arquivo(QStringLiteral("QUELVARQ2.XML"));
    ASSERT_TRUE(QFile::remove(q2));

    const auto conteudo = [&dm] {
        return QList<QList<QVariantList>>{LinhasDoDataset(dm.cdsQ9A1), LinhasDoDataset(dm.cdsQ9A2),
                                          LinhasDoDataset(dm.cdsQ9B)};
    };
    const auto primeira = conteudo();
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(conteudo(), primeira);
    EXPECT_TRUE(QFile::exists(q2));
    EXPECT_EQ(a.saida.apresentados, 2);
}
