// How items take their place: wrapping and growing texts, pictures, rules, fonts.
#include "platform/report/image_item.h"
#include "platform/report/label_item.h"
#include "platform/report/line_item.h"
#include "platform/report/report.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_runner.h"
#include "platform/report/text_metrics.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

using rpt::LabelItem;

// Collects the draw ops of one run type from a page in draw order, so indices follow the order in
// which items were laid out.
template <class Run> QList<Run> runsOf(const rpt::Document &document, int page = 0) {
    QList<Run> runs;
    for (const rpt::DrawOp &op : document.page(page)) {
        if (const auto *run = std::get_if<Run>(&op))
            runs.append(*run);
    }
    return runs;
}

// Far wider than the 30 or 40 mm labels below, so it wraps into several lines or is cut.
const QString longText = QStringLiteral(
    "Despesas Orçamentárias com Recursos Próprios, Vinculados, FUNDEF e FUNDEB do Exercício e "
    "de Exercícios Anteriores");

TEST(TextLayout, WrappedAutoSizedTextGrowsItsBandAndPushesItemsBelow) {
    rpt::Report report;
    report.title().setHeight(10);
    auto &text =
        report.title().add<LabelItem>(QStringLiteral("texto"), QRectF(0, 0, 40, 5), longText);
    text.setWordWrap(true);
    text.setAutoSize(true);
    report.title().add<LabelItem>(QStringLiteral("abaixo"), QRectF(0, 5, 40, 5),
                                  QStringLiteral("abaixo"));
    report.summary().setHeight(5);
    report.summary().add<LabelItem>(QStringLiteral("fim"), QRectF(0, 0, 40, 5),
                                    QStringLiteral("fim"));

    const rpt::Document document = rpt::ReportRunner(report).run();
    const QList<rpt::TextRun> runs = runsOf<rpt::TextRun>(document);
    const double lineHeight = rpt::TextMetrics::lineHeightMm(text.style().font());
    // "abaixo" and "fim" are drawn after the wrapped text. Every run except the last two is
    // therefore one line of it.
    const qsizetype wrapped = runs.size() - 2;
    ASSERT_GE(wrapped, 3);
    QStringList pieces;
    for (qsizetype i = 0; i < wrapped; ++i) {
        pieces.append(runs.at(i).text);
        EXPECT_LE(rpt::TextMetrics::widthMm(runs.at(i).text, runs.at(i).font), 40.01);
    }
    // Rejoining with single spaces gives back the text, which shows the breaks fall at spaces and
    // each break consumes exactly one.
    EXPECT_EQ(pieces.join(u' '), longText);
    // The text grew by (lines × line height − 5) mm; what was under it moved by as much.
    const double growth = wrapped * lineHeight - 5;
    // Example: with four lines of height h, the growth is 4h − 5. "abaixo" moves to 6.35 + 5 +
    // growth. "fim" follows the title band, which grew from 10 mm by the same amount.
    EXPECT_NEAR(runs.at(wrapped).rect.top(), 6.35 + 5 + growth, 0.01);
    EXPECT_NEAR(runs.at(wrapped + 1).rect.top(), 6.35 + 10 + growth, 0.01);
}

TEST(TextLayout, TextWithoutAutoSizeKeepsItsHeight) {
    rpt::Report report;
    report.title().setHeight(10);
    auto &text =
        report.title().add<LabelItem>(QStringLiteral("texto"), QRectF(0, 0, 40, 5), longText);
    text.setWordWrap(true);
    const QList<rpt::TextRun> runs = runsOf<rpt::TextRun>(rpt::ReportRunner(report).run());
    ASSERT_EQ(runs.size(), 1); // one 8 pt line fits in 5 mm
    EXPECT_TRUE(longText.startsWith(runs.first().text));
}

TEST(TextLayout, AutoSizeWithoutWrapWidensFromTheAlignedEdge) {
    rpt::Report report;
    report.title().setHeight(5);
    auto &text =
        report.title().add<LabelItem>(QStringLiteral("texto"), QRectF(100, 0, 10, 5),
                                      QStringLiteral("Período: 01/01/2018  até  31/03/2018"));
    text.setAutoSize(true);
    text.setAlignment(Qt::AlignRight);
    const rpt::TextRun run = runsOf<rpt::TextRun>(rpt::ReportRunner(report).run()).first();
    // The right edge stays at 100 + 10 mm and the text widens leftwards to its own measured width.
    EXPECT_NEAR(run.rect.right(), 6.35 + 110, 0.01);
    EXPECT_NEAR(run.rect.width(), rpt::TextMetrics::widthMm(run.text, run.font), 0.01);
}

// The layout says which texts print cut at their item's edges: too wide for it, or a line
// more than it holds; a text that wraps and grows is whole. The painter cuts those only.
TEST(TextLayout, CutTextsAreKnownToTheDocument) {
    // "larga" is cut for width. "cabe" fits. "linhas" wraps but holds only one line in 5 mm, so
    // its first line is cut. "cresce" grows and prints whole.
    rpt::Report report;
    report.title().setHeight(15);
    report.title().add<LabelItem>(QStringLiteral("larga"), QRectF(0, 0, 30, 5), longText);
    report.title().add<LabelItem>(QStringLiteral("cabe"), QRectF(0, 5, 30, 5),
                                  QStringLiteral("Curto"));
    auto &linhas =
        report.title().add<LabelItem>(QStringLiteral("linhas"), QRectF(40, 0, 40, 5), longText);
    linhas.setWordWrap(true);
    auto &cresce =
        report.title().add<LabelItem>(QStringLiteral("cresce"), QRectF(100, 0, 40, 5), longText);
    cresce.setWordWrap(true);
    cresce.setAutoSize(true);
    const rpt::Document document = rpt::ReportRunner(report).run();
    QStringList inteiros;
    for (const rpt::TextRun &run : runsOf<rpt::TextRun>(document)) {
        if (!run.cut)
            inteiros.append(run.text);
    }
    const QStringList cortados = document.cutTexts(0);
    ASSERT_EQ(cortados.size(), 2);
    EXPECT_EQ(cortados.first(), longText);             // too wide
    EXPECT_TRUE(longText.startsWith(cortados.last())); // the first of several lines
    EXPECT_TRUE(inteiros.contains(QStringLiteral("Curto")));
    // All runs except larga, cabe and linhas belong to "cresce". Its runs plus "Curto" are the
    // whole texts.
    EXPECT_EQ(inteiros.size(), 1 + (runsOf<rpt::TextRun>(document).size() - 3));
}

TEST(Pictures, ImageIsCentredKeepingItsAspectRatio) {
    rpt::Report report;
    report.title().setHeight(20);
    // A 2:1 image in a 20 mm square scales to 20 × 10 mm and is centred with 5 mm above and below.
    // The empty item "vazio" emits no run.
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    report.title().add<rpt::ImageItem>(QStringLiteral("logo"), QRectF(0, 0, 20, 20), logo);
    report.title().add<rpt::ImageItem>(QStringLiteral("vazio"), QRectF(30, 0, 20, 20));
    const QList<rpt::ImageRun> images = runsOf<rpt::ImageRun>(rpt::ReportRunner(report).run());
    ASSERT_EQ(images.size(), 1);
    EXPECT_NEAR(images.first().rect.left(), 6.35, 0.01);
    EXPECT_NEAR(images.first().rect.top(), 6.35 + 5, 0.01);
    EXPECT_NEAR(images.first().rect.width(), 20, 0.01);
    EXPECT_NEAR(images.first().rect.height(), 10, 0.01);
}

TEST(Rules, LineLiesInsideTheEdgeOfItsRectangle) {
    rpt::Report report;
    report.title().setHeight(10);
    report.title().add<rpt::LineItem>(QStringLiteral("fina"), QRectF(0, 2, 100, 1));
    report.title().add<rpt::LineItem>(QStringLiteral("grossa"), QRectF(0, 4, 100, 2), 0.8,
                                      rpt::LineItem::Edge::Bottom);
    const QList<rpt::LineRun> lines = runsOf<rpt::LineRun>(rpt::ReportRunner(report).run());
    ASSERT_EQ(lines.size(), 2);
    // A rule sits inside its rectangle by half its width. The default 0.2 mm rule at the top edge
    // lies at 2 + 0.1. The 0.8 mm rule at the bottom edge lies at (4 + 2) − 0.4.
    EXPECT_NEAR(lines.at(0).line.y1(), 6.35 + 2 + 0.1, 0.001);
    EXPECT_NEAR(lines.at(0).width, 0.2, 0.001);
    EXPECT_NEAR(lines.at(1).line.y1(), 6.35 + 6 - 0.4, 0.001);
    EXPECT_NEAR(lines.at(1).line.x2() - lines.at(1).line.x1(), 100, 0.001);
}

TEST(Fonts, PrinterFontsPrintInANarrowSans) {
    const QString narrow = rpt::ReportFonts::narrowFamily();
    // Either family is accepted, depending on which fonts are installed. Printer font names and an
    // empty name all map to it.
    EXPECT_TRUE(narrow == QStringLiteral("Liberation Sans Narrow") ||
                narrow == QStringLiteral("DejaVu Sans Condensed"))
        << narrow.toStdString();
    EXPECT_EQ(rpt::ReportFonts::family(QStringLiteral("Roman 20cpi")), narrow);
    EXPECT_EQ(rpt::ReportFonts::family(QStringLiteral("Draft 10cpi")), narrow);
    EXPECT_EQ(rpt::ReportFonts::family(QString()), narrow);
    const QFont bold = rpt::ReportFonts::font(QStringLiteral("Draft 10cpi"), 12, true, false);
    // QFontInfo reports the family actually resolved, which confirms that the narrow family is
    // installed and not substituted.
    EXPECT_EQ(QFontInfo(bold).family(), narrow);
    EXPECT_TRUE(bold.bold());
    EXPECT_DOUBLE_EQ(bold.pointSizeF(), 12);
}

} // namespace
