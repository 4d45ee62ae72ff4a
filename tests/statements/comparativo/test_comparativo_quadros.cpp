// A statement's lines side by side: the change from one year to the next, and the dataset the
// files and the windows read, on figures worked out by hand.
#include "statements/comparativo/comparativo_quadros.h"
#include "statements/comparativo/dm_comparativo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::optional<double> nada() {
    return std::nullopt;
}

} // namespace

// In the unit and in percent of the earlier figure's size; no percentage from zero, nothing
// when either year has no figure.
TEST(ComparativoQuadros, TheChangeIsInTheUnitAndInPercentOfTheEarlierFigure) {
    const struct {
        const char *caso;
        std::optional<double> anterior;
        std::optional<double> atual;
        std::optional<double> valor;
        std::optional<double> percentual;
    } casos[] = {
        {"alta", 1000.00, 1250.00, 250.00, 25.00},
        {"queda", 1000.00, 900.00, -100.00, -10.00},
        // 100 / 3 = 33.333...: rounded to hundredths.
        {"dizima", 300.00, 400.00, 100.00, 33.33},
        // From -200 to -150 the figure rose by 50, a quarter of 200.
        {"negativo que sobe", -200.00, -150.00, 50.00, 25.00},
        {"de zero", 0.00, 50.00, 50.00, nada()},
        {"para zero", 80.00, 0.00, -80.00, -100.00},
        {"centavos", 0.10, 0.30, 0.20, 200.00},
        {"sem o anterior", nada(), 50.00, nada(), nada()},
        {"sem o atual", 50.00, nada(), nada(), nada()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const VariacaoValor v = VariacaoEntre(c.anterior, c.atual);
        ASSERT_EQ(v.valor.has_value(), c.valor.has_value());
        if (c.valor) {
            EXPECT_DOUBLE_EQ(*v.valor, *c.valor);
        }
        ASSERT_EQ(v.percentual.has_value(), c.percentual.has_value());
        if (c.percentual) {
            EXPECT_DOUBLE_EQ(*v.percentual, *c.percentual);
        }
    }
}

// A row per line and measure, a column per year; the changes stand in the later year's column,
// none where a year has no figure.
TEST(ComparativoQuadros, TheDatasetHasAColumnPerYearAndTheChangesInTheLaterYear) {
    ComparativoQuadro c;
    c.quadro = QStringLiteral("1");
    c.linhas = {
        {QStringLiteral("A"), QStringLiteral("TOTAL"), QStringLiteral("Arrecadação"), 0},
        {QStringLiteral("B"), QStringLiteral("FEDERAIS"), QStringLiteral("Arrecadação"), 1}};
    c.anos = {{2017, {}, {2000.00, 0.00}, {}},
              {2018, {}, {2500.00, 40.00}, {}},
              {2019, {}, {2400.00, std::nullopt}, {}}};
    ds::ClientDataSet cds;
    PreencheComparativoQuadro(cds, c);

    const struct {
        int linha;
        const char *medida;
        QVariant v2017, v2018, v2019;
    } esperado[] = {
        {1, "VALOR", 2000.00, 2500.00, 2400.00},
        {1, "VARIACAO", QVariant(), 500.00, -100.00},
        {1, "VARIACAO_PERC", QVariant(), 25.00, -4.00},
        {2, "VALOR", 0.00, 40.00, QVariant()},
        {2, "VARIACAO", QVariant(), 40.00, QVariant()},
        {2, "VARIACAO_PERC", QVariant(), QVariant(), QVariant()},
    };
    ASSERT_EQ(cds.recordCount(), int(std::size(esperado)));
    cds.first();
    for (const auto &e : esperado) {
        SCOPED_TRACE(std::string(e.medida) + " " + std::to_string(e.linha));
        EXPECT_EQ(cds.value(QStringLiteral("LINHA")).toInt(), e.linha);
        EXPECT_EQ(cds.value(QStringLiteral("MEDIDA")).toString(), QString::fromLatin1(e.medida));
        EXPECT_EQ(cds.value(QStringLiteral("TITULO")).toString(), c.linhas[e.linha - 1].titulo);
        const std::pair<const char *, QVariant> anos[] = {
            {"2017", e.v2017}, {"2018", e.v2018}, {"2019", e.v2019}};
        for (const auto &[ano, valor] : anos) {
            const QVariant lido = cds.value(QString::fromLatin1(ano));
            EXPECT_EQ(lido.isNull(), valor.isNull()) << ano;
            if (!valor.isNull()) {
                EXPECT_DOUBLE_EQ(lido.toDouble(), valor.toDouble()) << ano;
            }
        }
        cds.next();
    }
}

// The same days and months in every year: the file names the years once and the period
// without its year.
TEST(ComparativoQuadros, TheSavedFileNamesTheYearsThePeriodAndTheUnit) {
    const struct {
        QList<int> anos;
        QDate de, ate;
        int divisor;
        const char *nome;
    } casos[] = {
        {{2017, 2018, 2019},
         {2019, 4, 1},
         {2019, 6, 30},
         1,
         "Quadro1_Comparativo_2017-2019_T2_R$1"},
        {{2017, 2019}, {2019, 1, 1}, {2019, 12, 31}, 1000, "Quadro1_Comparativo_2017-2019_R$1000"},
        {{2018}, {2018, 1, 15}, {2018, 2, 28}, 1, "Quadro1_Comparativo_2018_15-01_a_28-02_R$1"},
        // Two months starting a quarter are no quarter.
        {{2018, 2019},
         {2019, 4, 1},
         {2019, 5, 31},
         1,
         "Quadro1_Comparativo_2018-2019_01-04_a_31-05_R$1"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NomeArquivoComparativo(QStringLiteral("Quadro1_Comparativo"), c.anos,
                                         {c.de, c.ate}, c.divisor),
                  QString::fromUtf8(c.nome))
            << c.nome;
}
