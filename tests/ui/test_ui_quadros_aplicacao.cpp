// The windows of Statements 5, 5.1, 6, 7 and 9: the common parameter window with their headings,
// the resizable border and a hidden help button, printing through their report modules; a
// database error reaches the user as a message.
#include "host/versao_relatorio.h"
#include "platform/widgets/ev_date_edit.h"
#include "statements/catalogo_quadros.h"
#include "statements/quadro1/ensino_q1.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/frm_quadro.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using uitest::MensagensGravadas;
using uitest::PastaProgramaTemporaria;

namespace {

// Fiscal year 2020: tax revenue and FUNDEB expenditure of February.
class JanelasAplicacao : public testing::Test {
protected:
    // Each test gets a fresh environment with one tax revenue of 3000 and one paid expenditure of
    // 600, both dated 10/02/2020, inside the January to February range that imprimeFevereiro
    // prints.
    void SetUp() override {
        SufixoVersaoRelatorio = kSufixoVersaoRelatorio;
        const QDate fevereiro(2020, 2, 10);
        ambiente.insere(
            testsupport::Arrecadacao(testsupport::Codigos2018().imposto, 3000, {}, {}, fevereiro));
        ambiente.insere(testsupport::Despesa(
            {361, QStringLiteral("02"), QStringLiteral("261"), QStringLiteral("3.1.90.11.01")},
            testsupport::Fase::Pago, 600, fevereiro));
    }

    // Opens the window the way the list does; showing it is what creates the report module.
    std::unique_ptr<TFrmQuadro> abre(const char *id) {
        const InfoQuadro *q = ProcuraQuadro(QString::fromLatin1(id));
        EXPECT_NE(q, nullptr);
        auto janela = std::make_unique<TFrmQuadro>(*q);
        janela->show();
        janela->activateWindow();
        return janela;
    }

    // Sets the period directly, without choosing a quarter, and then calls the print handler.
    void imprimeFevereiro(TFrmQuadro &janela) {
        janela.evDataIni->setDate(QDate(2020, 1, 1));
        janela.evDataFim->setDate(QDate(2020, 2, 29));
        janela.BtnImprimirClick();
    }

    testsupport::AmbienteQuadro ambiente{QStringLiteral("2020")};
    PastaProgramaTemporaria pasta{"[QUELVAR]\r\nQUADRO2=O\r\n"};
    MensagensGravadas gravadas;
};

TEST_F(JanelasAplicacao, HeadingBorderHelpAndPrint) {
    const struct {
        const char *id;
        const char *objeto;
        QString cabecalho;
        QString ajuda;
    } casos[] = {
        {"5", "FrmQuadro5", QStringLiteral("Aplicações com Recursos do FUNDEB"),
         QStringLiteral("::/IDH_Topic40.htm")},
        {"5.1", "FrmQuadro51",
         QStringLiteral("Aplicações com Recursos do FUNDEF\nSaldo de Exercícios Anteriores"),
         QStringLiteral("::/IDH_Topic50.htm")},
        {"6", "FrmQuadro6", QStringLiteral("Aplicação dos Recursos Próprios em Ensino"),
         QStringLiteral("::/IDH_Topic60.htm")},
        {"7", "FrmQuadro7",
         QStringLiteral("Aplicações com Recursos Vinculados,\nExceto FUNDEB e FUNDEF"),
         QStringLiteral("::/IDH_Topic70.htm")},
        {"9", "FrmQuadro9",
         QStringLiteral("Quadro Resumo da Aplicação em Educação\nReceitas e Aplicações Mínimas"),
         QStringLiteral("::/IDH_Topic80.htm")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        // TEnsinoQ1::periodo is static and shared by every window. Clearing its year before each
        // case lets the check below tell which window wrote it.
        TEnsinoQ1::periodo.ano.clear();
        auto janela = abre(c.id);
        EXPECT_EQ(janela->objectName(), QString::fromLatin1(c.objeto));
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("QUADRO ") + QString::fromLatin1(c.id));
        EXPECT_EQ(janela->lblCabecalho->text(), c.cabecalho);
        EXPECT_EQ(janela->info().janela.topicoAjuda, c.ajuda);
        // The min/max buttons hint, together with a minimum size that differs from the maximum,
        // shows that the window can be resized.
        EXPECT_TRUE(janela->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
        EXPECT_NE(janela->minimumSize(), janela->maximumSize());
        ASSERT_NE(janela->spHelp, nullptr);
        EXPECT_FALSE(janela->spHelp->isVisible());
        ASSERT_NE(janela->modulo(), nullptr);
        EXPECT_EQ(janela->modulo()->periodo().ano, QStringLiteral("2020"));
        // Statement 6's window gives Statement 1 the fiscal year as well; Statement 9's keeps it
        // to its own (its print copies its whole period into every statement it runs).
        EXPECT_EQ(TEnsinoQ1::periodo.ano,
                  QString::fromLatin1(c.id) == u"6" ? QStringLiteral("2020") : QString());

        // Compared with the count taken before the print, because the environment lives through
        // all five windows of the loop.
        const int antes = ambiente.saida.apresentados;
        imprimeFevereiro(*janela);
        EXPECT_TRUE(gravadas.mensagens.empty());
        EXPECT_EQ(ambiente.saida.apresentados, antes + 1);
        EXPECT_TRUE(janela->modulo()->ppLabelVersao->caption().endsWith(
            QStringLiteral(" - Planilha - Versão 2018)")));
    }
}

TEST_F(JanelasAplicacao, ADatabaseErrorIsShownAndNothingPrints) {
    // Dropping a table makes the module's database access fail. The failure must reach the user as
    // one message naming the table, with nothing presented and the window still open.
    ambiente.banco().execute(QStringLiteral("DROP TABLE TABSUBFUNCAO"));
    auto janela = abre("5");
    imprimeFevereiro(*janela);
    ASSERT_EQ(gravadas.mensagens.size(), 1u);
    EXPECT_TRUE(gravadas.mensagens[0].texto.contains(QStringLiteral("TABSUBFUNCAO")))
        << gravadas.mensagens[0].texto.toStdString();
    EXPECT_EQ(ambiente.saida.apresentados, 0);
    EXPECT_TRUE(janela->isVisible());
}

} // namespace
