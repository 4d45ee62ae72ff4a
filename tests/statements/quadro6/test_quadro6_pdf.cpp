// Statement 6's report as the preview and the saved PDF show it.
#include "statements/quadro6/dm_quadro6.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/support/statements/texto_pdf.h"

#include <gtest/gtest.h>

using namespace testsupport;

// Own taxes 1,000.00 forecast / 400.10 collected, Union transfers 2,000.00 / 500.00, retained
// -600.00 / -300.00: subtotal 3.000,00 / 900,10; net revenue 3,000 - 600 = 2.400,00 and 900.10
// - 300 = 600,10; 25%: 750,00 and 225.025 -> 225,03.
// Early childhood: appropriation 4,000.00 (133,33 % of 3,000), paid 1,000.00 (111,10 % of
// 900.10); its financial income 50.00 (5,55 %); FUNDEB received 1,000 against 300 retained and
// nothing spent from it: 300,00 (33,33 %) retained and not applied. Block totals: 4,000 + 600 =
// 4.600,00 (153,33 %) and 1,000 + 300 = 1.300,00 (111,10 + 33,33 = 144,43 %); deductions 50 +
// 300 = 350,00 (5,55 + 33,33 = 38,88 %); net early childhood 1,000 - 50 = 950,00 (105,54 %).
TEST(Quadro6Pdf, PartsSideBySideAndTheBandsOfEachBlock) {
    // The postings below make up the whole fixture. The worked figures in the comment above the
    // test follow from these amounts alone.
    AmbienteQuadro a;
    // Each field of these revenue codes decides which band a collection lands in: own taxes, Union
    // transfers, retentions, linked financial income or FUNDEB transfers.
    const CodigosReceita c = Codigos2018();
    a.insere(Previsao(c.imposto, 1000.00));
    a.insere(Arrecadacao(c.imposto, 400.10));
    a.insere(Previsao(c.transferenciaUniao, 2000.00));
    a.insere(Arrecadacao(c.transferenciaUniao, 500.00));
    // Retentions go in as positive amounts, print unsigned, and are subtracted for net revenue:
    // 3,000 - 600 = 2,400 and 900.10 - 300 = 600.10.
    a.insere(PrevisaoRetencao(c.retencaoUniao, 600.00));
    a.insere(Retencao(c.retencaoUniao, 300.00));
    // One classification is shared by the appropriation and the paid expense, so both reach the
    // same early childhood row; source 01, link group 211.
    const Classificacao infantil{365, QStringLiteral("01"), QStringLiteral("211"),
                                 QStringLiteral("3.1.90.11.01")};
    a.insere(Dotacao(infantil, 4000));
    a.insere(Despesa(infantil, Fase::Pago, 1000));
    // The financial income carries the expense's source and link, so it becomes the early
    // childhood deduction: 50 / 900.10 = 5.555 %, printed 5,55 %.
    a.insere(Arrecadacao(c.aplicacaoVinculada, 50.00, QStringLiteral("01"), QStringLiteral("211")));
    // FUNDEB comes in under source 02/261 and nothing is spent from it, so 300.00 of the 1,000
    // counts as retained and not applied: 300 / 900.10 = 33,33 %.
    a.insere(
        Arrecadacao(c.transferenciaFundeb, 1000.00, QStringLiteral("02"), QStringLiteral("261")));
    TdmQuadro6 dm;
    // The year is set before printing; the period goes in both as text and as dates.
    dm.defineExercicio(QStringLiteral("2019"));
    ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                           QDate(2019, 1, 1), QDate(2019, 3, 31)));

    // `linha` returns the line holding a marker. `seguinte` returns the line after the first one
    // starting with a prefix, for rows printed under a heading of their own.
    const QString texto = TextoDoPdf(dm);
    const auto linha = [&](const char *marca) { return LinhaCom(texto, QString::fromUtf8(marca)); };
    const QStringList linhas = texto.split(u'\n');
    // No match, or a match on the last line, gives an empty string, so the EXPECT fails on the
    // text instead of reading past the list.
    const auto seguinte = [&](const QString &inicio) {
        for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
            if (linhas[i].simplified().startsWith(inicio))
                return linhas[i + 1].simplified();
        }
        return QString();
    };
    EXPECT_EQ(linha("Anexo VI"), QStringLiteral("Prefeitura Municipal de São Tomé Anexo VI"));
    EXPECT_EQ(linha("Aplicação dos Recursos Próprios em Ensino R$"),
              QStringLiteral("Aplicação dos Recursos Próprios em Ensino R$ 1"));
    EXPECT_EQ(linha("KORMAT"), QStringLiteral("Aplicação dos Recursos Próprios em Ensino - (Layout "
                                              "de acordo com Quadro 6 - KORMAT) Página 1 de 1"));
    // Part A on the left, part B on the right.
    EXPECT_EQ(linha("RECEITAS DE IMPOSTOS"),
              QStringLiteral("RECEITAS DE IMPOSTOS APLICAÇÃO MÍNIMA CONSTITUCIONAL"));
    EXPECT_EQ(linha("Previsão Atualizada"),
              QStringLiteral("Previsão Atualizada Arrecadação Prev. Atualizada (no Exer) Até "
                             "Período (Arrec.)"));
    // The 25 % is taken from the subtotal, not from net revenue: 3,000 × 0.25 = 750.00, and 900.10
    // × 0.25 = 225.025, printed 225,03.
    EXPECT_EQ(linha("até o Período"), QStringLiteral("até o Período 750,00 225,03"));
    EXPECT_EQ(linha("Próprios 1"), QStringLiteral("Próprios 1.000,00 400,10 TOTAL (25%)"));
    EXPECT_EQ(linha("Subtotal"), QStringLiteral("Subtotal 3.000,00 900,10"));
    // The count checks that the subtotal band is printed once, not repeated per part.
    EXPECT_EQ(texto.count(QStringLiteral("Subtotal")), 1);
    EXPECT_EQ(linha("Retenções ao FUNDEB"), QStringLiteral("Retenções ao FUNDEB 600,00 300,00"));
    EXPECT_EQ(linha("Receitas Líquidas"), QStringLiteral("Receitas Líquidas 2.400,00 600,10"));
    EXPECT_EQ(linha("DESPESAS PRÓPRIAS EM EDUCAÇÃO"),
              QStringLiteral("DESPESAS PRÓPRIAS EM EDUCAÇÃO (para o Exercício) (até o Período) "
                             "(até o Período) (até o Período)"));
    EXPECT_LT(texto.indexOf(QStringLiteral("Receitas Líquidas")),
              texto.indexOf(QStringLiteral("DESPESAS PRÓPRIAS EM EDUCAÇÃO")));
    // Totals on the block's heading; the appropriation only where the block has one.
    EXPECT_EQ(seguinte(QStringLiteral("DESPESAS TOTAIS")),
              QStringLiteral("TOTAL 4.600,00 153,33 % 1.300,00 144,43 % 1.300,00 144,43 % "
                             "1.300,00 144,43 %"));
    EXPECT_EQ(seguinte(QStringLiteral("TOTAL 4.600,00")),
              QStringLiteral("EDUCAÇÃO INFANTIL 4.000,00 133,33 % 1.000,00 111,10 % 1.000,00 "
                             "111,10 % 1.000,00 111,10 %"));
    // Deduction rows have three columns, without the appropriation column.
    EXPECT_EQ(seguinte(QStringLiteral("DEDUÇÕES")),
              QStringLiteral("TOTAL 350,00 38,88 % 350,00 38,88 % 350,00 38,88 %"));
    EXPECT_EQ(seguinte(QStringLiteral("TOTAL 350,00")),
              QStringLiteral("ENSINO INFANTIL 50,00 5,55 % 50,00 5,55 % 50,00 5,55 %"));
    EXPECT_EQ(seguinte(QStringLiteral("ENSINO INFANTIL")),
              QStringLiteral("(-) Ganhos de Aplicações Financeiras 50,00 5,55 % 50,00 5,55 % "
                             "50,00 5,55 %"));
    // The FUNDEB row prints on its sub-block's heading only.
    EXPECT_EQ(linha("FUNDEB RETIDO"),
              QStringLiteral("FUNDEB RETIDO E NÃO APLICADO NO RETORNO 300,00 33,33 % 300,00 "
                             "33,33 % 300,00 33,33 %"));
    EXPECT_EQ(texto.count(QStringLiteral("FUNDEB RETIDO E NÃO APLICADO NO RETORNO")), 1);
    // 950 / 900.10 = 105.54 %, so the net row shares the revenue base of every other percentage.
    EXPECT_EQ(seguinte(QStringLiteral("DESPESAS LÍQUIDAS")),
              QStringLiteral("TOTAL 950,00 105,54 % 950,00 105,54 % 950,00 105,54 %"));
    EXPECT_EQ(seguinte(QStringLiteral("TOTAL 950,00")),
              QStringLiteral("EDUCAÇÃO INFANTIL 950,00 105,54 % 950,00 105,54 % 950,00 105,54 %"));
}
