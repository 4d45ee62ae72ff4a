// Groups: breaks, look-ahead sums on headers, footers, new pages, keep-together, reprinted
// headers.
#include "platform/report/field_item.h"
#include "platform/report/label_item.h"
#include "platform/report/list_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_runner.h"
#include "platform/report/sum_item.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rpt::FieldItem;
using rpt::LabelItem;
using rpt::SumItem;

constexpr const char *money = "#,0.00;-#,0.00";

QStringList strings(std::initializer_list<const char *> texts) {
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

QList<QVariantHash> groupedRows() {
    return {
        {{"GRUPO", "A"}, {"ITEM", "a1"}, {"VALOR", 100.10}},
        {{"GRUPO", "A"}, {"ITEM", "a2"}, {"VALOR", 200.25}},
        {{"GRUPO", "A"}, {"ITEM", "a3"}, {"VALOR", QVariant()}},
        {{"GRUPO", "B"}, {"ITEM", "b1"}, {"VALOR", -50.5}},
        {{"GRUPO", "B"}, {"ITEM", "b2"}, {"VALOR", 1234.56}},
    };
}

// One group on GRUPO whose header shows the group's sum; detail lines; a summary total.
class GroupedReport : public ::testing::Test {
protected:
    void SetUp() override {
        pipeline.setRows(groupedRows());
        report.setPipeline(&pipeline);
        rpt::Group &group = report.addGroup(QStringLiteral("Grupo"), QStringLiteral("GRUPO"));
        group.header().setHeight(6);
        group.header().add<FieldItem>(QStringLiteral("hGrupo"), QRectF(0, 0, 40, 6),
                                      QStringLiteral("GRUPO"));
        group.header().add<SumItem>(QStringLiteral("hSoma"), QRectF(100, 0, 40, 6),
                                    QStringLiteral("VALOR"), QString::fromUtf8(money));
        rpt::Band &detail = report.detail();
        detail.setHeight(6);
        detail.add<FieldItem>(QStringLiteral("dItem"), QRectF(10, 0, 40, 6),
                              QStringLiteral("ITEM"));
        detail.add<FieldItem>(QStringLiteral("dValor"), QRectF(100, 0, 40, 6),
                              QStringLiteral("VALOR"), QString::fromUtf8(money));
        report.summary().setHeight(6);
        report.summary().add<LabelItem>(QStringLiteral("sTotal"), QRectF(0, 0, 40, 6),
                                        QStringLiteral("TOTAL:"));
        report.summary().add<SumItem>(QStringLiteral("sSoma"), QRectF(100, 0, 40, 6),
                                      QStringLiteral("VALOR"), QString::fromUtf8(money));
    }

    rpt::ListPipeline pipeline;
    rpt::Report report{QStringLiteral("Agrupado")};
};

TEST_F(GroupedReport, HeaderShowsTheSumOfItsGroupBeforeItsRows) {
    const rpt::Document document = rpt::ReportRunner(report).run();
    ASSERT_EQ(document.pageCount(), 1);
    // A: 100,10 + 200,25 (the NULL counts as nothing); B: -50,50 + 1.234,56.
    EXPECT_EQ(document.pageLines(0),
              strings({"A | 300,35", "a1 | 100,10", "a2 | 200,25", "a3", "B | 1.184,06",
                       "b1 | -50,50", "b2 | 1.234,56", "TOTAL: | 1.484,41"}));
}

TEST_F(GroupedReport, FooterShowsTheSameSumAfterTheRows) {
    rpt::Band &footer = report.group(QStringLiteral("Grupo"))->footer();
    footer.setHeight(6);
    footer.add<LabelItem>(QStringLiteral("fTotal"), QRectF(0, 0, 40, 6),
                          QStringLiteral("Subtotal"));
    footer.add<SumItem>(QStringLiteral("fSoma"), QRectF(100, 0, 40, 6), QStringLiteral("VALOR"),
                        QString::fromUtf8(money));
    const QStringList lines = rpt::ReportRunner(report).run().pageLines(0);
    EXPECT_EQ(lines.mid(0, 5),
              strings({"A | 300,35", "a1 | 100,10", "a2 | 200,25", "a3", "Subtotal | 300,35"}));
    EXPECT_EQ(lines.mid(5, 4),
              strings({"B | 1.184,06", "b1 | -50,50", "b2 | 1.234,56", "Subtotal | 1.184,06"}));
}

TEST_F(GroupedReport, RunningTwiceGivesTheSamePages) {
    const QStringList first = rpt::ReportRunner(report).run().pageLines(0);
    EXPECT_EQ(rpt::ReportRunner(report).run().pageLines(0), first);
}

TEST_F(GroupedReport, EmptyPipelinePrintsOnePageWithAZeroTotal) {
    pipeline.setRows({});
    const rpt::Document document = rpt::ReportRunner(report).run();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pageLines(0), strings({"TOTAL: | 0,00"}));
}

TEST_F(GroupedReport, EachGroupStartsANewPageWhenAsked) {
    report.group(QStringLiteral("Grupo"))->setStartsNewPage(true);
    const rpt::Document document = rpt::ReportRunner(report).run();
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pageLines(0), strings({"A | 300,35", "a1 | 100,10", "a2 | 200,25", "a3"}));
    EXPECT_EQ(document.pageLines(1).first(), QStringLiteral("B | 1.184,06"));
}

TEST(NestedGroups, InnerSumsRestartWhenTheOuterGroupBreaks) {
    // The inner key "X" is the same across the two parts: the inner group still breaks.
    rpt::ListPipeline pipeline({
        {{"PARTE", 1}, {"SUB", "X"}, {"VALOR", 10.0}},
        {{"PARTE", 1}, {"SUB", "X"}, {"VALOR", 2.5}},
        {{"PARTE", 2}, {"SUB", "X"}, {"VALOR", 5.0}},
        {{"PARTE", 2}, {"SUB", "Y"}, {"VALOR", 1.0}},
    });
    rpt::Report report;
    report.setPipeline(&pipeline);
    rpt::Group &outer = report.addGroup(QStringLiteral("Parte"), QStringLiteral("PARTE"));
    outer.header().setHeight(5);
    outer.header().add<FieldItem>(QStringLiteral("parte"), QRectF(0, 0, 20, 5),
                                  QStringLiteral("PARTE"));
    outer.header().add<SumItem>(QStringLiteral("somaParte"), QRectF(100, 0, 30, 5),
                                QStringLiteral("VALOR"), QString::fromUtf8(money));
    rpt::Group &inner = report.addGroup(QStringLiteral("Sub"), QStringLiteral("SUB"));
    inner.header().setHeight(5);
    inner.header().add<FieldItem>(QStringLiteral("sub"), QRectF(10, 0, 20, 5),
                                  QStringLiteral("SUB"));
    inner.header().add<SumItem>(QStringLiteral("somaSub"), QRectF(100, 0, 30, 5),
                                QStringLiteral("VALOR"), QString::fromUtf8(money));
    // A sum placed on the inner header but naming the outer group.
    inner.header().add<SumItem>(QStringLiteral("somaDaParte"), QRectF(150, 0, 30, 5),
                                QStringLiteral("VALOR"), QString::fromUtf8(money),
                                QStringLiteral("Parte"));

    EXPECT_EQ(rpt::ReportRunner(report).run().pageLines(0),
              strings({"1 | 12,50", "X | 12,50 | 12,50", "2 | 6,00", "X | 5,00 | 6,00",
                       "Y | 1,00 | 6,00"}));
}

// Long groups on a portrait page whose body holds 27 lines of 10 mm under a 10 mm header.
class PagedGroups : public ::testing::Test {
protected:
    void build(int rowsA, int rowsB) {
        QList<QVariantHash> rows;
        for (int i = 1; i <= rowsA; ++i)
            rows.append({{"GRUPO", "A"}, {"ITEM", QStringLiteral("a%1").arg(i)}});
        for (int i = 1; i <= rowsB; ++i)
            rows.append({{"GRUPO", "B"}, {"ITEM", QStringLiteral("b%1").arg(i)}});
        pipeline.setRows(rows);
        report.setPipeline(&pipeline);
        report.pageSetup().orientation = QPageLayout::Portrait;
        report.pageSetup().margins = QMarginsF(10, 10, 10, 10);
        group = &report.addGroup(QStringLiteral("Grupo"), QStringLiteral("GRUPO"));
        group->header().setHeight(10);
        group->header().add<LabelItem>(QStringLiteral("titulo"), QRectF(0, 0, 30, 5),
                                       QStringLiteral("Grupo"));
        group->header().add<FieldItem>(QStringLiteral("grupo"), QRectF(40, 0, 30, 5),
                                       QStringLiteral("GRUPO"));
        report.detail().setHeight(10);
        report.detail().add<FieldItem>(QStringLiteral("item"), QRectF(10, 0, 30, 5),
                                       QStringLiteral("ITEM"));
    }

    // The page (from 0) whose lines include that text, or -1.
    static int pageOf(const rpt::Document &document, const QString &line) {
        for (int page = 0; page < document.pageCount(); ++page) {
            if (document.pageLines(page).contains(line))
                return page;
        }
        return -1;
    }

    rpt::ListPipeline pipeline;
    rpt::Report report;
    rpt::Group *group = nullptr;
};

TEST_F(PagedGroups, KeptTogetherGroupMovesWholeToTheNextPage) {
    // A takes 10 + 20 × 10 = 210 mm of 277; B needs 110 mm and only 67 are left.
    build(20, 10);
    group->setKeepTogether(true);
    const rpt::Document document = rpt::ReportRunner(report).run();
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pageLines(0).last(), QStringLiteral("a20"));
    EXPECT_EQ(document.pageLines(1).first(), QStringLiteral("Grupo | B"));
}

TEST_F(PagedGroups, GroupNotKeptTogetherContinuesOnTheSamePage) {
    build(20, 10);
    const rpt::Document document = rpt::ReportRunner(report).run();
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(pageOf(document, QStringLiteral("Grupo | B")), 0);
    // 210 mm used; the header and b1 … b5 take the next 60, b6 goes over.
    EXPECT_EQ(document.pageLines(0).last(), QStringLiteral("b5"));
    EXPECT_EQ(document.pageLines(1).first(), QStringLiteral("b6"));
}

TEST_F(PagedGroups, KeptGroupLongerThanAPageStillStartsWhereItIs) {
    build(2, 40);
    group->setKeepTogether(true);
    const rpt::Document document = rpt::ReportRunner(report).run();
    EXPECT_EQ(pageOf(document, QStringLiteral("Grupo | B")), 0);
    EXPECT_EQ(pageOf(document, QStringLiteral("b40")), 1);
}

// A group whose lines are all hidden prints its header where it comes; the header does not
// travel on with the next group's header and first line.
TEST_F(PagedGroups, HeaderOfAGroupWithoutLinesStaysWhereItComes) {
    build(25, 10); // 260 mm of A on the first page
    QList<QVariantHash> rows;
    for (int i = 1; i <= 25; ++i)
        rows.append({{"GRUPO", "A"}, {"ITEM", QStringLiteral("a%1").arg(i)}});
    rows.append({{"GRUPO", "C"}, {"ITEM", "c1"}});
    for (int i = 1; i <= 10; ++i)
        rows.append({{"GRUPO", "B"}, {"ITEM", QStringLiteral("b%1").arg(i)}});
    pipeline.setRows(rows);
    report.detail().setBeforePrint(
        [this](rpt::Band &band) { band.setVisible(pipeline.value("GRUPO").toString() != "C"); });
    const rpt::Document document = rpt::ReportRunner(report).run();
    // C's header fills the page to 270 mm; B's header and first line need 20 more.
    EXPECT_EQ(pageOf(document, QStringLiteral("Grupo | C")), 0);
    EXPECT_EQ(document.pageLines(1).first(), QStringLiteral("Grupo | B"));
}

struct CasoCabecalhoNoPe {
    int rowsA;
    int headerPage; // where "Grupo | B" and b1 print
};

class HeaderAtThePageFoot : public PagedGroups,
                            public ::testing::WithParamInterface<CasoCabecalhoNoPe> {};

TEST_P(HeaderAtThePageFoot, GroupHeaderPrintsOnThePageOfItsFirstRow) {
    // 24 rows of A leave room for B's header and b1; 25 leave 17 mm, room for the header
    // alone; 26 leave 7 mm, room for neither.
    build(GetParam().rowsA, 3);
    const rpt::Document document = rpt::ReportRunner(report).run();
    const int page = GetParam().headerPage;
    EXPECT_EQ(pageOf(document, QStringLiteral("Grupo | B")), page);
    EXPECT_EQ(pageOf(document, QStringLiteral("b1")), page);
    if (page == 1) {
        EXPECT_EQ(document.pageLines(0).last(), QStringLiteral("a%1").arg(GetParam().rowsA));
        EXPECT_EQ(document.pageLines(1).mid(0, 2), strings({"Grupo | B", "b1"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HeaderAtThePageFoot,
                         ::testing::Values(CasoCabecalhoNoPe{24, 0}, CasoCabecalhoNoPe{25, 1},
                                           CasoCabecalhoNoPe{26, 1}));

// Parts holding groups, every header 10 mm high, on the page of PagedGroups; the part's
// header prints again at the top of a page the part continues on.
TEST(NestedHeadersAtThePageFoot, TheHeadersOfARowMoveTogetherAndPrintOnce) {
    struct Bloco {
        int parte;
        const char *grupo;
        int linhas;
    };
    const struct {
        const char *caso;
        std::vector<Bloco> blocos;
        QStringList topoDaPagina2;
    } casos[] = {
        // 20 + 230 mm: the second part's header and B's fit in the 27 mm left, b1 does not.
        {"a new part", {{1, "A", 23}, {2, "B", 3}}, strings({"Parte | 2", "Grupo | B", "b1"})},
        // 20 + 240 mm: B's header fits in the 17 mm left, b1 does not; the first part goes on.
        {"the same part", {{1, "A", 24}, {1, "B", 3}}, strings({"Parte | 1", "Grupo | B", "b1"})},
    };
    for (const auto &c : casos) {
        QList<QVariantHash> rows;
        for (const Bloco &b : c.blocos) {
            for (int i = 1; i <= b.linhas; ++i)
                rows.append(QVariantHash{
                    {QStringLiteral("PARTE"), b.parte},
                    {QStringLiteral("GRUPO"), QString::fromLatin1(b.grupo)},
                    {QStringLiteral("ITEM"),
                     QString(QString::fromLatin1(b.grupo).toLower() + QString::number(i))}});
        }
        rpt::ListPipeline pipeline(rows);
        rpt::Report report;
        report.setPipeline(&pipeline);
        report.pageSetup().orientation = QPageLayout::Portrait;
        report.pageSetup().margins = QMarginsF(10, 10, 10, 10);
        const auto cabecalho = [&report](const char *nome, const char *campo) {
            rpt::Group &g = report.addGroup(QString::fromLatin1(nome), QString::fromLatin1(campo));
            g.header().setHeight(10);
            g.header().add<LabelItem>(QString::fromLatin1(nome) + QStringLiteral("Titulo"),
                                      QRectF(0, 0, 30, 5), QString::fromLatin1(nome));
            g.header().add<FieldItem>(QString::fromLatin1(nome) + QStringLiteral("Valor"),
                                      QRectF(40, 0, 30, 5), QString::fromLatin1(campo));
            return &g;
        };
        cabecalho("Parte", "PARTE")->setReprintHeader(true);
        cabecalho("Grupo", "GRUPO");
        report.detail().setHeight(10);
        report.detail().add<FieldItem>(QStringLiteral("item"), QRectF(10, 0, 30, 5),
                                       QStringLiteral("ITEM"));

        const rpt::Document document = rpt::ReportRunner(report).run();
        ASSERT_EQ(document.pageCount(), 2) << c.caso;
        EXPECT_EQ(document.pageLines(0).last(), QStringLiteral("a%1").arg(c.blocos.front().linhas))
            << c.caso;
        const QStringList segunda = document.pageLines(1);
        EXPECT_EQ(segunda.mid(0, 3), c.topoDaPagina2) << c.caso;
        EXPECT_EQ(segunda.count(c.topoDaPagina2.first()), 1) << c.caso;
    }
}

class RepeatedHeader : public PagedGroups, public ::testing::WithParamInterface<bool> {};

TEST_P(RepeatedHeader, HeaderIsRepeatedOnThePageItContinuesOnOnlyWhenAsked) {
    build(40, 0);
    group->setReprintHeader(GetParam());
    const rpt::Document document = rpt::ReportRunner(report).run();
    ASSERT_EQ(document.pageCount(), 2);
    // Page 1: the header and a1 … a26 (270 mm); page 2 goes on with a27.
    EXPECT_EQ(document.pageLines(0).last(), QStringLiteral("a26"));
    const QStringList second = document.pageLines(1);
    if (GetParam())
        EXPECT_EQ(second.mid(0, 2), strings({"Grupo | A", "a27"}));
    else
        EXPECT_EQ(second.first(), QStringLiteral("a27"));
    // The pages say what they hold: the header printed again, then the lines.
    const QList<rpt::PageEntry> entries = document.entries(1);
    ASSERT_EQ(entries.size(), GetParam() ? 15 : 14);
    if (GetParam()) {
        EXPECT_EQ(entries.first().band, group->header().name());
        EXPECT_TRUE(entries.first().repeated);
        EXPECT_FALSE(entries.first().detail);
        EXPECT_NEAR(entries.first().top, 10, 0.01);
    }
    EXPECT_TRUE(entries.last().detail);
    EXPECT_EQ(entries.last().band, QStringLiteral("Detail"));
    EXPECT_NEAR(entries.last().top, 10 + 10 * (entries.size() - 1), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Reprint, RepeatedHeader, ::testing::Bool());

// A summary (the signatures) that does not fit under the last lines takes the last group of
// them to the next page, or its last line when that group and the summary could not share a
// page: no page holds the summary alone.
struct CasoUltimasLinhas {
    const char *caso;
    int rowsA;
    int rowsB;
    QStringList page1End;
    QStringList page2;
};

class SummaryWithTheLastLines : public PagedGroups,
                                public ::testing::WithParamInterface<CasoUltimasLinhas> {};

TEST_P(SummaryWithTheLastLines, NoPageHoldsTheSummaryAlone) {
    const CasoUltimasLinhas &c = GetParam();
    report.summary().setHeight(30);
    report.summary().add<LabelItem>(QStringLiteral("assinaturas"), QRectF(0, 20, 40, 5),
                                    QStringLiteral("Assinaturas"));
    build(c.rowsA, c.rowsB);
    const rpt::Document document = rpt::ReportRunner(report).run();
    ASSERT_EQ(document.pageCount(), 2);
    const QStringList first = document.pageLines(0);
    EXPECT_EQ(first.mid(first.size() - 2), c.page1End);
    EXPECT_EQ(document.pageLines(1), c.page2);
}

INSTANTIATE_TEST_SUITE_P(
    Paging, SummaryWithTheLastLines,
    ::testing::Values(
        // 110 + 150 = 260 mm of 277; the summary's 30 do not fit: group B goes with it.
        CasoUltimasLinhas{"group", 10, 14, strings({"a9", "a10"}),
                          strings({"Grupo | B", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8",
                                   "b9", "b10", "b11", "b12", "b13", "b14", "Assinaturas"})},
        // 20 + 250 = 270 mm; group B and the summary (280 mm) could not share a page either:
        // its last line goes with the summary.
        CasoUltimasLinhas{"line", 1, 24, strings({"b22", "b23"}), strings({"b24", "Assinaturas"})}),
    [](const ::testing::TestParamInfo<CasoUltimasLinhas> &info) {
        return std::string(info.param.caso);
    });

} // namespace
