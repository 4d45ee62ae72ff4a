// Statement 5.1 on small fixtures whose figures are worked out by hand below.
#include "platform/dataset/data_packet_binary.h"
#include "platform/db/db_error.h"
#include "statements/quadro2/ensino_q2.h"
#include "statements/quadro3/ensino_q3.h"
#include "statements/quadro51/dm_quadro51.h"
#include "statements/quadro51/ensino_q51.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/support/statements/linhas_dataset.h"
#include "tests/support/statements/pasta_dados.h"
#include "tests/support/statements/texto_pdf.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QStringList kCamposSaldo = {"ORDEM", "TITULO", "VALOR"};
const QStringList kCamposB = {
    "QUADRO",    "ORDEM",         "GRUPO",     "SUBGRUPO",      "TITULO", "DOTACAO", "DOTACAO_PER",
    "EMPENHADO", "EMPENHADO_PER", "LIQUIDADO", "LIQUIDADO_PER", "PAGO",   "PAGO_PER"};
const QDate kJunho(2019, 6, 10);

// The FUNDEF balance of earlier years (892110101, function 12, entry types up to 3, links 250
// to 253) up to the 31st of January, whatever the period:
//   5000.00 debited on 10/01 and 1000.00 credited on 31/01 count: 4000.00;
//   left out: 777 on 01/02, 888 of entry type 4, 999 of link 261, 111 of function 4, 222 on
//   892120101.
void saldoAnterior(AmbienteQuadro &a, int ano = 2019) {
    const QDate janeiro(ano, 1, 10);
    const auto saldo = [](const QDate &data, double debito, double credito, int ie,
                          const char *vingrupo, int funcao = 12, const char *conta = "892110101") {
        return Lancamento{.balco = QString::fromLatin1(conta),
                          .data = data,
                          .debito = debito,
                          .credito = credito,
                          .vingrupo = QString::fromLatin1(vingrupo),
                          .cdfuncao = funcao,
                          .ie = ie};
    };
    a.insere(saldo(janeiro, 5000.00, 0, 1, "251"));
    a.insere(saldo(QDate(ano, 1, 31), 0, 1000.00, 3, "253"));
    a.insere(saldo(QDate(ano, 2, 1), 777, 0, 1, "251"));
    a.insere(saldo(janeiro, 888, 0, 4, "251"));
    a.insere(saldo(janeiro, 999, 0, 1, "261"));
    a.insere(saldo(janeiro, 111, 0, 1, "252", 4));
    a.insere(saldo(janeiro, 222, 0, 1, "252", 12, "892120101"));
}

// The year's financial income of the FUNDEF money: Statement 2, part 1, section 2, link 253:
// 123.45 (the 1000.00 of link 252 is another money).
void rendimentos(AmbienteQuadro &a, const CodigosReceita &c = Codigos2018(), int ano = 2019) {
    const QDate junho(ano, 6, 10);
    a.insere(Arrecadacao(c.aplicacaoVinculada, 123.45, QStringLiteral("02"), QStringLiteral("253"),
                         junho));
    a.insere(Arrecadacao(c.aplicacaoVinculada, 1000.00, QStringLiteral("02"), QStringLiteral("252"),
                         junho));
}

// Expenditure of function 12 (Statement 3's rows):
//   A 361, source 02, link 251, 3.1.90.11.01: appropriation 3000, paid 1000        -> 1, 2
//   B 361, source 05, link 252, 3.3.90.39.00: appropriation 2000, liquidated 500   -> 1, 3
//   C 365, source 01, link 251, 3.1.90.01.00: appropriation 777, paid 200: its
//     expenditure counts by the link alone, its appropriation nowhere              -> 1, 2, 10
//   D 122, source 02, link 253, 3.1.90.03.00: committed 60                         -> 1, 3, 21
void despesasFundef(AmbienteQuadro &a) {
    const auto c = [](int sub, const char *fon, const char *vin, const char *catec) {
        return Classificacao{sub, QString::fromLatin1(fon), QString::fromLatin1(vin),
                             QString::fromLatin1(catec)};
    };
    a.insere(Dotacao(c(361, "02", "251", "3.1.90.11.01"), 3000, kJunho));
    a.insere(Despesa(c(361, "02", "251", "3.1.90.11.01"), Fase::Pago, 1000, kJunho));
    a.insere(Dotacao(c(361, "05", "252", "3.3.90.39.00"), 2000, kJunho));
    a.insere(Despesa(c(361, "05", "252", "3.3.90.39.00"), Fase::Liquidado, 500, kJunho));
    a.insere(Dotacao(c(365, "01", "251", "3.1.90.01.00"), 777, kJunho));
    a.insere(Despesa(c(365, "01", "251", "3.1.90.01.00"), Fase::Pago, 200, kJunho));
    a.insere(Despesa(c(122, "02", "253", "3.1.90.03.00"), Fase::Empenhado, 60, kJunho));
}

// The second quarter: the opening balance still stops at the 31st of January. The fiscal year
// is the one the window stores when it shows.
bool imprime(TdmQuadro51 &dm, int unidade = 0, int ano = 2019) {
    const QDate inicio(ano, 4, 1);
    const QDate fim(ano, 6, 30);
    dm.defineExercicio(QString::number(ano));
    dm.grUnidIndex = unidade;
    return dm.imprime(inicio.toString(QStringLiteral("dd/MM/yyyy")),
                      fim.toString(QStringLiteral("dd/MM/yyyy")), inicio, fim);
}

QStringList parteA(const QString &saldo, const QString &rendimento, const QString &total) {
    return {QStringLiteral("1 | SALDO REMANESCENTE DE EXERCÍCIOS ANTERIORES | ") + saldo,
            QStringLiteral("2 | RECEITA DE APLICAÇÕES FINANCEIRAS NO EXERCÍCIO | ") + rendimento,
            QStringLiteral("3 | TOTAL DAS RECEITAS A APLICAR NO EXERCÍCIO | ") + total};
}

} // namespace

// Base 4000.00 + 123.45 = 4123.45 for every percentage, the appropriation's included:
//   row 1 (source 02/05 and 361 for the appropriation; links 250-253 for the expenditure):
//     3000 + 2000 = 5000 (121.258 % -> 121.26); committed 1000 + 500 + 200 + 60 = 1760
//     (42.68 %), liquidated 1700 (41.23 %), paid 1200 (29.10 %);
//   row 2 (3.1.90.11/13; link 251): 3000 (72.75 %); 1000 + 200 = 1200 (29.10 %) in all three;
//   row 3 (361 and no teaching category; links 252, 250, 253): 2000 (48.50 %); committed
//     500 + 60 = 560 (13.58 %), liquidated 500 (12.13 %), paid 0;
//   deductions: 10 C 200 (4.85 %); 11 and 20 nothing; 21 D 60 committed (1.46 %);
//   net 30 = row 1 - 260 committed, - 200 liquidated and paid: 1500 (36.38 %), 1500, 1000
//     (24.25 %); 31 = 1200 - 200 = 1000 (24.25 %); 32 = 560 - 60 = 500 (12.13 %), 500, 0;
//   part C: 4123.45 - 1500 = 2623.45.
TEST(Quadro51, OpeningBalanceExpenditureAndPendingBalance) {
    AmbienteQuadro a;
    saldoAnterior(a);
    rendimentos(a);
    despesasFundef(a);
    TdmQuadro51 dm;
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();

    EXPECT_EQ(LinhasDoDataset(dm.cdsQ51A, kCamposSaldo), parteA("4000", "123.45", "4123.45"));
    EXPECT_EQ(dm.cdsQ51A.indexFieldNames(), QStringLiteral("ORDEM"));
    EXPECT_EQ(TEnsinoQ51::ReceitaFundefAplicar, 4123.45);
    const QString e = QStringLiteral("5 | %1 | APLICAÇÃO NO EXERCÍCIO | null | ");
    const QString d = QStringLiteral("5 | %1 | DEDUÇÕES | ");
    const QString l = QStringLiteral("5 | %1 | DESPESAS LÍQUIDAS | null | ");
    const QString semDotacao = QStringLiteral("null | null | ");
    const QString aposentadorias = QStringLiteral("(-) Desp.c/ Aposent. (3.1.90.01.00) | ");
    const QString pensoes = QStringLiteral("(-) Desp.c/ Pensões (3.1.90.03.00) | ");
    const QString zeros = QStringLiteral("0 | 0 | 0 | 0 | 0 | 0");
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ51B, kCamposB),
              QStringList({
                  e.arg(1) + QStringLiteral("TOTAL | 5000 | 121.26 | 1760 | 42.68 | 1700 | "
                                            "41.23 | 1200 | 29.1"),
                  e.arg(2) + QStringLiteral("MAGISTÉRIO | 3000 | 72.75 | 1200 | 29.1 | 1200 | "
                                            "29.1 | 1200 | 29.1"),
                  e.arg(3) + QStringLiteral("OUTRAS | 2000 | 48.5 | 560 | 13.58 | 500 | 12.13 | "
                                            "0 | 0"),
                  d.arg(10) + QStringLiteral("MAGISTÉRIO | ") + aposentadorias + semDotacao +
                      QStringLiteral("200 | 4.85 | 200 | 4.85 | 200 | 4.85"),
                  d.arg(11) + QStringLiteral("MAGISTÉRIO | ") + pensoes + semDotacao + zeros,
                  d.arg(20) + QStringLiteral("OUTRAS | ") + aposentadorias + semDotacao + zeros,
                  d.arg(21) + QStringLiteral("OUTRAS | ") + pensoes + semDotacao +
                      QStringLiteral("60 | 1.46 | 0 | 0 | 0 | 0"),
                  l.arg(30) + QStringLiteral("TOTAL | ") + semDotacao +
                      QStringLiteral("1500 | 36.38 | 1500 | 36.38 | 1000 | 24.25"),
                  l.arg(31) + QStringLiteral("MAGISTÉRIO | ") + semDotacao +
                      QStringLiteral("1000 | 24.25 | 1000 | 24.25 | 1000 | 24.25"),
                  l.arg(32) + QStringLiteral("OUTRAS | ") + semDotacao +
                      QStringLiteral("500 | 12.13 | 500 | 12.13 | 0 | 0"),
              }));
    EXPECT_EQ(TEnsinoQ51::EmpenhadoFundefLiquido, 1500);
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ51C, kCamposSaldo),
              QStringList({QStringLiteral("1 | SALDO PENDENTE DE APLICAÇÃO | 2623.45")}));
    for (const VariaveisPeriodo *p : {&TEnsinoQ2::periodo, &TEnsinoQ3::periodo}) {
        EXPECT_EQ(p->dataFinal, QDate(2019, 6, 30));
        EXPECT_EQ(p->DivisorUnidade, 1);
    }
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
    EXPECT_EQ(a.saida.apresentados, 1);
    // The opening balance's date is a bound value, not text of the query.
    EXPECT_TRUE(TEnsinoQ51::consultaSaldo(TEnsinoQ51::periodo)
                    .texto()
                    .contains(QStringLiteral("(P.DATAE <= ?)")));
}

// Statement 2 chooses its filters by the fiscal year, and the opening balance's date follows
// the fiscal year: the same postings of 2017 in the earlier coding give the same part A.
TEST(Quadro51, BothCodingsOfStatement2) {
    const struct {
        int ano;
        CodigosReceita codigos;
    } casos[] = {{2019, Codigos2018()}, {2017, CodigosAnteriores()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ano);
        AmbienteQuadro a(QString::number(c.ano));
        saldoAnterior(a, c.ano);
        rendimentos(a, c.codigos, c.ano);
        TdmQuadro51 dm;
        ASSERT_TRUE(imprime(dm, 0, c.ano)) << dm.FMsgErro.toStdString();
        EXPECT_EQ(LinhasDoDataset(dm.cdsQ51A, kCamposSaldo), parteA("4000", "123.45", "4123.45"));
    }
}

// In thousands the balance is divided once by its own query's reading, the income once by
// Statement 2: 4000.00 -> 4.00, 123.45 -> 0.12, total 4.12; part C 4.12 - 1.50 = 2.62.
TEST(Quadro51, ThousandsAreDividedOnce) {
    AmbienteQuadro a;
    saldoAnterior(a);
    rendimentos(a);
    despesasFundef(a);
    TdmQuadro51 dm;
    ASSERT_TRUE(imprime(dm, 1)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ51A, kCamposSaldo), parteA("4", "0.12", "4.12"));
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ51C, kCamposSaldo),
              QStringList({QStringLiteral("1 | SALDO PENDENTE DE APLICAÇÃO | 2.62")}));
}

// No balance and no income: the base is 0, every percentage stays NULL, and the balance
// pending is the net committed amount with a minus sign: 0 - 1500 = -1500.
TEST(Quadro51, WithoutRevenueToApply) {
    AmbienteQuadro a;
    despesasFundef(a);
    TdmQuadro51 dm;
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ51A, kCamposSaldo), parteA("0", "0", "0"));
    EXPECT_EQ(dm.cdsQ51B.recordCount(), 10);
    for (dm.cdsQ51B.first(); !dm.cdsQ51B.eof(); dm.cdsQ51B.next()) {
        for (const char *campo : {"DOTACAO_PER", "EMPENHADO_PER", "LIQUIDADO_PER", "PAGO_PER"})
            EXPECT_TRUE(dm.cdsQ51B.isNull(QString::fromLatin1(campo)))
                << campo << " of row " << dm.cdsQ51B.asInteger(QStringLiteral("ORDEM"));
    }
    EXPECT_EQ(LinhasDoDataset(dm.cdsQ51C, kCamposSaldo),
              QStringList({QStringLiteral("1 | SALDO PENDENTE DE APLICAÇÃO | -1500")}));
}

// Each part writes its own cache file, the layout with no rows, before any row; a failing
// query abandons the print with the rows appended before it.
TEST(Quadro51, CacheFilesAndErrors) {
    {
        AmbienteQuadro a;
        saldoAnterior(a);
        despesasFundef(a);
        PastaDeDados dados(true);
        TdmQuadro51 dm;
        ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
        const struct {
            const char *arquivo;
            QStringList campos;
        } arquivos[] = {{"QUELVARQ51A.XML", kCamposSaldo},
                        {"QUELVARQ51B.XML", kCamposB},
                        {"QUELVARQ51C.XML", kCamposSaldo}};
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
    }
    {
        AmbienteQuadro a;
        saldoAnterior(a);
        despesasFundef(a);
        a.banco().execute(QStringLiteral("DROP TABLE TABSUBFUNCAO"));
        TdmQuadro51 dm;
        EXPECT_THROW(imprime(dm), db::DbError);
        EXPECT_EQ(a.interacao.aguardeAbertos, 1);
        EXPECT_EQ(a.interacao.aguardeFechados, 1);
        EXPECT_EQ(a.saida.apresentados, 0);
        EXPECT_EQ(dm.cdsQ51A.recordCount(), 3);
        EXPECT_EQ(dm.cdsQ51B.recordCount(), 0);
    }
}

// The report: part A above the expenditure, the sub-block band on every block (empty where
// there is none), part C before the signatures and on the page of the lines it concludes (one
// page in all).
TEST(Quadro51, Report) {
    AmbienteQuadro a;
    saldoAnterior(a);
    rendimentos(a);
    despesasFundef(a);
    TdmQuadro51 dm;
    ASSERT_TRUE(imprime(dm));
    const QString texto = TextoDoPdf(dm);
    const auto linha = [&](const char *marca) { return LinhaCom(texto, QString::fromUtf8(marca)); };
    EXPECT_EQ(linha("Anexo V.1"), QStringLiteral("Prefeitura Municipal de São Tomé Anexo V.1"));
    EXPECT_EQ(linha("Período"), QStringLiteral("Praça da Matriz, 100 - Centro Período: 01/04/2019 "
                                               "até 30/06/2019"));
    EXPECT_EQ(linha("Aplicações com Recursos do FUNDEF"),
              QStringLiteral("Aplicações com Recursos do FUNDEF R$ 1"));
    EXPECT_EQ(linha("Saldo de Exercícios Anteriores"),
              QStringLiteral("Saldo de Exercícios Anteriores"));
    EXPECT_EQ(linha("KORMAT"),
              QStringLiteral("Aplicação com Recursos do FUNDEF - Saldo de Exercícios Anteriores - "
                             "(Layout de acordo com Quadro 5.1 - KORMAT) Página 1 de 1"));
    EXPECT_EQ(linha("RECEITAS DE EXERCÍCIOS"),
              QStringLiteral("RECEITAS DE EXERCÍCIOS ANTERIORES NÃO APLICADAS"));
    EXPECT_EQ(linha("SALDO REMANESCENTE"),
              QStringLiteral("SALDO REMANESCENTE DE EXERCÍCIOS ANTERIORES 4.000,00"));
    EXPECT_EQ(linha("TOTAL DAS RECEITAS"),
              QStringLiteral("TOTAL DAS RECEITAS A APLICAR NO EXERCÍCIO 4.123,45"));
    EXPECT_EQ(linha("SALDO PENDENTE"), QStringLiteral("SALDO PENDENTE DE APLICAÇÃO 2.623,45"));
    EXPECT_LT(texto.indexOf(QStringLiteral("TOTAL DAS RECEITAS")),
              texto.indexOf(QStringLiteral("DESPESAS COM RECURSOS DO FUNDEF")));
    EXPECT_LT(texto.indexOf(QStringLiteral("DESPESAS LÍQUIDAS")),
              texto.indexOf(QStringLiteral("SALDO PENDENTE")));
    // The block without sub-blocks: its sub-block band prints empty (two blank lines of the
    // text), then the rows.
    const QStringList linhas = texto.split(u'\n');
    const qsizetype bloco =
        linhas.indexOf(QRegularExpression(QStringLiteral("^\\s*APLICAÇÃO NO EXERCÍCIO\\s*$")));
    ASSERT_GE(bloco, 0) << texto.toStdString();
    ASSERT_LT(bloco + 3, linhas.size());
    EXPECT_EQ(linhas[bloco + 1].simplified() + linhas[bloco + 2].simplified(), QString());
    EXPECT_EQ(linhas[bloco + 3].simplified(),
              QStringLiteral("TOTAL 5.000,00 121,26 % 1.760,00 42,68 % 1.700,00 41,23 % "
                             "1.200,00 29,10 %"));
    EXPECT_EQ(linha("(-) Desp.c/ Pensões"),
              QStringLiteral("(-) Desp.c/ Pensões (3.1.90.03.00) 0,00 0,00 % 0,00 0,00 % 0,00 "
                             "0,00 %"));
}
