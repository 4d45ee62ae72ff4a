// Statement 5's report as the preview and the saved PDF show it.
#include "statements/quadro5/dm_quadro5.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/support/statements/texto_pdf.h"

#include <gtest/gtest.h>

using namespace testsupport;

// FUNDEB transfers: forecast 10,000.00, collected 3,000.10; 1,234.56 retained (negative in
// Statement 1); teaching staff: appropriation 5,000.00 and 1,200.00 paid, a retirement of 80.00
// paid. So part A's total is 10.000,00 / 3.000,10 and its 60% 6.000,00 / 1.800,06; part B shows
// the retention positive and the gain 3,000.10 - 1,234.56 = 1.765,54; part C row 1 has
// 5,000 / 10,000 = 50,00 % and 1,280 / 3,000.10 = 42,665 % -> 42,67 %, the retirement 80 / 3,000.10
// = 2,67 % with no appropriation, and the net total 1,200.00 = 40,00 %.
TEST(Quadro5Pdf, PartsSideBySideAndTheBandsOfEachBlock) {
    AmbienteQuadro a;
    const CodigosReceita c = Codigos2018();
    const QString fundeb = QStringLiteral("02");
    a.insere(Previsao(c.transferenciaFundeb, 10000.00, fundeb, QStringLiteral("261")));
    a.insere(Arrecadacao(c.transferenciaFundeb, 3000.10, fundeb, QStringLiteral("261")));
    a.insere(Retencao(c.retencaoUniao, 1234.56));
    const Classificacao magisterio{361, fundeb, QStringLiteral("261"),
                                   QStringLiteral("3.1.90.11.01")};
    a.insere(Dotacao(magisterio, 5000));
    a.insere(Despesa(magisterio, Fase::Pago, 1200));
    a.insere(Despesa({361, fundeb, QStringLiteral("271"), QStringLiteral("3.1.90.01.01")},
                     Fase::Pago, 80));
    TdmQuadro5 dm;
    dm.ppLabelVersao->setCaption(dm.ppLabelVersao->caption() +
                                 QStringLiteral(" - Planilha - Versão 2018)"));
    ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                           QDate(2019, 1, 1), QDate(2019, 3, 31)));

    const QString texto = TextoDoPdf(dm);
    const auto linha = [&](const char *marca) { return LinhaCom(texto, QString::fromUtf8(marca)); };
    EXPECT_EQ(linha("Anexo V"), QStringLiteral("Prefeitura Municipal de São Tomé Anexo V"));
    EXPECT_EQ(linha("Aplicações com Recursos do FUNDEB"),
              QStringLiteral("Aplicações com Recursos do FUNDEB R$ 1"));
    EXPECT_EQ(linha("KORMAT"), QStringLiteral("Aplicação com Recursos do FUNDEB - (Layout de "
                                              "acordo com Quadro 5 - KORMAT) - Planilha - Versão "
                                              "2018) Página 1 de 1"));
    // Part A on the left, part B on the right.
    EXPECT_EQ(linha("RECEITAS DO FUNDEB"),
              QStringLiteral("RECEITAS DO FUNDEB RETENÇÕES AO FUNDEB"));
    EXPECT_EQ(
        linha("Prev. Atualizada"),
        QStringLiteral("Previsão Atualizada Arrecadação Prev. Atualizada Retido até Período"));
    EXPECT_EQ(linha("até o Período 0,00"), QStringLiteral("até o Período 0,00 1.234,56"));
    EXPECT_EQ(linha("Receitas de Transferências"),
              QStringLiteral("Receitas de Transferências 10.000,00 3.000,10 APURAÇÃO DO "
                             "RESULTADO DO FUNDEB ATÉ O PERÍODO"));
    EXPECT_EQ(linha("Total da Receita"),
              QStringLiteral("Total da Receita 10.000,00 3.000,10 3.000,10 1.234,56"));
    // The minimum applications print neither the captions nor the total of the revenues.
    EXPECT_EQ(texto.count(QStringLiteral("Previsão Atualizada")), 1);
    EXPECT_EQ(texto.count(QStringLiteral("Total da Receita")), 1);
    EXPECT_EQ(linha("APLICAÇÕES MÍNIMAS OBRIGATÓRIAS"),
              QStringLiteral("APLICAÇÕES MÍNIMAS OBRIGATÓRIAS Diferenças"));
    EXPECT_EQ(linha("TOTAL 10.000,00"),
              QStringLiteral("TOTAL 10.000,00 3.000,10 Recebido - Retido: (GANHO)"));
    EXPECT_EQ(linha("MAGISTÉRIO (60%)"),
              QStringLiteral("MAGISTÉRIO (60%) 6.000,00 1.800,06 1.765,54"));
    // Part C under the taller of the two.
    EXPECT_LT(texto.indexOf(QStringLiteral("1.765,54")),
              texto.indexOf(QStringLiteral("DESPESAS COM RECURSOS DO FUNDEB")));
    EXPECT_EQ(
        linha("Dotação Atualizada"),
        QStringLiteral("Dotação Atualizada Despesa Empenhada Despesa Liquidada Despesa Paga"));
    EXPECT_EQ(linha("Valor"), QStringLiteral("Valor % Valor % Valor % Valor %"));
    // A block without sub-blocks goes straight to its rows; deductions print their sub-blocks.
    const QStringList linhas = texto.split(u'\n');
    const auto seguinte = [&](const char *marca) {
        for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
            if (linhas[i].simplified() == QString::fromUtf8(marca))
                return linhas[i + 1].simplified();
        }
        return QString();
    };
    EXPECT_EQ(seguinte("DESPESAS TOTAIS"),
              QStringLiteral("TOTAL 5.000,00 50,00 % 1.280,00 42,67 % 1.280,00 42,67 % 1.280,00 "
                             "42,67 %"));
    EXPECT_EQ(seguinte("DEDUÇÕES"), QStringLiteral("MAGISTÉRIO"));
    EXPECT_EQ(seguinte("MAGISTÉRIO"),
              QStringLiteral("(-) Desp.c/ Aposent. (3.1.90.01.00) 80,00 2,67 % 80,00 2,67 % "
                             "80,00 2,67 %"));
    EXPECT_EQ(seguinte("DESPESAS LÍQUIDAS"),
              QStringLiteral("TOTAL 1.200,00 40,00 % 1.200,00 40,00 % 1.200,00 40,00 %"));
    EXPECT_TRUE(texto.contains(QStringLiteral("DESPESAS LÍQUIDAS - PERCENTUAL DE APLICAÇÃO "
                                              "CONSIDERADAS SOMENTE AS RECEITAS DO EXERCÍCIO")));
}
