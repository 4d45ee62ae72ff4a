// Before-print handlers: hiding bands and regions, changing fonts and captions at print time.
#include "platform/report/field_item.h"
#include "platform/report/label_item.h"
#include "platform/report/line_item.h"
#include "platform/report/list_pipeline.h"
#include "platform/report/rect_item.h"
#include "platform/report/region_item.h"
#include "platform/report/report.h"
#include "platform/report/report_runner.h"

#include <gtest/gtest.h>

namespace {

using rpt::FieldItem;
using rpt::LabelItem;

// The font of the first text run with that text on the first page.
std::optional<QFont> fontOf(const rpt::Document &document, const QString &text) {
    // Walks page 0 in draw order and returns the font of the first TextRun whose text matches
    // exactly, so a later run with the same text is never seen. The result is nullopt when nothing
    // matches, and the tests dereference it without checking, so a missing text fails by crashing
    // rather than by a clean assertion.
    for (const rpt::DrawOp &op : document.page(0)) {
        const auto *run = std::get_if<rpt::TextRun>(&op);
        if (run && run->text == text)
            return run->font;
    }
    return std::nullopt;
}

// Four rows whose titles differ in leading blanks. Their values include a negative one, and their
// SUB keys run S1, S1, blank, blank. The detail band is 5 mm tall and holds the title at x 0 and
// the value at x 120.
class TitledRows : public ::testing::Test {
protected:
    void SetUp() override {
        pipeline.setRows({
            {{"TITULO", "A) RECEITAS"}, {"VALOR", 10.0}, {"SUB", "S1"}},
            {{"TITULO", "           1112 - IPTU"}, {"VALOR", 4.0}, {"SUB", "S1"}},
            {{"TITULO", "    TOTAL"}, {"VALOR", 14.0}, {"SUB", " "}},
            {{"TITULO", "           1113 - ISS"}, {"VALOR", -1.0}, {"SUB", " "}},
        });
        // The report keeps only a pointer to the pipeline. Declaring pipeline before report makes
        // it outlive the report when the fixture is destroyed.
        report.setPipeline(&pipeline);
        report.detail().setHeight(5);
        titulo = &report.detail().add<FieldItem>(QStringLiteral("titulo"), QRectF(0, 0, 100, 5),
                                                 QStringLiteral("TITULO"));
        // The format prints 10.0 as "10,00" and -1.0 as "-1,00", as the expectations below show.
        valor = &report.detail().add<FieldItem>(QStringLiteral("valor"), QRectF(120, 0, 30, 5),
                                                QStringLiteral("VALOR"),
                                                QStringLiteral("#,0.00;-#,0.00"));
    }

    rpt::ListPipeline pipeline;
    rpt::Report report;
    FieldItem *titulo = nullptr;
    FieldItem *valor = nullptr;
};

TEST_F(TitledRows, HandlerSetsBoldRowByRow) {
    // Titles whose first ten characters are not all blank print bold, the others regular.
    report.detail().setBeforePrint([this](rpt::Band &band) {
        // Worked cases: "A) RECEITAS" keeps "A) RECEITA" and prints bold. "           1112 - IPTU"
        // has ten blanks, trims to empty and prints regular. "    TOTAL" is only nine characters,
        // trims to "TOTAL" and prints bold.
        const bool bold =
            !pipeline.value(QStringLiteral("TITULO")).toString().left(10).trimmed().isEmpty();
        // The title field is reached by name through the band and the value field through the
        // stored pointer, so both lookups are exercised. Each row must reset bold explicitly,
        // because the items carry their state from one row to the next.
        band.item<FieldItem>(QStringLiteral("titulo"))->setBold(bold);
        valor->setBold(bold);
    });
    const rpt::Document document = rpt::ReportRunner(report).run();
    EXPECT_TRUE(fontOf(document, QStringLiteral("A) RECEITAS"))->bold());
    EXPECT_TRUE(fontOf(document, QStringLiteral("10,00"))->bold());
    EXPECT_FALSE(fontOf(document, QStringLiteral("           1112 - IPTU"))->bold());
    EXPECT_FALSE(fontOf(document, QStringLiteral("4,00"))->bold());
    EXPECT_TRUE(fontOf(document, QStringLiteral("    TOTAL"))->bold());
    EXPECT_FALSE(fontOf(document, QStringLiteral("-1,00"))->bold());
}

TEST_F(TitledRows, HandlerHidesAndShowsTheBand) {
    report.detail().setBeforePrint([this](rpt::Band &band) {
        // Only the ISS row, with -1.0, is hidden. A value of 0 would still print because the test
        // is >= 0.
        band.setVisible(pipeline.value(QStringLiteral("VALOR")).toDouble() >= 0);
    });
    const QStringList lines = rpt::ReportRunner(report).run().pageLines(0);
    EXPECT_EQ(lines, QStringList({QStringLiteral("A) RECEITAS | 10,00"),
                                  QStringLiteral("           1112 - IPTU | 4,00"),
                                  QStringLiteral("    TOTAL | 14,00")}));
}

TEST_F(TitledRows, GroupHeaderHiddenWhenItsKeyIsBlankAndCaptionSetPerGroup) {
    // SUB splits the rows into two groups, S1 and " ". The second group's header trims to empty
    // and is hidden, although its caption is still set.
    rpt::Group &group = report.addGroup(QStringLiteral("Sub"), QStringLiteral("SUB"));
    group.header().setHeight(5);
    auto &caption = group.header().add<LabelItem>(QStringLiteral("legenda"), QRectF(0, 0, 60, 5));
    group.header().setBeforePrint([this, &caption](rpt::Band &band) {
        const QString sub = pipeline.value(QStringLiteral("SUB")).toString().trimmed();
        band.setVisible(!sub.isEmpty());
        caption.setCaption(QStringLiteral("Subgrupo ") + sub);
    });
    const QStringList lines = rpt::ReportRunner(report).run().pageLines(0);
    // Expected lines: the header "Subgrupo S1", RECEITAS, IPTU, TOTAL and ISS. The second header
    // takes no line, so TOTAL lands at index 3.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(0), QStringLiteral("Subgrupo S1"));
    EXPECT_EQ(lines.at(3), QStringLiteral("    TOTAL | 14,00"));
}

TEST_F(TitledRows, ReportHandlerRunsOnceBeforeAnyBand) {
    int runs = 0;
    auto &unidade = report.title().add<LabelItem>(QStringLiteral("unidade"), QRectF(0, 0, 30, 5));
    report.title().setHeight(5);
    // The report-level handler receives the report and finds the title label by name. The label's
    // caption changes before the title band is laid out.
    report.setBeforePrint([&](rpt::Report &r) {
        ++runs;
        r.item<LabelItem>(QStringLiteral("unidade"))->setCaption(QStringLiteral("R$ 1000"));
    });
    const rpt::Document document = rpt::ReportRunner(report).run();
    EXPECT_EQ(runs, 1);
    // The run mutates the report itself, so the caption set by the handler is still on the item
    // after the run.
    EXPECT_EQ(unidade.caption(), QStringLiteral("R$ 1000"));
    EXPECT_EQ(document.pageLines(0).first(), QStringLiteral("R$ 1000"));
}

TEST_F(TitledRows, AlternateRowsShadedByFlippingTheBar) {
    auto &bar = report.detail().add<rpt::RectItem>(QStringLiteral("barra"), QRectF(0, 0, 284, 5),
                                                   QColor(233, 233, 233));
    // The bar is hidden before the run and flipped before each row. Rows 1 and 3 therefore show
    // it, and rows 2 and 4 do not.
    report.detail().setBeforePrint([&bar](rpt::Band &) { bar.setVisible(!bar.isVisible()); });
    bar.setVisible(false);
    const rpt::Document document = rpt::ReportRunner(report).run();
    QList<double> shadedTops;
    for (const rpt::DrawOp &op : document.page(0)) {
        if (const auto *fill = std::get_if<rpt::FillRun>(&op)) {
            shadedTops.append(fill->rect.top());
            EXPECT_EQ(fill->fill, QColor(233, 233, 233));
        }
    }
    // Rows 1 and 3 of four, at 6.35 and 6.35 + 10 mm.
    ASSERT_EQ(shadedTops.size(), 2);
    // There is no title or page header, so the rows start at the 6.35 mm margin and are 5 mm
    // apart. Row 1 is at 6.35 and row 3 is at 6.35 + 10.
    EXPECT_NEAR(shadedTops.at(0), 6.35, 0.01);
    EXPECT_NEAR(shadedTops.at(1), 16.35, 0.01);
}

TEST(Regions, HiddenRegionHidesAllItsItems) {
    // The fields read from their own one-row pipeline. The report has no pipeline at all.
    rpt::ListPipeline signatures(
        {{{"NOME_ESQUERDA", "Ana"}, {"NOME_CENTRO", "Bruno"}, {"NOME_DIREITA", "Carla"}}});
    rpt::Report report;
    report.summary().setHeight(30);
    const char *sides[] = {"ESQUERDA", "CENTRO", "DIREITA"};
    for (int i = 0; i < 3; ++i) {
        const QString side = QString::fromLatin1(sides[i]);
        auto &region = report.summary().add<rpt::RegionItem>(QStringLiteral("Region") + side,
                                                             QRectF(10 + 90 * i, 5, 64, 20));
        region.add<rpt::LineItem>(QStringLiteral("linha") + side, QRectF(0, 5, 64, 1));
        auto &nome = region.add<FieldItem>(QStringLiteral("nome") + side, QRectF(0, 7, 64, 5),
                                           QStringLiteral("NOME_") + side);
        nome.setPipeline(&signatures);
        nome.setAlignment(Qt::AlignHCenter);
    }
    // This positions the signatures on its only row before the run, so the fields have a current
    // row to read.
    signatures.first();
    // Hiding the region hides both its rule and its name. That leaves two lines and the texts of
    // the outer regions only.
    report.item(QStringLiteral("RegionCENTRO"))->setVisible(false);
    const rpt::Document document = rpt::ReportRunner(report).run();
    EXPECT_EQ(document.pageLines(0), QStringList({QStringLiteral("Ana | Carla")}));
    int lines = 0;
    for (const rpt::DrawOp &op : document.page(0))
        lines += std::holds_alternative<rpt::LineRun>(op);
    EXPECT_EQ(lines, 2);
}

} // namespace
