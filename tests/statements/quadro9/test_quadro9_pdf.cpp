// Statement 9's report as the preview and the saved PDF show it.
#include "statements/quadro9/dm_quadro9.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/support/statements/texto_pdf.h"

#include <gtest/gtest.h>

using namespace testsupport;

// Own taxes 10,000.00 (total 10.000,00, 25% 2.500,00); FUNDEB transfers 5,000.00 (60%
// 3.000,00, 95% 4.750,00) and 1,000.00 paid to teaching staff, 20,00 % of them; no FUNDEF money;
// earmarked 02/220/001 collected 1,500.00 and 600.00 paid from it, 40,00 % of 1,500. Part A's
// rows up to SEQ 21 stand on the left, the others from SEQ 30 on the right, beside them.
TEST(Quadro9Pdf, PartASideBySideOverPartB) {
    AmbienteQuadro a;
    const CodigosReceita c = Codigos2018();
    a.insere(Arrecadacao(c.imposto, 10000.00));
    a.insere(
        Arrecadacao(c.transferenciaFundeb, 5000.00, QStringLiteral("02"), QStringLiteral("261")));
    a.insere(
        Despesa({361, QStringLiteral("02"), QStringLiteral("271"), QStringLiteral("3.1.90.11.01")},
                Fase::Pago, 1000.00));
    a.insere(Arrecadacao(QStringLiteral("17180531"), 1500.00, QStringLiteral("02"),
                         QStringLiteral("220")));
    a.insere(
        Despesa({361, QStringLiteral("02"), QStringLiteral("220"), QStringLiteral("3.3.90.30.00")},
                Fase::Pago, 600.00));
    TdmQuadro9 dm;
    dm.ppLabelVersao->setCaption(dm.ppLabelVersao->caption() +
                                 QStringLiteral(" - Planilha - Versão 2018)"));
    dm.defineExercicio(QStringLiteral("2019"));
    ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                           QDate(2019, 1, 1), QDate(2019, 3, 31)));
    const QString texto = TextoDoPdf(dm);
    const auto linha = [&](const char *marca) { return LinhaCom(texto, QString::fromUtf8(marca)); };
    // The number of the line that holds the text, with its runs of blanks made single.
    const QStringList linhas = texto.split(u'\n');
    const auto numero = [&](const char *marca) {
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (linhas[i].simplified().contains(QString::fromUtf8(marca)))
                return i;
        }
        return qsizetype(-1);
    };
    EXPECT_EQ(linha("Anexo IX"), QStringLiteral("Prefeitura Municipal de São Tomé Anexo IX"));
    EXPECT_EQ(linha("Em Educação R$"),
              QStringLiteral("Quadro Resumo da Aplicação Em Educação R$ 1"));
    EXPECT_EQ(linha("KORMAT"),
              QStringLiteral("Quadro Resumo da Aplicação Em Educação Receitas e Aplicações "
                             "Mínimas - (Layout de acordo com Quadro 9 - KORMAT) - Planilha - "
                             "Versão 2018) Página 1 de 1"));
    // The left column under its title, the right one from its first row beside it.
    EXPECT_EQ(linha("Receitas e Aplicações Mínimas FUNDEF"),
              QStringLiteral("Receitas e Aplicações Mínimas FUNDEF Valor"));
    EXPECT_EQ(linha("Impostos Próprios"),
              QStringLiteral("Impostos Próprios 10.000,00 Aplicações Financeiras 0,00"));
    EXPECT_EQ(linha("Aplicação mímima"),
              QStringLiteral("Aplicação mímima de 25% das Receitas de 2.500,00 Total - 100% dos "
                             "recursos 0,00"));
    EXPECT_EQ(linha("Recebidos no Exercício"),
              QStringLiteral("FUNDEB Valor Recebidos no Exercício 1.500,00"));
    EXPECT_EQ(linha("Magistério - art.22"),
              QStringLiteral("Magistério - art.22 - mínimo 60% 3.000,00"));
    EXPECT_EQ(linha("Aplicação total - art.21"),
              QStringLiteral("Aplicação total - art.21, §2º - mínima de 95% 4.750,00"));
    // Part B under part A: each block with its headings; FUNDEB's "Outras" before its "Total".
    EXPECT_EQ(linha("Recursos Próprios - Ed. Básica Empenhado"),
              QStringLiteral("Recursos Próprios - Ed. Básica Empenhado % Liquidado % Pago %"));
    EXPECT_LT(numero("Aplicação total - art.21"), numero("Recursos Próprios - Ed. Básica"));
    EXPECT_EQ(linha("Recursos Próprios - Ed. Básica 0"),
              QStringLiteral("Recursos Próprios - Ed. Básica 0,00 0,00 % 0,00 0,00 % 0,00 0,00 %"));
    EXPECT_EQ(linha("Magistério 1"),
              QStringLiteral("Magistério 1.000,00 20,00 % 1.000,00 20,00 % 1.000,00 20,00 %"));
    EXPECT_EQ(numero("Outras 0,00") + 1, numero("Total 1"));
    EXPECT_EQ(linha("Total 1"),
              QStringLiteral("Total 1.000,00 20,00 % 1.000,00 20,00 % 1.000,00 20,00 %"));
    EXPECT_EQ(linha("OUTRAS VINCULAÇÕES 6"),
              QStringLiteral("OUTRAS VINCULAÇÕES 600,00 40,00 % 600,00 40,00 % 600,00 40,00 %"));
}
