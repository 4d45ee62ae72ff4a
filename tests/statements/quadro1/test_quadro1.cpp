// Statement 1 on small fixtures whose figures are worked out by hand below.
#include "platform/db/db_error.h"
#include "statements/quadro1/dm_quadro1.h"
#include "statements/quadro1/ensino_q1.h"
#include "tests/support/locale_c_pt_br.h"
#include "tests/support/statements/ambiente_quadro.h"

#include <gtest/gtest.h>

#include <optional>

using testsupport::AmbienteQuadro;
using testsupport::Lancamento;

namespace {

// One row of the Statement 1 dataset as the tests compare it: the statement block, the row
// sequence, the revenue code and the three amount columns.
struct Linha {
    // In the expected tables below, 1 marks the rows up to SEQ 50 and 2 the retention rows from
    // SEQ 60 onward.
    int quadro;
    int seq;
    QString receita; // empty: a title or total row
    // Initial forecast, updated forecast and accumulated amount. Each is nullopt, not 0, when the
    // dataset field is NULL, so a title row stays distinct from a row whose amounts sum to zero.
    std::optional<double> prevInicial, prevAtual, acumulado;
};

// Walks the whole dataset from its first record and leaves the cursor at eof. The rows keep the
// dataset's own order, which confere then compares position by position.
std::vector<Linha> linhas(ds::ClientDataSet &cds) {
    std::vector<Linha> out;
    for (cds.first(); !cds.eof(); cds.next()) {
        const auto valor = [&](const char *campo) -> std::optional<double> {
            const QVariant v = cds.value(QString::fromLatin1(campo));
            if (v.isNull())
                return std::nullopt;
            return v.toDouble();
        };
        out.push_back({cds.value(QStringLiteral("QUADRO")).toInt(),
                       cds.value(QStringLiteral("SEQ")).toInt(),
                       cds.value(QStringLiteral("RECEITA")).toString(), valor("PREV_INICIAL"),
                       valor("PREV_ATUAL"), valor("ACUMULADO")});
    }
    return out;
}

// Compares row by row in order. A size mismatch stops the test at once, before any row is indexed.
void confere(const std::vector<Linha> &obtidas, const std::vector<Linha> &esperadas) {
    ASSERT_EQ(obtidas.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
        const Linha &o = obtidas[i];
        const Linha &e = esperadas[i];
        // Labels each failure with the row index, the expected SEQ and the revenue code, because
        // several rows can share one SEQ (two detail rows at SEQ 4).
        SCOPED_TRACE(testing::Message()
                     << "row " << i << " SEQ " << e.seq << " " << e.receita.toStdString());
        EXPECT_EQ(o.quadro, e.quadro);
        EXPECT_EQ(o.seq, e.seq);
        EXPECT_EQ(o.receita, e.receita);
        for (auto [a, b] :
             {std::pair{o.prevInicial, e.prevInicial}, std::pair{o.prevAtual, e.prevAtual},
              std::pair{o.acumulado, e.acumulado}}) {
            // ASSERT aborts when one side is null and the other is not, before any dereference.
            // Only when both hold values are they compared, with EXPECT_DOUBLE_EQ's ulp tolerance.
            ASSERT_EQ(a.has_value(), b.has_value());
            if (a) {
                EXPECT_DOUBLE_EQ(*a, *b);
            }
        }
    }
}

// Short alias so the expected tables can mark NULL columns compactly.
const std::nullopt_t N = std::nullopt;

// Postings of fiscal year 2019 (2018 coding):
//   IPTU 11120111: forecast 1000 (521100000), updated +200 (521200000), collected 300 until
//     March and 50 in April (outside the period), deduction 40 (621320000)  -> 1000, 1200, 260
//   ITBI 11180231: only collected 125                                       -> 0, 0, 125
//   active debt 11120113: collected 10, deduction 25                        -> 0, 0, -15
//   interest 11120114: only a deduction of 7.50                             -> 0, 0, -7.5
//   federal 17180121: forecast 5000 (also in the updated accounts), collected 4000;
//     retained for FUNDEB: forecast 1000 (521120101), balance 800 - 50 (621310100)
//   state 17280111: collected 2000; retained 400
//   a code outside every row (19990000) is ignored.
void lancamentos2019(AmbienteQuadro &a) {
    // Names two codes in the revenue table using dotted codes. The first test checks that the
    // detail title for 11120111 picks up "IPTU Próprio" and that CODRENUMERO becomes the digits
    // without dots (1718.01.21.00 -> 1718012100).
    testsupport::insereReceita(a.banco(), QStringLiteral("1112.01.11.00"),
                               QStringLiteral("IPTU Próprio"));
    testsupport::insereReceita(a.banco(), QStringLiteral("1718.01.21.00"),
                               QStringLiteral("Cota-Parte FPM"));
    // The collection date falls inside the January to March period. The IPTU posting of 05/04
    // falls outside it, so it reaches no accumulated amount: 300 - 40 = 260, not 310.
    const QDate fev(2019, 2, 10);
    // The forecast postings carry no date and feed only the forecast columns. The last posting,
    // dated 15/03, carries no amount. The figures after each arrow in the comment above are what
    // the detail rows must show.
    for (const Lancamento &l : std::initializer_list<Lancamento>{
             {.balco = QStringLiteral("521100000"),
              .codre = QStringLiteral("11120111"),
              .debito = 1000},
             {.balco = QStringLiteral("521200000"),
             .codre = QStringLiteral("11120111"),
             .debito = 200},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("11120111"),
             .data = fev,
             .credito = 300},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("11120111"),
             .data = QDate(2019, 4, 5),
             .credito = 50},
             {.balco = QStringLiteral("621320000"),
             .codre = QStringLiteral("11120111"),
             .data = fev,
             .credito = 40},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("11180231"),
             .data = fev,
             .credito = 125},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("11120113"),
             .data = fev,
             .credito = 10},
             {.balco = QStringLiteral("621390000"),
             .codre = QStringLiteral("11120113"),
             .data = fev,
             .credito = 25},
             {.balco = QStringLiteral("621320000"),
             .codre = QStringLiteral("11120114"),
             .data = fev,
             .credito = 7.5},
             {.balco = QStringLiteral("521100000"),
             .codre = QStringLiteral("17180121"),
             .debito = 5000},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("17180121"),
             .data = fev,
             .credito = 4000},
             {.balco = QStringLiteral("521120101"),
             .codre = QStringLiteral("17180121"),
             .debito = 1000},
             {.balco = QStringLiteral("621310100"),
             .codre = QStringLiteral("17180121"),
             .data = fev,
             .credito = 800},
             {.balco = QStringLiteral("621310100"),
             .codre = QStringLiteral("17180121"),
             .data = fev,
             .debito = 50},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("17280111"),
             .data = fev,
             .credito = 2000},
             {.balco = QStringLiteral("621310100"),
             .codre = QStringLiteral("17280111"),
             .data = fev,
             .credito = 400},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("19990000"),
             .data = fev,
             .credito = 99},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("11120111"),
             .data = QDate(2019, 3, 15)},
         })
        a.insere(l);
}

// Sets the unit (0 is reais, 1 thousands, as the expectations show) and prints from 01/01/2019 to
// fim. It passes the end both as dd/MM/yyyy text and as a QDate, and returns imprime's result.
bool imprime(TdmQuadro1 &dm, int unidade, const QDate &fim = QDate(2019, 3, 31)) {
    dm.grUnidIndex = unidade;
    return dm.imprime(QStringLiteral("01/01/2019"), fim.toString(QStringLiteral("dd/MM/yyyy")),
                      QDate(2019, 1, 1), fim);
}

} // namespace

// Hand totals in reais: row 3 = 260 + 125 = 385; row 2 = 385 - 15 - 7.5 = 362.5; row 30 = 4000 +
// 2000 = 6000; row 50 = 362.5 + 6000 = 6362.5; row 61 = (800 - 50) + 400 = 1150. The forecasts add
// up the same way, 1000 + 5000 = 6000 initial.
TEST(Quadro1, Coding2018InReais) {
    // The C library on the decimal comma must not change a single figure.
    testsupport::NumerosCPtBr ptBr;
    // The locale guard above lives until the end of the test, so the environment setup and the
    // print both run under it.
    AmbienteQuadro a;
    lancamentos2019(a);
    TdmQuadro1 dm;
    ASSERT_TRUE(imprime(dm, 0)) << dm.FMsgErro.toStdString();
    // One successful print presents the report exactly once.
    EXPECT_EQ(a.saida.apresentados, 1);
    // The expected list puts each total before its details (row 2, then 3, then 4) and orders
    // details within a SEQ by revenue code (11120111 before 11180231). The code 19990000 appears
    // in no row.
    confere(linhas(dm.cdsQ1), {
                                  {1, 1, {}, N, N, N},
                                  {1, 2, {}, 1000, 1200, 362.5},
                                  {1, 3, {}, 1000, 1200, 385},
                                  {1, 4, QStringLiteral("11120111"), 1000, 1200, 260},
                                  {1, 4, QStringLiteral("11180231"), 0, 0, 125},
                                  {1, 10, {}, 0, 0, -15},
                                  {1, 11, QStringLiteral("11120113"), 0, 0, -15},
                                  {1, 20, {}, 0, 0, -7.5},
                                  {1, 21, QStringLiteral("11120114"), 0, 0, -7.5},
                                  {1, 30, {}, 5000, 5000, 6000},
                                  {1, 31, {}, 5000, 5000, 4000},
                                  {1, 32, QStringLiteral("17180121"), 5000, 5000, 4000},
                                  {1, 40, {}, 0, 0, 2000},
                                  {1, 41, QStringLiteral("17280111"), 0, 0, 2000},
                                  {1, 50, {}, 6000, 6200, 6362.5},
                                  {2, 60, {}, N, N, N},
                                  {2, 61, {}, 1000, 1000, 1150},
                                  {2, 62, {}, 1000, 1000, 750},
                                  {2, 63, QStringLiteral("17180121"), 1000, 1000, 750},
                                  {2, 70, {}, 0, 0, 400},
                                  {2, 71, QStringLiteral("17280111"), 0, 0, 400},
                              });
    // Titles: eleven blanks, the code, " - " and the revenue's name (empty when it has none).
    ASSERT_TRUE(dm.cdsQ1.locate(QStringLiteral("SEQ;RECEITA"), {4, QStringLiteral("11120111")}));
    // Detail titles are indented by eleven blanks. A code that has no name in the revenue table
    // still keeps the " - " separator, as the next check shows.
    EXPECT_EQ(dm.cdsQ1.asString(QStringLiteral("TITULO")),
              QStringLiteral("           11120111 - IPTU Próprio"));
    ASSERT_TRUE(dm.cdsQ1.locate(QStringLiteral("SEQ;RECEITA"), {4, QStringLiteral("11180231")}));
    EXPECT_EQ(dm.cdsQ1.asString(QStringLiteral("TITULO")),
              QStringLiteral("           11180231 - "));
    ASSERT_TRUE(dm.cdsQ1.locate(QStringLiteral("SEQ"), {20}));
    // Section titles are indented by seven blanks, four fewer than the detail titles.
    EXPECT_EQ(dm.cdsQ1.asString(QStringLiteral("TITULO")),
              QStringLiteral("       JUROS E MULTAS DE IMPOSTOS E DE DÍVIDA ATIVA DE IMPOSTOS"));
    // The revenue table's numeric code was rebuilt from the dotted one.
    EXPECT_EQ(
        a.banco()
            .query(QStringLiteral("SELECT CODRENUMERO FROM RECTAB WHERE CODRE = '1718.01.21.00'"))
            .rows[0][0]
            .toString(),
        QStringLiteral("1718012100"));
    // Over a successful print the wait indicator is opened once and closed once.
    EXPECT_EQ(a.interacao.aguardeAbertos, 1);
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
}

TEST(Quadro1, ThousandsRoundEachDetailBeforeTheTotals) {
    testsupport::NumerosCPtBr ptBr;
    AmbienteQuadro a;
    lancamentos2019(a);
    // A second tax code collecting 125.00, like ITBI.
    a.insere({.balco = QStringLiteral("621200000"),
              .codre = QStringLiteral("11180111"),
              .data = QDate(2019, 2, 10),
              .credito = 125});
    TdmQuadro1 dm;
    // A first print in reais; the second, in thousands, keeps nothing of it.
    ASSERT_TRUE(imprime(dm, 0));
    ASSERT_TRUE(imprime(dm, 1));
    const auto obtidas = linhas(dm.cdsQ1);
    // 22 rows: the 21 of the first test plus the detail row of the added tax code at SEQ 4.
    ASSERT_EQ(obtidas.size(), 22u);
    // Each pass divides by 1000 and rounds before anything is added up:
    //   IPTU 0.30 - 0.04 = 0.26; 125.00 -> 0.125 -> 0.13 for each of the two codes, so row 3 is
    //   0.52 where the unrounded amounts would give 0.51;
    //   active debt 0.01 - round(0.025 = 0.02500000000000000139) = 0.01 - 0.03 = -0.02;
    //   interest -round(0.0075) = -0.01; row 2 = 0.52 - 0.02 - 0.01 = 0.49;
    //   row 50 = 0.49 + (4.00 + 2.00) = 6.49; row 61 = (0.80 - 0.05) + 0.40 = 1.15.
    const std::vector<std::tuple<int, QString, double>> esperados = {
        {3, {}, 0.52},
        {4, QStringLiteral("11180231"), 0.13},
        {4, QStringLiteral("11180111"), 0.13},
        {10, {}, -0.02},
        {20, {}, -0.01},
        {2, {}, 0.49},
        {50, {}, 6.49},
        {61, {}, 1.15},
    };
    // Looks each expected row up by SEQ and revenue code rather than by position, so the check
    // does not depend on where the added code sorts.
    for (const auto &[seq, receita, acumulado] : esperados) {
        const auto it = std::find_if(obtidas.begin(), obtidas.end(), [&](const Linha &l) {
            return l.seq == seq && l.receita == receita;
        });
        ASSERT_NE(it, obtidas.end()) << seq;
        EXPECT_DOUBLE_EQ(*it->acumulado, acumulado) << seq;
    }
    // The period lives in a static member of TEnsinoQ1. After the second print it holds that
    // pass's divisor of 1000 and the default end date of 31/03.
    EXPECT_EQ(TEnsinoQ1::periodo.DivisorUnidade, 1000);
    EXPECT_EQ(TEnsinoQ1::periodo.dataFinal, QDate(2019, 3, 31));
}

// Fiscal year 2017 uses the earlier coding. Only the codes 11120200, 11120114, 19110101 and
// 17220101 land in detail rows. The postings of 19113501 (50) and 17220113 (70) land in none and
// are left out of row 50.
TEST(Quadro1, EarlierCodingFor2017) {
    AmbienteQuadro a(QStringLiteral("2017"));
    const QDate d(2017, 2, 1);
    for (const Lancamento &l : std::initializer_list<Lancamento>{
             {.balco = QStringLiteral("521110000"),
              .codre = QStringLiteral("11120200"),
              .data = d,
              .debito = 100},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("11120200"),
             .data = d,
             .credito = 90},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("19110101"),
             .data = d,
             .credito = 20},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("19113501"),
             .data = d,
             .credito = 50},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("17220101"),
             .data = d,
             .credito = 30},
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("17220113"),
             .data = d,
             .credito = 70},
             // A 2018 code for interest (11120114) is not in the earlier coding's row 21.
             {.balco = QStringLiteral("621200000"),
             .codre = QStringLiteral("11120114"),
             .data = d,
             .credito = 5},
         })
        a.insere(l);
    TdmQuadro1 dm;
    // Every posting is dated 01/02/2017, inside the period of 01/01 to 28/02/2017.
    ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2017"), QStringLiteral("28/02/2017"),
                           QDate(2017, 1, 1), QDate(2017, 2, 28)));
    const auto obtidas = linhas(dm.cdsQ1);
    std::vector<std::tuple<int, QString, double, double, double>> detalhes;
    for (const Linha &l : obtidas) {
        // Keeps only the detail rows, those with a revenue code. Title and total rows may hold
        // NULL amounts, which the dereferences below could not read.
        if (!l.receita.isEmpty())
            detalhes.emplace_back(l.seq, l.receita, *l.prevInicial, *l.prevAtual, *l.acumulado);
    }
    // 11120114 matches '1112%' (row 4) in the earlier coding: 90 + 5 there.
    const std::vector<std::tuple<int, QString, double, double, double>> esperados = {
        {4, QStringLiteral("11120114"), 0, 0, 5},
        {4, QStringLiteral("11120200"), 100, 100, 90},
        {21, QStringLiteral("19110101"), 0, 0, 20},
        {41, QStringLiteral("17220101"), 0, 0, 30},
    };
    // Tuples compare element by element, with exact double equality. That holds here because every
    // amount is a whole number.
    EXPECT_EQ(detalhes, esperados);
    const auto total =
        std::find_if(obtidas.begin(), obtidas.end(), [](const Linha &l) { return l.seq == 50; });
    EXPECT_DOUBLE_EQ(*total->acumulado, 145);
}

TEST(Quadro1, LastPostingCheck) {
    const struct {
        // An invalid date stands for an empty journal: the loop inserts no posting for it.
        QDate ultimo; // invalid: no posting at all
        QDate fim;
        bool passa;
    } casos[] = {
        {QDate(2019, 3, 15), QDate(2019, 3, 31), true},
        {QDate(2019, 2, 28), QDate(2019, 3, 31), false},
        {QDate(2019, 12, 1), QDate(2019, 6, 30), true},
        {QDate(2019, 12, 31), QDate(2019, 12, 31), true},
        {QDate(), QDate(2019, 3, 31), false},
    };
    // Cases, traced: a posting on 15/03 against an end of 31/03 passes; 28/02 against 31/03 is
    // refused; 01/12 against 30/06 passes; 31/12 against 31/12 passes; no posting against 31/03 is
    // refused.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ultimo.toString(Qt::ISODate).toStdString());
        AmbienteQuadro a;
        if (c.ultimo.isValid())
            a.insere({.balco = QStringLiteral("621200000"),
                      .codre = QStringLiteral("11120111"),
                      .data = c.ultimo,
                      .credito = 1});
        TdmQuadro1 dm;
        // The print's return value must match passa, and the report is presented once when it
        // passes and never when it is refused.
        EXPECT_EQ(imprime(dm, 0, c.fim), c.passa);
        EXPECT_EQ(a.saida.apresentados, c.passa ? 1 : 0);
        // Whether the print passes or not, every wait indicator opened is also closed.
        EXPECT_EQ(a.interacao.aguardeAbertos, a.interacao.aguardeFechados);
        if (!c.passa) {
            // The refusal names the last posting's date.
            EXPECT_EQ(dm.FMsgErro,
                      TdmRelatorio::mensagemUltimoLancamento() + QStringLiteral("\r\r") +
                          (c.ultimo.isValid()
                               ? QStringLiteral("Último lançamento do Diário KORMAT: ") +
                                     c.ultimo.toString(QStringLiteral("dd/MM/yyyy")) + u'.'
                               : QStringLiteral("Não há lançamentos no Diário KORMAT.")));
            // On refusal the focus goes to the end-date field, and the dataset must be closed or
            // empty, so no rows are left from a partial statement.
            EXPECT_EQ(dm.FComponenteFocus, QStringLiteral("evDataFim"));
            EXPECT_FALSE(dm.cdsQ1.isOpen() && dm.cdsQ1.recordCount() > 0);
        }
    }
}
