// Statement 7's report as the preview and the saved PDF show it.
#include "statements/quadro7/dm_quadro7.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/support/statements/texto_pdf.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Fixes source 02 and the expense class, so only the link group varies between expenses; 361 is
// passed through as it stands.
Classificacao classe(const char *vin) {
    return {361, QStringLiteral("02"), QString::fromLatin1(vin), QStringLiteral("3.3.90.30.00")};
}

} // namespace

// Source 02, link 220/005 "SALARIO EDUCACAO": collected 1,000.00 and 234.56 under two revenue
// codes (two rows), committed 700.30, liquidated 600.10, paid 500.00, cash 1,034.56; link
// 251/001 "FUNDEF 60%": paid 90.00 only; source 92, link 220/005: carried 400.00, cash 400.00.
// Columns: collected, carried, total, committed, to commit, liquidated, to liquidate, paid, to
// pay, cash. The 251 row's balances are -90.00 and print without their sign. Sums:
//   220/005 of source 02: 1,234.56 | 0 | 1,234.56 | 700.30 | 534.26 | 600.10 | 634.46 | 500.00 |
//     734.56 | 1,034.56;
//   source 02: 1,234.56 | 0 | 1,234.56 | 790.30 | 444.26 | 690.10 | 544.46 | 590.00 | 644.56 |
//     1,034.56;
//   all: 1,234.56 | 400.00 | 1,634.56 | 790.30 | 844.26 | 690.10 | 944.46 | 590.00 | 1,044.56 |
//     1,434.56.
TEST(Quadro7Pdf, ColumnsGroupTotalsAndAmountsWithoutSign) {
    AmbienteQuadro a;
    db::Connection &c = a.banco();
    // The printed labels come from these rows: the name of source 02 and the names of links
    // 220/005 and 251/001.
    c.execute(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES "
                             "('02', 'TRANSFERENCIAS DA EDUCACAO')"));
    c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES "
                             "('220', '005', 'SALARIO EDUCACAO')"));
    c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES "
                             "('251', '001', 'FUNDEF 60%')"));
    const QString fundeb = QStringLiteral("02");
    const QString salario = QStringLiteral("220");
    const QString codigo = QStringLiteral("005");
    // Two collections under different revenue codes give two 220/005 rows, 1,000.00 first and
    // 234.56 second.
    for (const auto &[codre, valor] : {std::pair{"17180531", 1000.00}, {"17180541", 234.56}}) {
        Lancamento l = Arrecadacao(QString::fromLatin1(codre), valor, fundeb, salario);
        // The link code is set on the posting after it is built, because `Arrecadacao` here takes
        // only source and link group.
        l.vincodigo = codigo;
        a.insere(l);
    }
    // Paid 500 also counts as liquidated and committed, and liquidated 100.10 also counts as
    // committed: committed 700.30, liquidated 600.10, paid 500.00.
    for (const auto &[fase, valor] :
         {std::pair{Fase::Pago, 500.00}, {Fase::Liquidado, 100.10}, {Fase::Empenhado, 100.20}}) {
        Lancamento l = Despesa(classe("220"), fase, valor);
        l.vincodigo = codigo;
        a.insere(l);
    }
    // The year's whole cash, 1,034.56, is one balance; it shows on the first 220/005 row and in
    // both group rows.
    a.insere(SaldoRecurso(Exercicio::Atual, fundeb, salario, codigo, 1034.56));
    // A carried balance under source 92 makes a row and group of its own; it adds 400.00 to the
    // carried and cash columns of TOTAL.
    a.insere(SaldoRecurso(Exercicio::Anteriores, QStringLiteral("92"), salario, codigo, 400.00));
    // No link code is set here, yet the row prints as 251 001. With nothing collected, its
    // balances come out at -90.00.
    a.insere(Despesa(classe("251"), Fase::Pago, 90.00));
    TdmQuadro7 dm;
    // The appended text shows up in the footer line checked below, closing parenthesis included.
    dm.ppLabelVersao->setCaption(dm.ppLabelVersao->caption() +
                                 QStringLiteral(" - Planilha - Versão 2018)"));
    dm.defineExercicio(QStringLiteral("2019"));
    ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                           QDate(2019, 1, 1), QDate(2019, 3, 31)));

    const QString texto = TextoDoPdf(dm);
    const auto linha = [&](const char *marca) { return LinhaCom(texto, QString::fromUtf8(marca)); };
    EXPECT_EQ(linha("Anexo VII"), QStringLiteral("Prefeitura Municipal de São Tomé Anexo VII"));
    EXPECT_EQ(linha("Exceto FUNDEB e FUNDEF R$"),
              QStringLiteral("Aplicações com Recursos Vinculados, Exceto FUNDEB e FUNDEF R$ 1"));
    EXPECT_EQ(linha("KORMAT"),
              QStringLiteral("Aplicações com Recursos Vinculados, Exceto FUNDEB e FUNDEF (Layout "
                             "de acordo com Quadro 7 - KORMAT) - Planilha - Versão 2018) Página 1 "
                             "de 1"));
    EXPECT_EQ(linha("VINCULAÇÃO"),
              QStringLiteral("VINCULAÇÃO DISPONIBILIDADES EXECUÇÃO DA DESPESA X RECURSOS "
                             "FINANCEIROS VINCULADOS DISPON."));
    EXPECT_EQ(linha("Fonte"), QStringLiteral("Fonte Cód. Recurso Arrecadação Saldo de Exerc. "
                                             "Total Despesa Rec.Vinc. A Despesa Rec.Vinc. A "
                                             "Despesa Paga Rec.Vinc. a Disponibilidade"));
    EXPECT_EQ(linha("Aplic."), QStringLiteral("Aplic. no Exercício Anteriores Empenhada Empenhar "
                                              "Liquidada Liquidar Pagar"));
    // The source 02 group adds the 220/005 and 251/001 rows. Each balance is total less stage:
    // 1,234.56 - 790.30 = 444.26, - 690.10 = 544.46, - 590.00 = 644.56.
    EXPECT_EQ(linha("02 TRANSFERENCIAS"),
              QStringLiteral("02 TRANSFERENCIAS DA EDUCACAO 1.234,56 0,00 1.234,56 790,30 444,26 "
                             "690,10 544,46 590,00 644,56 1.034,56"));
    EXPECT_EQ(linha("220 005 SALARIO"),
              QStringLiteral("220 005 SALARIO EDUCACAO 1.234,56 0,00 1.234,56 700,30 534,26 "
                             "600,10 634,46 500,00 734,56 1.034,56"));
    // Including "1.000" in the marker picks the first of the two 220/005 rows, since the second
    // starts with 234,56.
    EXPECT_EQ(linha("02 220 005 - APLICAÇÃO 1.000"),
              QStringLiteral("02 220 005 - APLICAÇÃO 1.000,00 0,00 1.000,00 700,30 299,70 600,10 "
                             "399,90 500,00 500,00 1.034,56"));
    EXPECT_EQ(linha("02 251 001 - APLICAÇÃO"),
              QStringLiteral("02 251 001 - APLICAÇÃO 0,00 0,00 0,00 90,00 90,00 90,00 90,00 90,00 "
                             "90,00 0,00"));
    // Source 92's 400.00 is added: total 1,634.56, and to commit 1,634.56 - 790.30 = 844.26.
    EXPECT_EQ(linha("TOTAL:"),
              QStringLiteral("TOTAL: 1.234,56 400,00 1.634,56 790,30 844,26 690,10 944,46 590,00 "
                             "1.044,56 1.434,56"));
    // No negative balance anywhere carries a minus sign, not only on the 251 row.
    EXPECT_FALSE(texto.contains(QStringLiteral("-90,00")));
}

// The expenditure's postings leave the source of one resource NULL (220/005, committed 1,000.00)
// and write it empty for another (200/001, committed 100.00): both are the blank source, one group,
// its links in code order. The blank group's totals: collected, carried and total 0, committed
// 1,100.00, to commit 1,100.00 (negative, printed without its sign), the rest 0 - printed once as
// the group's header, and again after "TOTAL:".
TEST(Quadro7Pdf, ABlankSourceIsOneGroupWhetherNullOrEmpty) {
    AmbienteQuadro a;
    db::Connection &c = a.banco();
    for (const char *vinculo : {"('200', '001', 'MERENDA')", "('220', '005', 'SALARIO EDUCACAO')"})
        c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) "
                                 "VALUES ") +
                  QString::fromLatin1(vinculo));
    for (const auto &[vingrupo, vincodigo, valor] :
         {std::tuple{"220", "005", 1000.00}, {"200", "001", 100.00}}) {
        // The empty braces leave the expense's source unset; that is the NULL case.
        Lancamento l = Despesa({361, {}, QString::fromLatin1(vingrupo), u"3.3.90.30.00"_qs},
                               Fase::Empenhado, valor);
        l.vincodigo = QString::fromLatin1(vincodigo);
        a.insere(l);
    }
    // The 200 posting's source becomes an empty string, so the two expenses differ only in how the
    // blank source is stored.
    c.execute(QStringLiteral("UPDATE CONDIA_TCE SET FONGRUPO = '' WHERE VINGRUPO = '200'"));

    TdmQuadro7 dm;
    dm.defineExercicio(QStringLiteral("2019"));
    ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                           QDate(2019, 1, 1), QDate(2019, 3, 31)));

    const QString texto = TextoDoPdf(dm);
    const QStringList linhas = texto.split(u'\n');
    const QString somas =
        QStringLiteral("0,00 0,00 0,00 1.100,00 1.100,00 0,00 0,00 0,00 0,00 0,00");
    int cabecalhosDaFonte = 0;
    int merenda = -1;
    int salario = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas[i].simplified();
        // Only the blank group's header line equals the sums exactly, since the total line starts
        // with "TOTAL:". A count of 1 means NULL and empty formed one group, not two.
        if (linha == somas)
            ++cabecalhosDaFonte;
        if (linha.startsWith(QStringLiteral("200 001 MERENDA")))
            merenda = int(i);
        if (linha.startsWith(QStringLiteral("220 005 SALARIO")))
            salario = int(i);
    }
    EXPECT_EQ(cabecalhosDaFonte, 1);
    ASSERT_GE(merenda, 0);
    // 200/001 was inserted after 220/005 but must print first, in link code order.
    EXPECT_LT(merenda, salario);
    // With a single group, the grand total repeats that group's sums.
    EXPECT_EQ(LinhaCom(texto, QStringLiteral("TOTAL:")), QStringLiteral("TOTAL: ") + somas);
}
