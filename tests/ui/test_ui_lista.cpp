// The statement list: its rows, the window each row opens, the ticks, the link and the help.
#include "ui/frm_imprime.h"
#include "statements/catalogo_quadros.h"
#include "ui/frm_quadro.h"
#include "tests/ui/test_ui_principal_ambiente.h"

#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

using uitest::MensagensGravadas;
using uitest::PastaProgramaTemporaria;

namespace {

// Members are built in the order written, so the temporary program folder and the message recorder
// are in place before the list window is constructed, and they outlive it because destruction runs
// in reverse order.
class ListaQuadros : public testing::Test {
protected:
    PastaProgramaTemporaria pasta;
    MensagensGravadas gravadas;
    TFrmImprime lista{CatalogoQuadros()};

    // Row i of the list's top level; Qt returns null for an index outside 0 to 9, so callers rely
    // on the ten-row check first.
    QTreeWidgetItem *linha(int i) { return lista.ListView1->topLevelItem(i); }

    // Clicks row i and returns the caption and name of the window it opened.
    QStringList clica(int i) {
        // Stays empty when no modal window opens, so a comparison against a caption and name then
        // fails instead of crashing.
        QStringList aberta;
        // The hook runs while the opened window is modal, so it can read the caption and object
        // name before the window closes, and it also checks that the window is a statement window.
        uitest::aoAbrirModal([&](QWidget *w) {
            aberta = {w->windowTitle(), w->objectName()};
            EXPECT_NE(qobject_cast<TFrmQuadro *>(w), nullptr);
        });
        // The click handler is called directly, not through a mouse event, so the row must be made
        // current first for the handler to know which statement to open.
        lista.ListView1->setCurrentItem(linha(i));
        lista.ListView1Click();
        return aberta;
    }
};

// Only rows 0, 5 and 9 are sampled; row 5 shows number "06" but statement "QUADRO 5.1", so the row
// number and the statement number do not match one to one.
TEST_F(ListaQuadros, DezLinhasSemMarca) {
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Relação de Quadros do Ensino"));
    ASSERT_EQ(lista.ListView1->topLevelItemCount(), 10);
    const struct {
        int linha;
        const char *n, *quadro;
        QString demonstrativo;
    } esperadas[] = {{0, "01", "QUADRO 1", QStringLiteral("RECEITAS DE IMPOSTOS")},
                     {5, "06", "QUADRO 5.1", QStringLiteral("DESPESAS COM RECURSOS DO FUNDEF")},
                     {9, "10", "QUADRO 9", QStringLiteral("RESUMO DA APLICAÇÃO EM EDUCAÇÃO")}};
    for (const auto &e : esperadas) {
        EXPECT_EQ(linha(e.linha)->text(0), QString::fromLatin1(e.n));
        EXPECT_EQ(linha(e.linha)->text(1), QString::fromLatin1(e.quadro));
        EXPECT_EQ(linha(e.linha)->text(2), e.demonstrativo);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(linha(i)->checkState(0), Qt::Unchecked) << i;
}

// Row index 5 opens the window captioned "QUADRO 5.1" named "FrmQuadro51", ticks only that row,
// and the window is destroyed once its modal run ends.
TEST_F(ListaQuadros, Linha06AbreQuadro51EMarca) {
    EXPECT_EQ(clica(5), (QStringList{QStringLiteral("QUADRO 5.1"), QStringLiteral("FrmQuadro51")}));
    EXPECT_EQ(linha(5)->checkState(0), Qt::Checked);
    EXPECT_EQ(linha(4)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(lista.findChildren<TFrmQuadro *>().isEmpty()); // destroyed after closing
}

// A second click on a ticked row opens a fresh window rather than reusing one, and the tick stays
// set instead of toggling off.
TEST_F(ListaQuadros, DuasVezesAbreDuasJanelasEAMarcaFica) {
    EXPECT_EQ(clica(0), (QStringList{QStringLiteral("QUADRO 1"), QStringLiteral("FrmQuadro1")}));
    EXPECT_EQ(clica(0), (QStringList{QStringLiteral("QUADRO 1"), QStringLiteral("FrmQuadro1")}));
    EXPECT_EQ(linha(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(lista.findChildren<TFrmQuadro *>().isEmpty());
}

// With nothing selected the handler neither ticks a row nor records any message.
TEST_F(ListaQuadros, SemLinhaSelecionadaNadaAcontece) {
    lista.ListView1->clearSelection();
    lista.ListView1Click();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(linha(i)->checkState(0), Qt::Unchecked) << i;
    EXPECT_TRUE(gravadas.mensagens.empty());
}

// No download address is configured in the temporary folder, so the click records exactly one
// message, the one the list window supplies for a missing spreadsheet.
TEST_F(ListaQuadros, LinkSemEnderecoConfiguradoAvisa) {
    EXPECT_TRUE(lista.lblPlanilha->text().contains(
        QStringLiteral("Clique aqui para fazer download da Planilha disponibilizada no site da "
                       "KORMAT [Demonstrativo do Ensino - 2018]")));
    lista.lblPlanilhaClick();
    ASSERT_EQ(gravadas.mensagens.size(), 1u);
    EXPECT_EQ(gravadas.mensagens[0].texto, TFrmImprime::mensagemSemPlanilha());
}

TEST(ListaQuadrosConfiguracao, EnderecoDaPlanilhaVemDoNorvIni) {
    PastaProgramaTemporaria pasta(
        "[QUELVAR]\r\nPlanilhaKormat= https://exemplo.gov.br/ensino.xlsx \r\n");
    EXPECT_EQ(TFrmImprime::enderecoPlanilha(),
              QStringLiteral("https://exemplo.gov.br/ensino.xlsx"));
}

// The temporary folder holds no help file, so the click records one warning under the help-file
// title.
TEST_F(ListaQuadros, AjudaComTopicoNorv8) {
    lista.spHelpClick(); // no help file in the program's folder
    ASSERT_EQ(gravadas.mensagens.size(), 1u);
    EXPECT_EQ(gravadas.mensagens[0].titulo, QStringLiteral("Arquivo de Ajuda"));
}

} // namespace
