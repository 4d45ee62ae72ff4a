// The "Evolução" tab of the legal minimums' window: the chart's series and reference lines from
// the figures, what a point says, the unit switched without computing again, and the print.
#include "engine/impressao.h"
#include "statements/indices/dm_evolucao.h"
#include "statements/indices/dm_indices.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/aba_evolucao.h"
#include "ui/frm_indices.h"
#include "ui/grafico_linhas.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <gtest/gtest.h>

using uitest::MensagensGravadas;
using uitest::PastaProgramaTemporaria;

namespace {

ResultadoIndice resultado(std::optional<double> percentual, double aplicado, double base) {
    ResultadoIndice r = AvaliaIndice(percentual, 25, base, aplicado);
    r.aplicado = aplicado;
    r.base = base;
    r.parcial = true;
    return r;
}

// Three months of 2020: MDE without a base in January, 20 % and 27.5 % after; the transfer
// without a base in February only.
EvolucaoIndices tresMeses() {
    EvolucaoIndices e;
    e.exercicio = 2020;
    const struct {
        QDate ate;
        std::optional<double> mde;
        std::optional<double> repasse;
    } meses[] = {{QDate(2020, 1, 31), std::nullopt, 10},
                 {QDate(2020, 2, 29), 20, std::nullopt},
                 {QDate(2020, 3, 31), 27.5, 30}};
    for (const auto &m : meses) {
        IndiceLegal mde{QStringLiteral("MDE"), QStringLiteral("MDE"), 25, QStringLiteral("9"), {}};
        for (const char *coluna : {"empenhado", "liquidado", "pago"})
            mde.colunas.append(
                {QString::fromLatin1(coluna), resultado(m.mde, m.mde.value_or(0) * 10, 1000)});
        IndiceLegal repasse{QStringLiteral("REPASSE_DECENDIAL"),
                            QStringLiteral("Repasse"),
                            25,
                            QStringLiteral("8"),
                            {{QStringLiteral("valor"), resultado(m.repasse, 100, 1000)}}};
        e.meses.append({QDate(2020, 1, 1), m.ate, {mde, repasse}});
    }
    return e;
}

QList<QPointF> pontos(const QList<QLineSeries *> &series) {
    QList<QPointF> todos;
    for (const QLineSeries *s : series)
        todos += s->points();
    return todos;
}

} // namespace

// Each line chosen is drawn from its months' percentages, a month without a base breaking it;
// each minimum once, across the chart; the value axis is the report's; a point says its month,
// line, percentage, amounts and verdict.
TEST(GraficoEvolucao, SeriesAndReferenceLinesFromTheFigures) {
    TGraficoLinhas grafico;
    grafico.mostra(GraficoDaEvolucao(
        tresMeses(), {{QStringLiteral("MDE"), QStringLiteral("pago")},
                      {QStringLiteral("REPASSE_DECENDIAL"), QStringLiteral("valor")}}));

    const QList<QLineSeries *> mde = grafico.series(QStringLiteral("MDE - Pago"));
    ASSERT_EQ(mde.size(), 1);
    EXPECT_EQ(pontos(mde), QList<QPointF>({QPointF(1, 20), QPointF(2, 27.5)}));
    EXPECT_EQ(mde[0]->pen().style(), Qt::DashDotLine);
    EXPECT_EQ(mde[0]->pen().color(), CorIndice(QStringLiteral("MDE")));
    const QList<QLineSeries *> repasse =
        grafico.series(QStringLiteral("Repasse decendial (estimativa)"));
    ASSERT_EQ(repasse.size(), 2) << "broken by February, without a base";
    EXPECT_EQ(pontos(repasse), QList<QPointF>({QPointF(0, 10), QPointF(2, 30)}));

    const QList<QLineSeries *> minimo =
        grafico.series(QStringLiteral("mínimo 25 % (MDE, Repasse decendial)"));
    ASSERT_EQ(minimo.size(), 1);
    EXPECT_EQ(pontos(minimo), QList<QPointF>({QPointF(-0.5, 25), QPointF(2.5, 25)}));
    EXPECT_EQ(minimo[0]->pen().style(), Qt::DashLine);
    EXPECT_EQ(grafico.chart()->series().size(), 4);

    auto *meses = qobject_cast<QBarCategoryAxis *>(grafico.chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(meses, nullptr);
    EXPECT_EQ(meses->categories(), QStringList({"jan", "fev", "mar"}));
    auto *valores = qobject_cast<QValueAxis *>(grafico.chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(valores, nullptr);
    EXPECT_EQ(valores->min(), 0);
    EXPECT_EQ(valores->max(), 30);
    EXPECT_EQ(valores->tickCount(), 7);

    grafico.aponta(QStringLiteral("MDE - Pago"), 2);
    EXPECT_EQ(grafico.textoApontado(),
              QStringLiteral("mar/2020: MDE - Pago 27,50 % (aplicado R$ 275,00 de R$ 1.000,00): "
                             "cumprido (parcial: mínimo anual)"));
    grafico.aponta(QStringLiteral("MDE - Pago"), 0);
    EXPECT_EQ(grafico.textoApontado(), QStringLiteral("jan/2020: MDE - Pago sem base"));
}

namespace {

// Fiscal year 2020: a tax of 1,000.00 in January and 3,000.00 in February; fundamental
// education from own resources paid 200.00 in January and 900.00 in February. MDE: 20.00 %
// (not met) in January, 1,100 / 4,000 = 27.50 % in February; in thousands 0.20 and 1.10
// applied.
class AbaEvolucao : public testing::Test {
protected:
    void SetUp() override {
        const testsupport::Classificacao fundamental{
            361, QStringLiteral("01"), QStringLiteral("221"), QStringLiteral("3.3.90.30.00")};
        const QString imposto = testsupport::Codigos2018().imposto;
        ambiente.insere(testsupport::Arrecadacao(imposto, 1000, {}, {}, QDate(2020, 1, 10)));
        ambiente.insere(testsupport::Arrecadacao(imposto, 3000, {}, {}, QDate(2020, 2, 10)));
        ambiente.insere(
            testsupport::Despesa(fundamental, testsupport::Fase::Pago, 200, QDate(2020, 1, 12)));
        ambiente.insere(
            testsupport::Despesa(fundamental, testsupport::Fase::Pago, 900, QDate(2020, 2, 12)));
        janela.show();
        janela.pcIndices->setCurrentIndex(1);
    }

    QStringList mes(int linha) {
        return uitest::textosDaLinha(*janela.abaEvolucao->tbMeses, linha, {0, 1, 2});
    }

    testsupport::AmbienteQuadro ambiente{QStringLiteral("2020")};
    PastaProgramaTemporaria pasta{"[QUELVAR]\r\nQUADRO2=O\r\n"};
    MensagensGravadas gravadas;
    TFrmIndices janela;
};

} // namespace

TEST_F(AbaEvolucao, ComputedOnceShownInEitherUnitAndPrinted) {
    TAbaEvolucao &aba = *janela.abaEvolucao;
    EXPECT_TRUE(aba.BtnCalcularEvolucao->isDefault());
    EXPECT_FALSE(aba.BtnImprimirEvolucao->isEnabled());
    ASSERT_NE(janela.moduloEvolucao(), nullptr);
    EstatisticasImpressao estatisticas;
    janela.moduloEvolucao()->opcoes.estatisticas = &estatisticas;
    janela.BtnCalcularEvolucaoClick();
    ASSERT_TRUE(gravadas.mensagens.empty());
    // One reading of the postings, cut at every month's end, answers both months.
    EXPECT_EQ(estatisticas.leiturasUsadas > 0, true);
    EXPECT_EQ(estatisticas.foraDasDatasLidas, 0);
    ASSERT_EQ(aba.tbMeses->rowCount(), 2) << "up to February, the month of the last posting";
    EXPECT_EQ(mes(0), QStringList({"31/01/2020", "20,00 %", "200,00"}));
    EXPECT_EQ(mes(1), QStringList({"29/02/2020", "27,50 %", "1.100,00"}));
    EXPECT_EQ(aba.tbMeses->item(0, 1)->foreground().color(), TdmIndices::corNaoCumprido());
    EXPECT_EQ(pontos(aba.grafico->series(QStringLiteral("MDE - Empenhado"))),
              QList<QPointF>({QPointF(0, 20), QPointF(1, 27.5)}));
    EXPECT_TRUE(aba.lblLegenda->text().contains(QStringLiteral("MDE&nbsp;-&nbsp;Empenhado")));

    // Thousands: the same months from the same computation, nothing read again.
    const long long consultas = estatisticas.enviadas;
    janela.setGrUnidItemIndex(1);
    EXPECT_EQ(estatisticas.enviadas, consultas);
    EXPECT_EQ(mes(1), QStringList({"29/02/2020", "27,50 %", "1,10"}));
    EXPECT_EQ(aba.tbMeses->horizontalHeaderItem(2)->text(),
              QStringLiteral("MDE - Empenhado\nAplicado (R$ 1000)"));

    // Another line chosen: the chart and the table follow.
    aba.escolhas[2].first->setChecked(true); // MDE, paid
    EXPECT_EQ(aba.grafico->series(QStringLiteral("MDE - Pago")).size(), 1);
    EXPECT_EQ(aba.tbMeses->columnCount(), 1 + 2 * 5);

    // The report of the unit and lines shown, without computing again.
    ASSERT_TRUE(aba.BtnImprimirEvolucao->isEnabled());
    janela.BtnImprimirEvolucaoClick();
    EXPECT_EQ(ambiente.saida.apresentados, 1);
    EXPECT_EQ(estatisticas.enviadas, consultas);
    TdmEvolucao &modulo = *janela.moduloEvolucao();
    EXPECT_EQ(modulo.grUnidIndex, 1);
    EXPECT_EQ(modulo.linhasDoGrafico, aba.linhasEscolhidas());
    EXPECT_EQ(modulo.cdsEvolucao.recordCount(), 20);
}
