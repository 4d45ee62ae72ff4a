// Statement 8's report as the preview and the saved PDF show it.
#include "statements/quadro8/dm_quadro8.h"
#include "tests/host/test_assinatura_ambiente.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/texto_pdf.h"

#include <QLineF>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::AmbienteQuadro;

TEST(Quadro8Pdf, PortraitPageWithTheFourRows) {
    AmbienteQuadro a;
    // 1,234,567.89 collected; 308,641.97 transferred: 24.99999... % -> 25,00 %.
    a.insere({.balco = QStringLiteral("621200000"),
              .codre = QStringLiteral("11120111"),
              .data = QDate(2019, 3, 1),
              .credito = 1234567.89});
    a.insere({.balco = QStringLiteral("111110200"),
              .data = QDate(2019, 3, 1),
              .debito = 308641.97,
              .vingrupo = QStringLiteral("201"),
              .ie = 10});
    TdmQuadro8 dm;
    dm.ppLabelVersao->setCaption(dm.ppLabelVersao->caption() +
                                 QStringLiteral(" - Planilha - Versão 2018)"));
    ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                           QDate(2019, 1, 1), QDate(2019, 3, 31)));

    const QString texto = testsupport::TextoDoPdf(dm);
    const auto linha = [&](const QString &padrao) {
        return QRegularExpression(QStringLiteral("(?m)^\\s*") + padrao + QStringLiteral("\\s*$"));
    };
    for (const QRegularExpression &re : {
             linha(QStringLiteral("Valor da Receita Arrecadada\\s+1\\.234\\.567,89")),
             linha(QStringLiteral("VALOR DOS REPASSES\\s+308\\.641,97")),
             linha(QStringLiteral("PERCENTUAL DE REPASSE\\s+25,00 %")),
             linha(QStringLiteral("REPASSE ATENDEU O INDICE DE 25%")),
             linha(QStringLiteral("Cálculo Estimado do Repasse Decendial no Trimestre\\s+R\\$ 1")),
             QRegularExpression(QStringLiteral("Anexo VIII")),
             QRegularExpression(QStringLiteral("Período: 01/01/2019\\s+até\\s+31/03/2019")),
             // the footer: the statement's text, under it the version suffix alone
             QRegularExpression(QStringLiteral(
                 "Cálculo Estimado do Repasse Decendial no Trimestre\\s+Página 1 de 1\\s*\\n"
                 "\\s*- Planilha - Versão 2018\\)")),
         })
        EXPECT_TRUE(re.match(texto).hasMatch()) << re.pattern().toStdString() << "\n"
                                                << texto.toStdString();
    // The percentage prints before the verdict.
    EXPECT_LT(texto.indexOf(QStringLiteral("PERCENTUAL DE REPASSE")),
              texto.indexOf(QStringLiteral("REPASSE ATENDEU")));
}

TEST(Quadro8Pdf, SignatureRulesOfThePortraitPageStandApart) {
    AmbienteQuadro a;
    // The three signatures of the client record's entity (1).
    a.banco().execute(
        QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"),
        {QStringLiteral("ASSINATURA_RELATORIO.XML"),
         QByteArray(cabecalhoAssinatura +
                    "<ROW COD_EMPRESA=\"1\" FAZ_ESQUERDA=\"TRUE\" NOME_ESQUERDA=\"ANA\" "
                    "FAZ_CENTRO=\"TRUE\" NOME_CENTRO=\"BETO\" FAZ_DIREITA=\"TRUE\" "
                    "NOME_DIREITA=\"CAIO\"/></ROWDATA></DATAPACKET>")});
    TdmQuadro8 dm;
    // Three blocks of 64 mm would overlap on a portrait page, and a wrapped name or role would
    // run into the next one: they are narrowed to stand side by side.
    for (const rpt::RegionItem *regiao : {dm.RegionESQ, dm.RegionCEN, dm.RegionDIR})
        EXPECT_LT(regiao->rect().width(), 64) << regiao->name().toStdString();
    EXPECT_LE(dm.RegionESQ->rect().right(), dm.RegionCEN->rect().left());
    EXPECT_LE(dm.RegionCEN->rect().right(), dm.RegionDIR->rect().left());
    const rpt::Document documento = dm.documento();
    ASSERT_GT(documento.pageCount(), 0);
    const QStringList textos = documento.pageTexts(documento.pageCount() - 1);
    for (const char *nome : {"ANA", "BETO", "CAIO"})
        EXPECT_TRUE(textos.contains(QString::fromLatin1(nome))) << nome;
    // The signature rules: the short horizontal lines (the rows' rules cross the page).
    QList<QLineF> regras;
    for (const rpt::DrawOp &op : documento.page(documento.pageCount() - 1)) {
        const auto *linha = std::get_if<rpt::LineRun>(&op);
        if (linha && linha->line.dy() == 0 && linha->line.length() < 100)
            regras.append(linha->line);
    }
    ASSERT_EQ(regras.size(), 3);
    std::sort(regras.begin(), regras.end(),
              [](const QLineF &a, const QLineF &b) { return a.x1() < b.x1(); });
    const rpt::RegionItem *blocos[] = {dm.RegionESQ, dm.RegionCEN, dm.RegionDIR};
    for (int i = 0; i < 3; ++i) {
        // Each rule stays centred over its block's name.
        const double margem = dm.Relatorio.pageSetup().margins.left();
        EXPECT_NEAR((regras[i].x1() + regras[i].x2()) / 2, margem + blocos[i]->rect().center().x(),
                    0.01)
            << i;
        if (i > 0) {
            EXPECT_GE(regras[i].x1() - regras[i - 1].x2(), 5.0) << i;
        }
    }
}
