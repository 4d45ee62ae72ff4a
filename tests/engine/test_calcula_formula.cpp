// Row formulas over a revenue-layout dataset, without the database.
#include "engine/impressao.h"
#include "engine/inclui_linhas.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Rows 10 and 20 with amounts (two rows share SEQ 20), row 30 with NULL amounts, and the
// title rows 1 and 2 that formulas write into.
void preenche(ds::ClientDataSet &cds) {
    CriaLayoutReceitas(cds);
    const auto linha = [&](int seq, std::optional<double> a, std::optional<double> b,
                           std::optional<double> c) {
        cds.append();
        cds.setValue(QStringLiteral("QUADRO"), 1);
        cds.setValue(QStringLiteral("SEQ"), seq);
        if (a) {
            cds.setValue(QStringLiteral("PREV_INICIAL"), *a);
            cds.setValue(QStringLiteral("PREV_ATUAL"), *b);
            cds.setValue(QStringLiteral("ACUMULADO"), *c);
        }
        cds.post();
    };
    linha(1, std::nullopt, std::nullopt, std::nullopt);
    linha(2, std::nullopt, std::nullopt, std::nullopt);
    linha(10, 100, 50, 10);
    linha(20, 30.25, 0, 4);
    linha(20, 10, 0, 1);
    linha(30, std::nullopt, std::nullopt, std::nullopt);
}

// A print that records nothing and never reaches a database.
struct SemBanco {
    db::Connection conexao;
    Impressao impressao{conexao};
};

std::optional<double> valor(ds::ClientDataSet &cds, int seq, const char *campo) {
    EXPECT_TRUE(cds.locate(QStringLiteral("SEQ"), {seq}));
    const QVariant v = cds.value(QString::fromLatin1(campo));
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

} // namespace

TEST(CalculaFormula, OperatorsBelongToTheNumberBeforeThem) {
    const struct {
        const char *formula;
        std::optional<double> inicial, atual, acumulado; // written into row 1
    } casos[] = {
        {"10+20+", 140.25, 50, 15},  // rows with the same SEQ all count
        {"10-20+", -59.75, -50, -5}, // -(row 10) + (row 20)
        {"10+20", 100, 50, 10},      // a trailing number without an operator is ignored
        {"10+30+", 100, 50, 10},     // NULL amounts count as 0
        {"10+20*", 4025, 0, 50},     // the accumulator times the sums of row 20
        {"20+10/", 0.4, 0, 0.5},     // divided by row 10: 0.4025 rounds to 0.40
        {"10+30/", 0, 0, 0},         // row 30's forecast sums to 0: every column becomes 0
        {"20+20/", 1, 0, 1},         // row 20's updated sum is 0: that column gives 0, no abort
        {"", 0, 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formula);
        ds::ClientDataSet cds;
        preenche(cds);
        SemBanco s;
        CalculaFormula(s.impressao, QStringLiteral("SEQ"), 1, cds, QString::fromLatin1(c.formula));
        EXPECT_EQ(valor(cds, 1, "PREV_INICIAL"), c.inicial);
        EXPECT_EQ(valor(cds, 1, "PREV_ATUAL"), c.atual);
        EXPECT_EQ(valor(cds, 1, "ACUMULADO"), c.acumulado);
        // The filter is gone and the other title row is untouched.
        EXPECT_FALSE(cds.filtered());
        EXPECT_EQ(valor(cds, 2, "ACUMULADO"), std::nullopt);
    }
}

TEST(CalculaFormula, AMissingTargetWritesNothing) {
    ds::ClientDataSet cds;
    preenche(cds);
    SemBanco s;
    CalculaFormula(s.impressao, QStringLiteral("SEQ"), 99, cds, QStringLiteral("10+"));
    EXPECT_EQ(cds.recordCount(), 6);
    EXPECT_EQ(valor(cds, 1, "ACUMULADO"), std::nullopt);
    EXPECT_EQ(valor(cds, 10, "ACUMULADO"), 10);
}
