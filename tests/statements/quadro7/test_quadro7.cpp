// Statement 7 on a small fixture whose rows are worked out by hand below.
#include "engine/impressao.h"
#include "platform/dataset/data_packet_binary.h"
#include "statements/quadro2/ensino_q2.h"
#include "statements/quadro3/ensino_q3.h"
#include "statements/quadro4/ensino_q4.h"
#include "statements/quadro7/dm_quadro7.h"
#include "statements/quadro7/ensino_q7.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/support/statements/linhas_dataset.h"
#include "tests/support/statements/pasta_dados.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QStringList kCampos = {"FONGRUPO",  "VINGRUPO",  "VINCODIGO", "ARRECADADO", "SALDO_ANT",
                             "EMPENHADO", "LIQUIDADO", "PAGO",      "DISPONIVEL", "SOMAF",
                             "SOMAH",     "SOMAJ",     "SOMAL"};

void cadastros(AmbienteQuadro &a) {
    db::Connection &c = a.banco();
    for (const QVariantList &f : {QVariantList{"02", "TRANSFERENCIAS DA EDUCACAO"},
                                  QVariantList{"92", "TRANSFERENCIAS EX ANTERIORES"}})
        c.execute(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)"), f);
    for (const QVariantList &v :
         {QVariantList{"220", "005", "SALARIO EDUCACAO"}, QVariantList{"251", "001", "FUNDEF 60%"},
          QVariantList{"265", "001", "FUNDEB PENSOES"}})
        c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) "
                                 "VALUES (?, ?, ?)"),
                  v);
}

Lancamento comCodigo(Lancamento l, const char *vincodigo) {
    l.vincodigo = QString::fromLatin1(vincodigo);
    return l;
}

Classificacao classe(const char *fon, const char *vin, const char *catec = "3.3.90.30.00") {
    return {361, QString::fromLatin1(fon), QString::fromLatin1(vin), QString::fromLatin1(catec)};
}

// The resources of the fixture (source, link group, link code) and where their money comes from:
//   02/220/005, collected under two revenue codes: 17180531 1,000.00 and 17180541 234.56 (two
//     Statement 2 rows, so two rows here, in revenue-code order); committed 500.00 + 100.10 +
//     100.20 = 700.30 (Statement 3 gives 600.10 and 100.20: 600.1 + 100.2 is 700.3000000000001
//     before rounding), liquidated 600.10, paid 500.00; cash of the year 300.00 + 1,234.56 -
//     500.00 = 1,034.56. All of it goes to the first of the two rows.
//   92/220/005, balance of earlier years 400.00: no row of the year's source matches, so a row of
//     its own, whose cash is the same 400.00;
//   92/230 without a link code ('000'): balance of earlier years 150.00 kept; its cash is left out;
//   02/230/'000' committed 55.00 and 01/211/001 committed 80.00 and balance 92/211/001 60.00:
//     left out ('000', and 211 is no education link);
//   02/251/001 paid 90.00 and 02/265/001 liquidated 70.00: expenditure only, rows with nothing
//     collected or carried, so their balances to commit, liquidate and pay are negative.
void lancamentos(AmbienteQuadro &a) {
    cadastros(a);
    const QString fundeb = QStringLiteral("02");
    const QString salario = QStringLiteral("220");
    a.insere(comCodigo(Arrecadacao(QStringLiteral("17180531"), 1000.00, fundeb, salario), "005"));
    a.insere(comCodigo(Arrecadacao(QStringLiteral("17180541"), 234.56, fundeb, salario), "005"));
    a.insere(comCodigo(Despesa(classe("02", "220"), Fase::Pago, 500.00), "005"));
    a.insere(comCodigo(Despesa(classe("02", "220"), Fase::Liquidado, 100.10), "005"));
    a.insere(
        comCodigo(Despesa(classe("02", "220", "3.3.90.39.00"), Fase::Empenhado, 100.20), "005"));
    a.insere(SaldoRecurso(Exercicio::Atual, fundeb, salario, QStringLiteral("005"), 300.00));
    a.insere(SaldoRecurso(Exercicio::Atual, fundeb, salario, QStringLiteral("005"), 1234.56, 10,
                          QDate(2019, 2, 5)));
    a.insere(SaldoRecurso(Exercicio::Atual, fundeb, salario, QStringLiteral("005"), -500.00, 10,
                          QDate(2019, 3, 5)));
    a.insere(SaldoRecurso(Exercicio::Anteriores, QStringLiteral("92"), salario,
                          QStringLiteral("005"), 400.00));
    a.insere(SaldoRecurso(Exercicio::Anteriores, QStringLiteral("92"), QStringLiteral("230"),
                          QString(), 150.00));
    a.insere(comCodigo(Despesa(classe("02", "230"), Fase::Empenhado, 55.00), ""));
    a.insere(Despesa(classe("01", "211"), Fase::Empenhado, 80.00));
    a.insere(SaldoRecurso(Exercicio::Anteriores, QStringLiteral("92"), QStringLiteral("211"),
                          QStringLiteral("001"), 60.00));
    a.insere(Despesa(classe("02", "251"), Fase::Pago, 90.00));
    a.insere(Despesa(classe("02", "265"), Fase::Liquidado, 70.00));
}

bool imprime(TdmQuadro7 &dm, int unidade = 0) {
    dm.defineExercicio(QStringLiteral("2019"));
    dm.grUnidIndex = unidade;
    return dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"), QDate(2019, 1, 1),
                      QDate(2019, 3, 31));
}

} // namespace

// The rows in the report's order (source, link group, link code; rows of one key in the order
// they were appended). Total = carried + collected; the balances to commit, liquidate and pay
// are Total less each stage: 1,000.00 - 700.30 = 299.70, - 600.10 = 399.90, - 500.00 = 500.00.
TEST(Quadro7, ResourcesMergedFromStatements2To4) {
    AmbienteQuadro a;
    lancamentos(a);
    TdmQuadro7 dm;
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ7, kCampos),
              QStringList({
                  "02 | 220 | 005 | 1000 | 0 | 700.3 | 600.1 | 500 | 1034.56 | 1000 | 299.7 | "
                  "399.9 | 500",
                  "02 | 220 | 005 | 234.56 | 0 | 0 | 0 | 0 | 0 | 234.56 | 234.56 | 234.56 | 234.56",
                  "02 | 251 | 001 | 0 | 0 | 90 | 90 | 90 | 0 | 0 | -90 | -90 | -90",
                  "02 | 265 | 001 | 0 | 0 | 70 | 70 | 0 | 0 | 0 | -70 | -70 | 0",
                  "92 | 220 | 005 | 0 | 400 | 0 | 0 | 0 | 400 | 400 | 400 | 400 | 400",
                  "92 | 230 | 000 | 0 | 150 | 0 | 0 | 0 | 0 | 150 | 150 | 150 | 150",
              }));
    // Every row is one resource of the one block, named as the source statement names it.
    EXPECT_EQ(
        LinhasDoDataset(dm.cdsQ7, {"QUADRO", "SEQ", "TITULO", "FONGRUPODESC", "VINCODIGONOME"})
            .mid(0, 3),
        QStringList({"0 | 1 | APLICAÇÃO | TRANSFERENCIAS DA EDUCACAO | SALARIO EDUCACAO",
                     "0 | 1 | APLICAÇÃO | TRANSFERENCIAS DA EDUCACAO | SALARIO EDUCACAO",
                     "0 | 1 | APLICAÇÃO | TRANSFERENCIAS DA EDUCACAO | FUNDEF 60%"}));
    EXPECT_EQ(dm.cdsQ7.indexFieldNames(), QStringLiteral("FONGRUPO;VINGRUPO;VINCODIGO"));
    // Every called statement ran with Statement 7's period.
    for (const VariaveisPeriodo *p :
         {&TEnsinoQ2::periodo, &TEnsinoQ3::periodo, &TEnsinoQ4::periodo}) {
        EXPECT_EQ(p->ano, QStringLiteral("2019"));
        EXPECT_EQ(p->dataInicial, QDate(2019, 1, 1));
        EXPECT_EQ(p->dataFinal, QDate(2019, 3, 31));
        EXPECT_EQ(p->DivisorUnidade, 1);
    }
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
    EXPECT_EQ(a.saida.apresentados, 1);
}

// The generator alone fills a dataset without the report's calculated fields and sets no
// index: its rows stay in the order they were appended (collected, balances, expenditure).
TEST(Quadro7, GeneratorKeepsTheAppendOrder) {
    AmbienteQuadro a;
    lancamentos(a);
    TEnsinoQ7::periodo = {QStringLiteral("2019"), QDate(2019, 1, 1), QDate(2019, 3, 31), 1};
    ds::ClientDataSet cds;
    Impressao impressao(a.tdm().Conexao);
    TEnsinoQ7::GeraQuadro(impressao, cds);
    EXPECT_EQ(cds.fieldDefs().size(), 14);
    EXPECT_TRUE(cds.calculatedFields().isEmpty());
    EXPECT_TRUE(cds.indexFieldNames().isEmpty());
    EXPECT_EQ(LinhasDoDataset(cds, {"FONGRUPO", "VINGRUPO", "VINCODIGO"}),
              QStringList({"02 | 220 | 005", "02 | 220 | 005", "92 | 220 | 005", "92 | 230 | 000",
                           "02 | 251 | 001", "02 | 265 | 001"}));
}

// In thousands each called statement divides and rounds its own amounts, and each sum is
// rounded again as it is merged: collected 1.00 and 0.23; committed 600.10 -> 0.60 plus
// 100.20 -> 0.10 = 0.70; cash 0.30 + 1.23 - 0.50 = 1.03.
TEST(Quadro7, ThousandsComeDividedFromTheCalledStatements) {
    AmbienteQuadro a;
    lancamentos(a);
    TdmQuadro7 dm;
    ASSERT_TRUE(imprime(dm, 1)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ7, kCampos).first(),
              QStringLiteral("02 | 220 | 005 | 1 | 0 | 0.7 | 0.6 | 0.5 | 1.03 | 1 | 0.3 | 0.4 | "
                             "0.5"));
}

// The selections of the called statements' rows, as the statement writes them.
TEST(Quadro7, SelectionsOfTheCalledStatements) {
    const QString vinculos =
        QStringLiteral(" (VINGRUPO = '2*') AND  (VINGRUPO = '200' OR VINGRUPO = '210' OR "
                       "VINGRUPO = '220' OR   VINGRUPO = '230' OR VINGRUPO = '240' OR VINGRUPO = "
                       "'25*' OR VINGRUPO = '26*')");
    EXPECT_EQ(TEnsinoQ7::filtroArrecadado(), QStringLiteral(" (QUADRO = 1) AND (SEQ = 0001) AND ") +
                                                 vinculos +
                                                 QStringLiteral(" AND  (VINCODIGO <> '000') "));
    EXPECT_EQ(TEnsinoQ7::filtroSaldoAnterior(),
              QStringLiteral(" (QUADRO = 2) AND (SEQ = 0007) AND ") + vinculos);
    EXPECT_EQ(TEnsinoQ7::filtroDespesa(), vinculos + QStringLiteral(" AND  (VINCODIGO <> '000') "));
    EXPECT_EQ(TEnsinoQ7::filtroDisponivel(), QStringLiteral(" (VINGRUPO = '2*') AND ") + vinculos +
                                                 QStringLiteral(" AND  (VINCODIGO <> '000') "));
}

// QUELVARQ2.XML holds the Statement 2 dataset the generator read, and every print writes it
// again; a second print starts from an empty dataset and gives the same figures.
TEST(Quadro7, CacheFileAndPrintingTwice) {
    AmbienteQuadro a;
    lancamentos(a);
    PastaDeDados dados(true);
    TdmQuadro7 dm;
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    const QStringList primeira = LinhasDoDataset(dm.cdsQ7, kCampos);
    const QString arquivo = dados.arquivo(QStringLiteral("QUELVARQ2.XML"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(ds::DataPacketBinary::hasSignature(f.readAll()));
    }
    ds::ClientDataSet lido;
    lido.loadFromFile(arquivo);
    EXPECT_EQ(
        LinhasDoDataset(lido, {"QUADRO", "SEQ", "VINGRUPO", "VINCODIGO", "CODRE", "ACUMULADO"}),
        QStringList(
            {"1 | 1 | 220 | 005 | 17180531 | 1000", "1 | 1 | 220 | 005 | 17180541 | 234.56"}));
    ASSERT_TRUE(QFile::remove(arquivo));

    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ7, kCampos), primeira);
    EXPECT_TRUE(QFile::exists(arquivo));
}
