// Sub-reports: child reports with their own pipelines printed side by side in one band.
#include "platform/report/field_item.h"
#include "platform/report/label_item.h"
#include "platform/report/list_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_runner.h"
#include "platform/report/subreport_item.h"
#include "platform/report/sum_item.h"

#include <gtest/gtest.h>

namespace {

using rpt::FieldItem;
using rpt::LabelItem;

// Builds count rows, all in group "RECEITAS", titled prefix plus 1..count with VALOR equal to the
// index. For example, ("A", 3) gives A1, A2 and A3 with values 1, 2 and 3, which sum to 6.
QList<QVariantHash> rowsOf(const QString &prefix, int count) {
    QList<QVariantHash> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QVariantHash{{"GRUPO", "RECEITAS"},
                                 {"TITULO", QString(prefix + QString::number(i))},
                                 {"VALOR", double(i)}});
    return rows;
}

// The main report prints one row of part C; its group header holds part A (3 rows and their
// group's total) on the left and part B (5 rows) on the right, with part C's heading under both.
class SideBySide : public ::testing::Test {
protected:
    // The main report reads the single row of part C. Each child report is reached through its
    // SubReportItem and given its own pipeline.
    void SetUp() override {
        partA.setRows(rowsOf(QStringLiteral("A"), 3));
        partB.setRows(rowsOf(QStringLiteral("B"), 5));
        partC.setRows({{{"QUADRO", 5}, {"TITULO", "linha C"}}});
        report.setPipeline(&partC);
        rpt::Group &group = report.addGroup(QStringLiteral("Quadro"), QStringLiteral("QUADRO"));
        rpt::Band &header = group.header();
        header.setHeight(15);
        // The items belong to the header band; the pointers only let the tests reach the child
        // reports and their handlers.
        left = &header.add<rpt::SubReportItem>(QStringLiteral("subA"), QRectF(0, 0, 130, 10));
        right = &header.add<rpt::SubReportItem>(QStringLiteral("subB"), QRectF(140, 0, 130, 10));
        // The heading sits at 10 mm, right under the 10 mm tall children, so it moves down when
        // either child grows.
        header.add<LabelItem>(QStringLiteral("tituloC"), QRectF(0, 10, 100, 5),
                              QStringLiteral("DESPESAS"));
        report.detail().setHeight(5);
        report.detail().add<FieldItem>(QStringLiteral("c"), QRectF(0, 0, 100, 5),
                                       QStringLiteral("TITULO"));

        rpt::Report &a = left->report();
        a.setPipeline(&partA);
        a.detail().setHeight(5);
        a.detail().add<FieldItem>(QStringLiteral("aTitulo"), QRectF(0, 0, 60, 5),
                                  QStringLiteral("TITULO"));
        a.detail().add<FieldItem>(QStringLiteral("aValor"), QRectF(70, 0, 40, 5),
                                  QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"));
        // Every row of A shares GRUPO "RECEITAS", so this footer prints once, after A3, with the
        // sum 1 + 2 + 3 = 6.
        rpt::Band &total = a.addGroup(QStringLiteral("GrupoA"), QStringLiteral("GRUPO")).footer();
        total.setHeight(5);
        total.add<LabelItem>(QStringLiteral("aTotal"), QRectF(0, 0, 60, 5),
                             QStringLiteral("Total da Receita"));
        total.add<rpt::SumItem>(QStringLiteral("aSoma"), QRectF(70, 0, 40, 5),
                                QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"));

        rpt::Report &b = right->report();
        b.setPipeline(&partB);
        b.detail().setHeight(5);
        b.detail().add<FieldItem>(QStringLiteral("bTitulo"), QRectF(0, 0, 60, 5),
                                  QStringLiteral("TITULO"));
    }

    // The reports hold pointers to these pipelines, and the pipelines are declared before the
    // report so they are destroyed after it.
    rpt::ListPipeline partA;
    rpt::ListPipeline partB;
    rpt::ListPipeline partC;
    rpt::Report report;
    rpt::SubReportItem *left = nullptr;
    rpt::SubReportItem *right = nullptr;
};

// pageLines joins the texts on one line with " | ". A gives four lines (three rows and the total)
// and B gives five, so the fifth line holds only B5.
TEST_F(SideBySide, ChildrenPrintSideBySideAndPushDownWhatLiesBelow) {
    const rpt::Document document = rpt::ReportRunner(report).run();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pageLines(0),
              QStringList({QStringLiteral("A1 | 1,00 | B1"), QStringLiteral("A2 | 2,00 | B2"),
                           QStringLiteral("A3 | 3,00 | B3"),
                           QStringLiteral("Total da Receita | 6,00 | B4"), QStringLiteral("B5"),
                           QStringLiteral("DESPESAS"), QStringLiteral("linha C")}));
}

TEST_F(SideBySide, BandGrowsByTheTallestChild) {
    const rpt::Document document = rpt::ReportRunner(report).run();
    // Part B is 25 mm tall, 15 more than designed: the heading moves from 10 to 25 mm and
    // the band from 15 to 30 mm, where the detail line starts.
    double headingTop = -1;
    double detailTop = -1;
    // Only TextRun operations on page 0 are checked. A later run with the same text would
    // overwrite the earlier top.
    for (const rpt::DrawOp &op : document.page(0)) {
        if (const auto *run = std::get_if<rpt::TextRun>(&op)) {
            if (run->text == QStringLiteral("DESPESAS"))
                headingTop = run->rect.top() - 6.35;
            if (run->text == QStringLiteral("linha C"))
                detailTop = run->rect.top() - 6.35;
        }
    }
    EXPECT_NEAR(headingTop, 25, 0.01);
    EXPECT_NEAR(detailTop, 30, 0.01);
}

// Looking up "aTotal" from the parent finds the label inside child A. The child report's handler
// counts its runs, and the detail handler hides the row whose title is A2.
TEST_F(SideBySide, ChildItemsAreFoundFromTheParentAndHandlersRunInTheChild) {
    int childRuns = 0;
    left->report().setBeforePrint([&childRuns](rpt::Report &) { ++childRuns; });
    left->report().detail().setBeforePrint([this](rpt::Band &band) {
        // partA.value reads the current row of the child's pipeline, so the handler sees the row
        // about to print.
        band.setVisible(partA.value(QStringLiteral("TITULO")) != QStringLiteral("A2"));
    });
    report.item<LabelItem>(QStringLiteral("aTotal"))->setCaption(QStringLiteral("Total"));
    const QStringList lines = rpt::ReportRunner(report).run().pageLines(0);
    EXPECT_EQ(childRuns, 1);
    // A2 is hidden but still counts in the total; A's lines close up under B's.
    EXPECT_EQ(lines.mid(0, 3),
              QStringList({QStringLiteral("A1 | 1,00 | B1"), QStringLiteral("A3 | 3,00 | B2"),
                           QStringLiteral("Total | 6,00 | B3")}));
}

} // namespace
