// Statement 1's report as the preview and the saved PDF show it.
#include "host/assinatura_cds.h"
#include "statements/quadro1/dm_quadro1.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/texto_pdf.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using testsupport::AmbienteQuadro;

namespace {

// Signatures of entity `empresa`: left and right shown, centre stored but switched off.
void assinaturas(Tdm &tdm, const QString &empresa) {
    ds::ClientDataSet &a = tdm.CdsAssinatura;
    // One record for entity `empresa` is saved to CaminhoAssinatura() before the dataset is
    // closed; the second test stores it under another entity to show it is then ignored.
    CriaCdsAssinatura(a);
    a.append();
    a.setValue(QStringLiteral("COD_EMPRESA"), empresa);
    a.setValue(QStringLiteral("FAZ_ESQUERDA"), true);
    a.setValue(QStringLiteral("NOME_ESQUERDA"), QStringLiteral("MARIA DA CONCEIÇÃO"));
    a.setValue(QStringLiteral("CARGO_ESQUERDA"), QStringLiteral("PREFEITA MUNICIPAL"));
    a.setValue(QStringLiteral("CPF_ESQUERDA"), QStringLiteral("123.456.789-00"));
    // The centre name is filled in but its flag is off, so the first test can check that a
    // switched-off name never reaches the PDF.
    a.setValue(QStringLiteral("FAZ_CENTRO"), false);
    a.setValue(QStringLiteral("NOME_CENTRO"), QStringLiteral("JOÃO OCULTO"));
    a.setValue(QStringLiteral("FAZ_DIREITA"), true);
    a.setValue(QStringLiteral("NOME_DIREITA"), QStringLiteral("JOSÉ CONTADOR"));
    a.post();
    tdm.SAVE_XML_DB(a, CaminhoAssinatura());
    a.close();
}

// Registers revenue 1112.01.11.00 so that the row prints as "11120111 - IPTU Próprio", then posts
// a forecast of 1234567.89 on 521100000 and, on 1 March, 1000 on 621200000 and 1500.50 on
// 621320000, which the expected text nets to -500.50.
void lancamentos(AmbienteQuadro &a) {
    testsupport::insereReceita(a.banco(), QStringLiteral("1112.01.11.00"),
                               QStringLiteral("IPTU Próprio"));
    a.insere({.balco = QStringLiteral("521100000"),
              .codre = QStringLiteral("11120111"),
              .debito = 1234567.89});
    a.insere({.balco = QStringLiteral("621200000"),
              .codre = QStringLiteral("11120111"),
              .data = QDate(2019, 3, 1),
              .credito = 1000});
    a.insere({.balco = QStringLiteral("621320000"),
              .codre = QStringLiteral("11120111"),
              .data = QDate(2019, 3, 1),
              .credito = 1500.5});
}

} // namespace

TEST(Quadro1Pdf, FrameAmountsPagesAndSignatures) {
    AmbienteQuadro a;
    lancamentos(a);
    assinaturas(a.tdm(), QStringLiteral("1"));
    TdmQuadro1 dm;
    // The text dates and the QDate range both cover 1 January to 31 March 2019, which holds every
    // dated posting.
    ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                           QDate(2019, 1, 1), QDate(2019, 3, 31)));
    // TextoDoPdf gives the PDF's text; each fragment below is a plain substring check that prints
    // the whole text when it fails.
    const QString texto = testsupport::TextoDoPdf(dm);
    for (const QString &esperado : {
             QStringLiteral("Prefeitura Municipal de São Tomé"),
             QStringLiteral("Anexo I"),
             QStringLiteral("Receitas de Impostos"),
             QStringLiteral("Base de Cálculo para Aplicação no Ensino"),
             QStringLiteral("Ensino Exercício:"),
             QStringLiteral("R$ 1\n"),
             // the forecast, and the collection less a larger deduction: 1000.00 - 1500.50
             QStringLiteral("1.234.567,89"),
             QStringLiteral("-500,50"),
             QStringLiteral("11120111 - IPTU Próprio"),
             QStringLiteral("Página 1 de 2"),
             QStringLiteral("Página 2 de 2"),
             QStringLiteral("MARIA DA CONCEIÇÃO"),
             QStringLiteral("PREFEITA MUNICIPAL"),
             QStringLiteral("123.456.789-00"),
             QStringLiteral("JOSÉ CONTADOR"),
             QStringLiteral("(Layout de acordo com Quadro 1 - KORMAT)"),
         })
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n"
                                              << texto.toStdString();
    // A regular expression because the extracted text may split the period line with any
    // whitespace, line breaks included.
    EXPECT_TRUE(texto.contains(
        QRegularExpression(QStringLiteral("Período: 01/01/2019\\s+até\\s+31/03/2019"))));
    // The switched-off centre signature must be absent.
    EXPECT_FALSE(texto.contains(QStringLiteral("JOÃO OCULTO")));
}

TEST(Quadro1Pdf, NoSignaturesForAnEntityWithoutARecordAndTheThousandsUnit) {
    AmbienteQuadro a;
    lancamentos(a);
    assinaturas(a.tdm(), QStringLiteral("2")); // the client record's entity is 1
    TdmQuadro1 dm;
    // Index 1 selects thousands: the header reads "R$ 1000" and the forecast 1234567.89 / 1000 =
    // 1234.56789 prints rounded as 1.234,57.
    dm.grUnidIndex = 1;
    ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                           QDate(2019, 1, 1), QDate(2019, 3, 31)));
    const QString texto = testsupport::TextoDoPdf(dm);
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 1000"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,57"))) << texto.toStdString();
    // With signatures stored only for entity 2, neither visible name appears.
    EXPECT_FALSE(texto.contains(QStringLiteral("MARIA DA CONCEIÇÃO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("JOSÉ CONTADOR")));
}
