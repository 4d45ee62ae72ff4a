// Output: a PDF read back with poppler's tools, and page pictures for the preview.
#include "platform/report/document_renderer.h"
#include "platform/report/field_item.h"
#include "platform/report/label_item.h"
#include "platform/report/line_item.h"
#include "platform/report/list_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_runner.h"
#include "platform/report/sum_item.h"
#include "platform/report/system_variable_item.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using rpt::FieldItem;
using rpt::LabelItem;

// Runs the program, waits up to 60 seconds and returns its standard output read as UTF-8. It
// returns an empty string when the process does not finish in time or exits with a non-zero code,
// which the callers catch with their emptiness checks.
QString runTool(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Three parts, each on a page of its own, with the statement's formats.
class StatementLikeReport : public ::testing::Test {
protected:
    // The four rows fall into three QUADRO values, and the group on QUADRO starts a new page for
    // each one, so every run gives the three pages the tests expect.
    void SetUp() override {
        // Part 2 holds only null VALOR and PER, which the blank-print check uses. Part 3's -0.125
        // checks rounding: the detail line prints it as "-0,13".
        pipeline.setRows({
            {{"QUADRO", 1}, {"TITULO", "Receita positiva"}, {"VALOR", 1234.56}, {"PER", 25}},
            {{"QUADRO", 1}, {"TITULO", "Receita negativa"}, {"VALOR", -1234.56}, {"PER", 12.5}},
            {{"QUADRO", 2}, {"TITULO", "Sem valor"}, {"VALOR", QVariant()}, {"PER", QVariant()}},
            {{"QUADRO", 3}, {"TITULO", "Dedução"}, {"VALOR", -0.125}, {"PER", 100.0}},
        });
        report.setPipeline(&pipeline);
        report.setDocumentTitle(QStringLiteral("Receitas de Impostos"));
        report.setCreator(QStringLiteral("norv-ensino"));
        report.pageHeader().setHeight(12);
        auto &title = report.pageHeader().add<LabelItem>(
            QStringLiteral("titulo"), QRectF(0, 0, 284, 6), QStringLiteral("Receitas de Impostos"));
        title.setFont(QStringLiteral("Draft 10cpi"), 11);
        title.setBold(true);
        title.setAlignment(Qt::AlignHCenter);
        report.pageHeader().add<LabelItem>(QStringLiteral("exercicio"), QRectF(0, 6, 100, 5),
                                           QStringLiteral("Ensino Exercício: 2018"));

        rpt::Group &group = report.addGroup(QStringLiteral("Quadro"), QStringLiteral("QUADRO"));
        group.setStartsNewPage(true);
        group.header().setHeight(6);
        group.header().add<LabelItem>(QStringLiteral("discriminacao"), QRectF(0, 0, 100, 5),
                                      QStringLiteral("Discriminação"));
        // The negative section of this format has no minus, so header sums print without a sign.
        // Part 1 gives 1234.56 + (-1234.56) = 0, printed "0,00". Part 3 gives -0.125, printed
        // "0,13".
        auto &sum = group.header().add<rpt::SumItem>(QStringLiteral("soma"), QRectF(150, 0, 40, 5),
                                                     QStringLiteral("VALOR"),
                                                     QStringLiteral("#,0.00;#,0.00"));
        sum.setAlignment(Qt::AlignRight);

        report.detail().setHeight(6);
        report.detail().add<FieldItem>(QStringLiteral("d"), QRectF(0, 0, 100, 5),
                                       QStringLiteral("TITULO"));
        // The negative section here keeps the minus: -1234.56 prints as "-1.234,56", with a comma
        // for decimals and a dot between thousands.
        auto &valor = report.detail().add<FieldItem>(QStringLiteral("v"), QRectF(150, 0, 40, 5),
                                                     QStringLiteral("VALOR"),
                                                     QStringLiteral("#,0.00;-#,0.00"));
        valor.setAlignment(Qt::AlignRight);
        // The expected texts show 25 printing as "25,00 %" and 100.0 as "100,00 %", so the value
        // is printed as it stands and not multiplied by 100.
        auto &per = report.detail().add<FieldItem>(QStringLiteral("p"), QRectF(200, 0, 30, 5),
                                                   QStringLiteral("PER"), QStringLiteral("0.00 %"));
        per.setAlignment(Qt::AlignRight);

        report.pageFooter().setHeight(8);
        report.pageFooter().add<rpt::LineItem>(QStringLiteral("regua"), QRectF(0, 0, 284, 1));
        // The PDF test expects "Página n de 3" on each page, and this footer item is the one meant
        // to supply it.
        auto &pages = report.pageFooter().add<rpt::SystemVariableItem>(QStringLiteral("paginas"),
                                                                       QRectF(204, 2, 80, 5));
        pages.setAlignment(Qt::AlignRight);
    }

    // Each call runs the report afresh and writes it into the temporary directory. writePdf throws
    // ReportError when the file cannot be written, as the unwritable-path test shows.
    QString writePdf() {
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
        rpt::DocumentRenderer::writePdf(rpt::ReportRunner(report).run(), path);
        return path;
    }

    QTemporaryDir dir;
    // The report keeps a pointer to this pipeline, and members are destroyed in reverse order, so
    // the pipeline outlives the report.
    rpt::ListPipeline pipeline;
    rpt::Report report;
};

// The "-layout" option keeps columns on their lines, and "-" sends the text to standard output.
// pdftotext ends each page with a form feed, which the split below relies on.
TEST_F(StatementLikeReport, PdfHoldsTheTextsAndAmountsAsPrinted) {
    ASSERT_TRUE(dir.isValid());
    const QString text = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), writePdf(), QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty());
    for (const char *expected :
         {"Página 1 de 3", "Página 2 de 3", "Página 3 de 3", "1.234,56", "-1.234,56", "25,00 %",
          "12,50 %", "-0,13", "100,00 %", "Ensino Exercício: 2018", "Discriminação", "Dedução"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The part headers carry the part's sum without a sign: 1.234,56 − 1.234,56; NULL only;
    // −0,125.
    const QStringList pages = text.split(u'\f');
    // Each page ends with a form feed, so the split leaves an empty piece after the last page;
    // that is why this checks at least 3 pieces rather than exactly 3.
    ASSERT_GE(pages.size(), 3);
    const char *headerSums[] = {"0,00", "0,00", "0,13"};
    for (int page = 0; page < 3; ++page) {
        const QStringList lines = pages.at(page).split(u'\n');
        const auto header = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
            return line.contains(QStringLiteral("Discriminação"));
        });
        ASSERT_NE(header, lines.end()) << page;
        // simplified() folds the layout's run of spaces into one, so the header line compares as
        // "Discriminação 0,00".
        EXPECT_EQ(header->simplified(),
                  QStringLiteral("Discriminação ") + QString::fromUtf8(headerSums[page]));
    }
    // The NULL amount and percentage print blank.
    for (const QString &line : pages.at(1).split(u'\n')) {
        // The null amount and percentage print nothing, so once trimmed the line holds only the
        // title.
        if (line.contains(QStringLiteral("Sem valor"))) {
            EXPECT_EQ(line.trimmed(), QStringLiteral("Sem valor"));
        }
    }
}

// pdfinfo reports the metadata that setDocumentTitle and setCreator put in, plus the page count
// and page size.
TEST_F(StatementLikeReport, PdfCarriesItsTitleCreatorAndEmbeddedFonts) {
    ASSERT_TRUE(dir.isValid());
    const QString path = writePdf();
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QStringLiteral("Receitas de Impostos"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("norv-ensino"))) << info.toStdString();
    // The newline right after the number makes "Pages: 3" match exactly, so a count such as 30
    // fails.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << info.toStdString();
    // A4 landscape: 841.89 x 595.28 pt.
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString();

    // The first two lines of pdffonts output are the column titles and a row of dashes; mid(2)
    // drops them, leaving one line per font.
    const QStringList fonts =
        runTool(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &font : fonts) {
        const QStringList columns = font.simplified().split(u' ');
        // name type encoding emb sub uni object ID: every font embedded.
        EXPECT_TRUE(font.contains(QStringLiteral(" yes "))) << font.toStdString();
        EXPECT_FALSE(columns.isEmpty());
    }
}

// Writing under a directory that does not exist must throw ReportError naming the path. If nothing
// is thrown, FAIL ends the test, and any other exception type escapes and fails it too.
TEST_F(StatementLikeReport, UnwritablePathIsAReadableError) {
    const rpt::Document document = rpt::ReportRunner(report).run();
    try {
        rpt::DocumentRenderer::writePdf(document, QStringLiteral("/nonexistent-dir/x.pdf"));
        FAIL() << "no error";
    } catch (const rpt::ReportError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("/nonexistent-dir/x.pdf")));
    }
}

TEST_F(StatementLikeReport, PagesRenderAsImagesAndPictures) {
    const rpt::Document document = rpt::ReportRunner(report).run();
    const QImage image = rpt::DocumentRenderer::pageImage(document, 0, 100);
    // 297 × 210 mm at 100 dpi.
    EXPECT_EQ(image.size(), QSize(1169, 827));
    // Every second pixel in both directions is sampled, and a pixel counts as dark when its gray
    // level is below 128. More than 100 dark samples shows something was drawn.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    EXPECT_GT(dark, 100);

    const QPicture picture = rpt::DocumentRenderer::pagePicture(document, 1);
    EXPECT_GT(picture.size(), 0u);
    // The picture's width in its own dots is 297 mm times dots per mm, rounded. For example, at 96
    // dpi: 297 × 96 / 25.4 = 1122.5, which rounds to 1123.
    const double dotsPerMm = picture.logicalDpiX() / 25.4;
    EXPECT_EQ(picture.boundingRect().width(), qRound(297 * dotsPerMm));
}

} // namespace
