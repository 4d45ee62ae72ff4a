// The legal minimums' window: opened from the main window's group bar, the period and unit of
// the statement windows, the wait window while it computes, the verdicts marked in colour, and
// the statement of a line opened with the same period and unit.
#include "app/frm_principal_ensino.h"
#include "engine/impressao.h"
#include "platform/widgets/ev_date_edit.h"
#include "statements/indices/dm_indices.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/frm_indices.h"
#include "ui/frm_quadro.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using uitest::MensagensGravadas;
using uitest::PastaProgramaTemporaria;

namespace {

// The messages, and how often the wait window opened and closed.
class InteracaoContada : public MensagensGravadas {
public:
    int aguardeAbertos = 0;
    int aguardeFechados = 0;
    void mostraAguarde() override { ++aguardeAbertos; }
    void fechaAguarde() override { ++aguardeFechados; }
};

// Fiscal year 2020, postings of February: a tax of 3,000.00 and fundamental education from
// own resources paid 900.00 (30.00 %, met); no FUNDEB revenue (no base); no transfer into the
// education bank accounts (0.00 % of 3,000.00, not met, 750.00 missing).
class JanelaIndices : public testing::Test {
protected:
    void SetUp() override {
        const QDate fevereiro(2020, 2, 10);
        ambiente.insere(
            testsupport::Arrecadacao(testsupport::Codigos2018().imposto, 3000, {}, {}, fevereiro));
        ambiente.insere(testsupport::Despesa(
            {361, QStringLiteral("01"), QStringLiteral("221"), QStringLiteral("3.3.90.30.00")},
            testsupport::Fase::Pago, 900, fevereiro));
        janela.show();
    }

    QStringList linha(int i) { return uitest::textosDaLinha(*janela.tbIndices, i); }

    testsupport::AmbienteQuadro ambiente{QStringLiteral("2020")};
    PastaProgramaTemporaria pasta{"[QUELVAR]\r\nQUADRO2=O\r\n"};
    InteracaoContada gravadas;
    TFrmIndices janela;
};

} // namespace

TEST(JanelaIndicesPrincipal, TheGroupBarOpensIt) {
    PastaProgramaTemporaria pasta;
    MensagensGravadas gravadas;
    TFrmPrincipalEnsino principal({QStringLiteral("norv-ensino"), QStringLiteral("EN")});
    ASSERT_NE(principal.SpeedButtonIndices, nullptr);
    EXPECT_EQ(principal.SpeedButtonIndices->text(), QStringLiteral("Í&ndices"));
    QString aberta;
    uitest::aoAbrirModal([&](QWidget *w) {
        aberta = w->objectName();
        EXPECT_NE(qobject_cast<TFrmIndices *>(w), nullptr);
    });
    principal.SpeedButtonIndices->click();
    EXPECT_EQ(aberta, QStringLiteral("FrmIndices"));
}

TEST_F(JanelaIndices, QuarterRefusedThenPeriodComputedWithColouredMarks) {
    EXPECT_EQ(janela.ano(), QStringLiteral("2020"));
    // The first quarter ends after February, the month of the last posting: refused as a
    // statement is, nothing computed.
    janela.cbMesRef->setCurrentIndex(0);
    janela.cbMesRefChange();
    EXPECT_EQ(janela.evDataIni->texto(), QStringLiteral("01/01/2020"));
    EXPECT_EQ(janela.evDataFim->texto(), QStringLiteral("31/03/2020"));
    janela.BtnCalcularClick();
    ASSERT_EQ(gravadas.mensagens.size(), 1u);
    // The indicators' own words, and the last posting's date.
    EXPECT_TRUE(gravadas.mensagens[0].texto.startsWith(
        QStringLiteral("A data final informada para calculo dos índices é maior")));
    EXPECT_TRUE(gravadas.mensagens[0].texto.endsWith(
        QStringLiteral("\r\rÚltimo lançamento do Diário KORMAT: 10/02/2020.")));
    EXPECT_EQ(janela.tbIndices->rowCount(), 0);
    // The check reads the postings for the whole computation: under the wait window.
    EXPECT_EQ(gravadas.aguardeAbertos, 1);
    EXPECT_EQ(gravadas.aguardeFechados, 1);

    janela.evDataFim->setDate(QDate(2020, 2, 29));
    janela.BtnCalcularClick();
    EXPECT_EQ(gravadas.mensagens.size(), 1u);
    EXPECT_EQ(gravadas.aguardeAbertos, 2);
    EXPECT_EQ(gravadas.aguardeFechados, 2);
    ASSERT_EQ(janela.tbIndices->rowCount(), 10);
    // The period ends on 29/02: a verdict is partial, the minimums being annual.
    EXPECT_EQ(linha(0).mid(1), QStringList({"Empenhado", "25,00 %", "30,00 %",
                                            "● Cumprido (parcial: mínimo anual)", "", "QUADRO 9"}));
    EXPECT_EQ(linha(2).mid(1), QStringList({"Pago", "25,00 %", "30,00 %",
                                            "● Cumprido (parcial: mínimo anual)", "", "QUADRO 9"}));
    EXPECT_EQ(linha(3).mid(1),
              QStringList({"Empenhado", "60,00 %", "", "● Sem base", "", "QUADRO 5"}));
    EXPECT_EQ(linha(8).mid(1), QStringList({"Pago", "95,00 %", "", "● Sem base", "", "QUADRO 5"}));
    EXPECT_EQ(linha(9).mid(1),
              QStringList({"Valor", "25,00 %", "0,00 %", "● Não cumprido (parcial: mínimo anual)",
                           "750,00", "QUADRO 8"}));
    EXPECT_EQ(janela.tbIndices->horizontalHeaderItem(5)->text(), QStringLiteral("Falta (R$)"));
    EXPECT_EQ(janela.tbIndices->item(0, 4)->foreground().color(), TdmIndices::corCumprido());
    EXPECT_EQ(janela.tbIndices->item(9, 4)->foreground().color(), TdmIndices::corNaoCumprido());
    EXPECT_EQ(janela.tbIndices->item(3, 4)->foreground().color(), TFrmIndices::corSemBase());
    EXPECT_EQ(janela.lblSituacao->text(),
              QStringLiteral("Período: 01/01/2020 até 29/02/2020, R$1"));
    EXPECT_TRUE(janela.BtnAbrirQuadro->isEnabled());

    // In thousands: 0.90 of 3.00, the same verdicts; 0.75 missing.
    janela.setGrUnidItemIndex(1);
    janela.BtnCalcularClick();
    ASSERT_EQ(janela.tbIndices->rowCount(), 10);
    EXPECT_EQ(linha(9).mid(3, 3),
              QStringList({"0,00 %", "● Não cumprido (parcial: mínimo anual)", "0,75"}));
    EXPECT_EQ(janela.tbIndices->horizontalHeaderItem(5)->text(), QStringLiteral("Falta (R$ 1000)"));
    EXPECT_EQ(janela.lblSituacao->text(),
              QStringLiteral("Período: 01/01/2020 até 29/02/2020, R$1000"));
}

// A line opens the statement it is read from, with the period and unit of the table.
TEST_F(JanelaIndices, ALineOpensItsStatementWithTheSamePeriod) {
    janela.evDataIni->setDate(QDate(2020, 1, 1));
    janela.evDataFim->setDate(QDate(2020, 2, 29));
    janela.setGrUnidItemIndex(1);
    janela.BtnCalcularClick();
    ASSERT_EQ(janela.tbIndices->rowCount(), 10);
    const struct {
        int linha;
        const char *objeto;
    } casos[] = {{0, "FrmQuadro9"}, {5, "FrmQuadro5"}, {9, "FrmQuadro8"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.objeto);
        QStringList vista;
        uitest::aoAbrirModal([&](QWidget *w) {
            auto *quadro = qobject_cast<TFrmQuadro *>(w);
            ASSERT_NE(quadro, nullptr);
            vista = {quadro->objectName(), quadro->evDataIni->texto(), quadro->evDataFim->texto(),
                     QString::number(quadro->grUnidItemIndex())};
        });
        // Enter on the line, as a double-click: not the default button ("Calcular").
        janela.tbIndices->setCurrentCell(c.linha, 0);
        QTest::keyClick(janela.tbIndices, Qt::Key_Return);
        EXPECT_EQ(vista,
                  QStringList({QString::fromLatin1(c.objeto), "01/01/2020", "29/02/2020", "1"}));
    }
}

TEST_F(JanelaIndices, TheThreeStatementsReadThePostingsOnceAsAPrintDoes) {
    janela.evDataIni->setDate(QDate(2020, 1, 1));
    janela.evDataFim->setDate(QDate(2020, 2, 29));
    ASSERT_NE(janela.modulo(), nullptr);
    EstatisticasImpressao estatisticas;
    janela.modulo()->opcoes.estatisticas = &estatisticas;
    janela.BtnCalcularClick();
    ASSERT_EQ(janela.tbIndices->rowCount(), 10);
    EXPECT_GT(estatisticas.naPassagem, 0);
}
