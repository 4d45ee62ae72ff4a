// The page frame: page header and footer on every page, the title on the first, the summary
// after the last row, "Página n de m" everywhere.
#include "platform/report/field_item.h"
#include "platform/report/label_item.h"
#include "platform/report/list_pipeline.h"
#include "platform/report/region_item.h"
#include "platform/report/report.h"
#include "platform/report/report_runner.h"
#include "platform/report/system_variable_item.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using rpt::LabelItem;

// A4 landscape, 6.35 mm margins: 197.3 mm of body; header and footer take 10 mm each, which
// leaves 177.3 mm, 17 detail lines of 10 mm (16 on the first page, under the title).
class FramedReport : public ::testing::Test {
protected:
    void SetUp() override {
        QList<QVariantHash> rows;
        for (int i = 1; i <= 40; ++i)
            rows.append({{"LINHA", QStringLiteral("linha %1").arg(i, 2, 10, QChar(u'0'))}});
        pipeline.setRows(rows);
        report.setPipeline(&pipeline);
        report.pageHeader().setHeight(10);
        report.pageHeader().add<LabelItem>(QStringLiteral("cabecalho"), QRectF(0, 0, 80, 5),
                                           QStringLiteral("Cabeçalho"));
        report.title().setHeight(10);
        report.title().add<LabelItem>(QStringLiteral("titulo"), QRectF(0, 0, 80, 5),
                                      QStringLiteral("Receitas de Impostos"));
        report.detail().setHeight(10);
        report.detail().add<rpt::FieldItem>(QStringLiteral("linha"), QRectF(0, 0, 80, 5),
                                            QStringLiteral("LINHA"));
        report.summary().setHeight(10);
        report.summary().add<LabelItem>(QStringLiteral("fim"), QRectF(0, 0, 80, 5),
                                        QStringLiteral("Assinaturas"));
        report.pageFooter().setHeight(10);
        auto &pages = report.pageFooter().add<rpt::SystemVariableItem>(QStringLiteral("paginas"),
                                                                       QRectF(200, 2, 84, 5));
        pages.setAlignment(Qt::AlignRight);
    }

    rpt::ListPipeline pipeline;
    rpt::Report report;
};

TEST_F(FramedReport, EveryPageKnowsItsNumberAndTheCount) {
    const rpt::Document document = rpt::ReportRunner(report).run();
    ASSERT_EQ(document.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const QStringList lines = document.pageLines(page);
        EXPECT_EQ(lines.first(), QStringLiteral("Cabeçalho")) << page;
        EXPECT_EQ(lines.last(), QStringLiteral("Página %1 de 3").arg(page + 1)) << page;
    }
}

TEST_F(FramedReport, TitleOnTheFirstPageAndSummaryAfterTheLastRow) {
    const rpt::Document document = rpt::ReportRunner(report).run();
    ASSERT_EQ(document.pageCount(), 3);
    const QStringList first = document.pageLines(0);
    EXPECT_EQ(first.at(1), QStringLiteral("Receitas de Impostos"));
    EXPECT_EQ(first.at(2), QStringLiteral("linha 01"));
    EXPECT_EQ(first.at(first.size() - 2), QStringLiteral("linha 16"));
    const QStringList second = document.pageLines(1);
    EXPECT_FALSE(second.contains(QStringLiteral("Receitas de Impostos")));
    EXPECT_EQ(second.at(1), QStringLiteral("linha 17"));
    EXPECT_EQ(second.at(second.size() - 2), QStringLiteral("linha 33"));
    const QStringList third = document.pageLines(2);
    EXPECT_EQ(third.at(third.size() - 3), QStringLiteral("linha 40"));
    EXPECT_EQ(third.at(third.size() - 2), QStringLiteral("Assinaturas"));
}

TEST_F(FramedReport, FooterStandsAtTheBottomMargin) {
    const rpt::Document document = rpt::ReportRunner(report).run();
    for (const rpt::DrawOp &op : document.page(1)) {
        const auto *run = std::get_if<rpt::TextRun>(&op);
        if (run && run->variable == rpt::PageVariable::Page) {
            // 210 - 6.35 - 10 + 2: the item's top inside the footer band.
            EXPECT_NEAR(run->rect.top(), 195.65, 0.01);
            EXPECT_NEAR(run->rect.left(), 6.35 + 200, 0.01);
        }
    }
}

TEST_F(FramedReport, SummaryThatDoesNotFitTakesTheLastLineToANewPage) {
    // 16 + 17 + 17 rows fill three pages; the summary needs a fourth, and never alone.
    QList<QVariantHash> rows;
    for (int i = 1; i <= 50; ++i)
        rows.append({{"LINHA", QStringLiteral("linha %1").arg(i)}});
    pipeline.setRows(rows);
    const rpt::Document document = rpt::ReportRunner(report).run();
    ASSERT_EQ(document.pageCount(), 4);
    EXPECT_EQ(document.pageLines(2).at(document.pageLines(2).size() - 2),
              QStringLiteral("linha 49"));
    EXPECT_EQ(document.pageLines(3),
              QStringList({QStringLiteral("Cabeçalho"), QStringLiteral("linha 50"),
                           QStringLiteral("Assinaturas"), QStringLiteral("Página 4 de 4")}));
}

// A summary as tall as its visible items: hidden signature places take no room, and with
// nothing visible it prints nothing at all, not even a page of its own.
TEST_F(FramedReport, HiddenPlacesOfTheSummaryTakeNoRoom) {
    report.summary().setFitsItems(true);
    report.summary().setHeight(60);
    auto &regiao =
        report.summary().add<rpt::RegionItem>(QStringLiteral("regiao"), QRectF(0, 20, 80, 30));
    regiao.add<LabelItem>(QStringLiteral("nome"), QRectF(0, 10, 80, 5), QStringLiteral("Nome"));
    const struct {
        int linhas;
        bool total;
        bool assinatura;
        int paginas;
        double altura; // of the summary; 0: it does not print
    } casos[] = {
        // 16 + 17 lines on two pages, 7 and the 5 mm total on the third.
        {40, true, false, 3, 5},
        {40, false, false, 3, 0},
        // Three full pages: the total and the signature place (50 mm) take a fourth.
        {50, true, true, 4, 50},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linhas);
        QList<QVariantHash> rows;
        for (int i = 1; i <= c.linhas; ++i)
            rows.append({{"LINHA", QStringLiteral("linha %1").arg(i)}});
        pipeline.setRows(rows);
        report.summary().findItem(QStringLiteral("fim"))->setVisible(c.total);
        regiao.setVisible(c.assinatura);
        const rpt::Document document = rpt::ReportRunner(report).run();
        ASSERT_EQ(document.pageCount(), c.paginas);
        const QList<rpt::PageEntry> last = document.entries(c.paginas - 1);
        const auto summary = std::find_if(last.cbegin(), last.cend(), [](const rpt::PageEntry &e) {
            return e.band == QStringLiteral("Summary");
        });
        if (c.altura == 0) {
            EXPECT_EQ(summary, last.cend());
            continue;
        }
        ASSERT_NE(summary, last.cend());
        EXPECT_NEAR(summary->height, c.altura, 0.01);
    }
}

TEST(PageTemplate, PageNumberAloneAndOwnWording) {
    rpt::Report report;
    report.pageHeader().setHeight(5);
    report.pageHeader().add<rpt::SystemVariableItem>(QStringLiteral("n"), QRectF(0, 0, 20, 5),
                                                     rpt::SystemVariableItem::Kind::PageNumber);
    report.pageHeader()
        .add<rpt::SystemVariableItem>(QStringLiteral("nm"), QRectF(50, 0, 40, 5))
        .setPageTemplate(QStringLiteral("Folha %1/%2"));
    report.pageHeader().add<rpt::SystemVariableItem>(QStringLiteral("data"), QRectF(100, 0, 40, 5),
                                                     rpt::SystemVariableItem::Kind::PrintDate);
    report.setPrintTime(QDateTime(QDate(2018, 4, 2), QTime(10, 30)));
    EXPECT_EQ(rpt::ReportRunner(report).run().pageLines(0),
              QStringList({QStringLiteral("1 | Folha 1/1 | 02/04/2018")}));
}

} // namespace
