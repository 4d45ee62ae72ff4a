// Every task by keyboard alone (key clicks, no mouse): the start-up focus, the menu bar by F10,
// Alt and the mnemonics, the statement list by Enter and Space, the preview's figures by the
// arrows and Enter, its pages and zoom by their keys.
#include "app/frm_principal_ensino.h"
#include "settings/preferencias_usuario.h"
#include "statements/catalogo_quadros.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/frm_imprime.h"
#include "ui/frm_visualizador.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using uitest::MensagensGravadas;
using uitest::PastaProgramaTemporaria;

namespace {

// Shows and activates the window, then waits for it to become active; callers assert on the
// result, false if it never becomes active.
bool ativa(QWidget *janela) {
    janela->show();
    janela->activateWindow();
    return QTest::qWaitForWindowActive(janela);
}

// The main window is built from two strings and activated before each test.
class TecladoPrincipal : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ativa(&principal)); }

    // Declared before the main window, so the folder and the database environment already exist
    // when the main window is built.
    PastaProgramaTemporaria pasta{"[QUELVAR]\r\nQUADRO2=O\r\n"};
    testsupport::AmbienteQuadro ambiente;
    TFrmPrincipalEnsino principal{{QStringLiteral("norv-ensino"), QStringLiteral("EN")}};
};

TEST_F(TecladoPrincipal, StartsOnTheStatementsAndF10OrAltTakeTheKeyboardToTheMenu) {
    // Not on the banner's close button, which Space would press.
    EXPECT_EQ(QApplication::focusWidget(), principal.SpeedButton9);
    QMenuBar *menu = principal.menuBar();
    const struct {
        const char *nome;
        std::function<void()> tecla;
    } casos[] = {
        {"F10", [&] { QTest::keyClick(&principal, Qt::Key_F10); }},
        {"Alt",
         [&] {
             // Alt is sent as a separate press and release to the focused widget, a lone tap of
             // Alt rather than part of a combination.
             QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        c.tecla();
        // Either key must make the first menu of the bar the active one.
        EXPECT_EQ(menu->activeAction(), menu->actions().value(0));
        // Esc (twice with its menu open) gives the keyboard back.
        for (int i = 0; i < 2 && menu->activeAction(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Any popup still open is closed and the active action is cleared, so the next case starts
        // with nothing active in the menu bar.
        if (QWidget *aberto = QApplication::activePopupWidget())
            aberto->close();
        menu->setActiveAction(nullptr);
    }
}

// Every window of the main window opens by its keys.
TEST_F(TecladoPrincipal, MnemonicsOpenEveryTask) {
    const struct {
        const char *teclas;
        std::function<void()> tecla;
        QString janela;
    } casos[] = {
        {"Alt+O (Consulta)", [&] { QTest::keyClick(&principal, Qt::Key_O, Qt::AltModifier); },
         QStringLiteral("FrmConsultaContas")},
        {"Alt+N (Índices)", [&] { QTest::keyClick(&principal, Qt::Key_N, Qt::AltModifier); },
         QStringLiteral("FrmIndices")},
        {"Alt+C, Q (Quadro 2)",
         [&] {
             QTest::keyClick(&principal, Qt::Key_C, Qt::AltModifier);
             // Alt+C opens the menu as a popup, so the item's letter is sent to that popup rather
             // than to the main window.
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Q);
         },
         QStringLiteral("frmParamentros")},
        {"Alt+C, A (Assinaturas)",
         [&] {
             QTest::keyClick(&principal, Qt::Key_C, Qt::AltModifier);
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
         },
         QStringLiteral("FDefineAssina")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.teclas);
        QString aberta;
        // Armed before the key because the task window opens modally; the watcher records the
        // window's object name and closes it so the test can go on.
        uitest::aoAbrirModal([&](QWidget *w) { aberta = w->objectName(); });
        c.tecla();
        // A mnemonic presses its button a moment later, as a click.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !aberta.isEmpty(); }, 3000));
        EXPECT_EQ(aberta, c.janela);
        // The main window is activated again after each modal window closes, so the next Alt key
        // reaches it.
        ASSERT_TRUE(ativa(&principal));
    }
    // Space on "Demonstrativos" opens the list, and the keyboard goes on in it.
    principal.SpeedButton9->setFocus();
    QTest::keyClick(principal.SpeedButton9, Qt::Key_Space);
    // listaAberta gives the statement list that the button opened, which must have taken the focus
    // onto its tree.
    TFrmImprime *lista = principal.listaAberta();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), lista->ListView1);
    EXPECT_TRUE(ambiente.interacao.mensagens.isEmpty())
        << ambiente.interacao.mensagens.join(u'\n').toStdString();
}

// The down moves add up from case to case: no move from the first line gives QUADRO 1, five more
// give QUADRO 5.1, one more gives QUADRO 6. Return, Space and keypad Enter each open the window of
// the current line.
TEST(TecladoLista, EnterOrSpaceOpensTheStatementOfTheLine) {
    PastaProgramaTemporaria pasta;
    MensagensGravadas gravadas;
    TFrmImprime lista{CatalogoQuadros()};
    ASSERT_TRUE(ativa(&lista));
    const struct {
        int descidas;
        Qt::Key tecla;
        const char *janela;
    } casos[] = {{0, Qt::Key_Return, "QUADRO 1"},
                 {5, Qt::Key_Space, "QUADRO 5.1"},
                 {1, Qt::Key_Enter, "QUADRO 6"}};
    lista.ListView1->setFocus();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.janela);
        for (int i = 0; i < c.descidas; ++i)
            QTest::keyClick(lista.ListView1, Qt::Key_Down);
        QString aberta;
        uitest::aoAbrirModal([&](QWidget *w) { aberta = w->windowTitle(); });
        QTest::keyClick(lista.ListView1, c.tecla);
        // There is no wait before this check, so the modal window has been opened and closed by
        // the watcher during the key press itself.
        EXPECT_EQ(aberta, QString::fromLatin1(c.janela));
        // Opening a statement from the keyboard also leaves its line checked.
        EXPECT_EQ(lista.ListView1->currentItem()->checkState(0), Qt::Checked);
    }
}

// A page of two lines of two figures each beside a title, and a second page.
rpt::Document documentoComValores() {
    rpt::Document d(rpt::PageSetup(), QStringLiteral("QUADRO 1"), QStringLiteral("teste"));
    rpt::Page pagina;
    // Each figure is a 30x4 text at (x, y). Its source names cdsQ1, the field, and a row holding
    // SEQ and the value. Rows 1 and 2 are 5 apart in y, and the columns are 50 apart in x.
    const auto valor = [&](double x, double y, const QString &campo, int linha) {
        rpt::TextRun t;
        t.rect = QRectF(x, y, 30, 4);
        t.text = QStringLiteral("1.000,00");
        t.source = std::make_shared<rpt::CellSource>(rpt::CellSource{
            QStringLiteral("cdsQ1"), campo, {{QStringLiteral("SEQ"), linha}, {campo, 1000.0}}});
        pagina.ops.append(t);
    };
    // A title the arrows pass over.
    rpt::TextRun titulo;
    // The title spans x 10 to 90 on the same line as the row-1 figures, and its source has no SEQ.
    titulo.rect = QRectF(10, 50, 80, 4);
    titulo.text = QStringLiteral("RECEITAS");
    titulo.source = std::make_shared<rpt::CellSource>(
        rpt::CellSource{QStringLiteral("cdsQ1"),
                        QStringLiteral("TITULO"),
                        {{QStringLiteral("TITULO"), titulo.text}}});
    pagina.ops.append(titulo);
    valor(100, 50, QStringLiteral("PREV_ATUAL"), 1);
    valor(150, 50, QStringLiteral("ACUMULADO"), 1);
    valor(100, 55, QStringLiteral("PREV_ATUAL"), 2);
    valor(150, 55, QStringLiteral("ACUMULADO"), 2);
    d.addPage(pagina);
    // An empty second page, so End and Home have a page to move to.
    d.addPage({});
    return d;
}

TEST(TecladoVisualizador, TheArrowsPickAFigureAndEnterAsksWhatItIsMadeOf) {
    MensagensGravadas gravadas;
    TfrmVisualizador preview(documentoComValores());
    QList<rpt::CellSource> pedidas;
    preview.defineAoAbrirCelula([&](const rpt::CellSource &c) { pedidas.append(c); });
    ASSERT_TRUE(ativa(&preview));
    EXPECT_EQ(QApplication::focusWidget(), preview.folha());
    // Names the picked figure as its field followed by SEQ, for example "ACUMULADO2"; it is empty
    // when nothing is picked.
    const auto escolhida = [&] {
        const rpt::CellSource *c = preview.celulaEscolhida();
        return c ? c->field + QString::number(c->row.value(QStringLiteral("SEQ")).toInt())
                 : QString();
    };
    const struct {
        Qt::Key tecla;
        const char *depois;
    } passos[] = {{Qt::Key_Down, "PREV_ATUAL1"}, {Qt::Key_Right, "ACUMULADO1"},
                  {Qt::Key_Right, "ACUMULADO1"}, {Qt::Key_Down, "ACUMULADO2"},
                  {Qt::Key_Left, "PREV_ATUAL2"}, {Qt::Key_Up, "PREV_ATUAL1"}};
    // The first Down skips the title and picks PREV_ATUAL1. A Right in the last column stays on
    // ACUMULADO1, and Up from row 2 returns to row 1.
    for (const auto &p : passos) {
        QTest::keyClick(preview.folha(), p.tecla);
        EXPECT_EQ(escolhida(), QString::fromLatin1(p.depois)) << p.tecla;
    }
    QTest::keyClick(preview.folha(), Qt::Key_Right);
    // The steps end on PREV_ATUAL1; Right moves to ACUMULADO1, and Return hands that figure's
    // source to the callback exactly once.
    QTest::keyClick(preview.folha(), Qt::Key_Return);
    ASSERT_EQ(pedidas.size(), 1);
    EXPECT_EQ(pedidas[0].field, QStringLiteral("ACUMULADO"));
    // Pages: End and Home, the figure picked stays with its page.
    QTest::keyClick(preview.folha(), Qt::Key_End);
    EXPECT_EQ(preview.pagina(), 1);
    EXPECT_EQ(preview.celulaEscolhida(), nullptr);
    QTest::keyClick(preview.folha(), Qt::Key_Home);
    EXPECT_EQ(preview.pagina(), 0);
}

TEST(TecladoVisualizador, CtrlPlusAndMinusZoomAndTheNextPreviewKeepsTheZoom) {
    {
        TfrmVisualizador preview(documentoComValores());
        ASSERT_TRUE(ativa(&preview));
        // Starting from 100, Ctrl+Plus and Ctrl+Minus step by 25 (125, 150, back to 125), and
        // Ctrl+0 returns to 100 before the last step down to 75.
        preview.defineZoom(100);
        const struct {
            QKeySequence teclas;
            int zoom;
        } passos[] = {{QKeySequence(Qt::CTRL | Qt::Key_Plus), 125},
                      {QKeySequence(Qt::CTRL | Qt::Key_Plus), 150},
                      {QKeySequence(Qt::CTRL | Qt::Key_Minus), 125},
                      {QKeySequence(Qt::CTRL | Qt::Key_0), 100},
                      {QKeySequence(Qt::CTRL | Qt::Key_Minus), 75}};
        for (const auto &p : passos) {
            QTest::keySequence(preview.folha(), p.teclas);
            EXPECT_EQ(preview.zoom(), p.zoom) << p.teclas.toString().toStdString();
        }
    }
    // After the first preview is gone, the user preferences hold its last zoom of 75, and a new
    // preview opens at that zoom.
    EXPECT_EQ(PreferenciasUsuario::zoom(-1), 75);
    TfrmVisualizador seguinte(documentoComValores());
    EXPECT_EQ(seguinte.zoom(), 75);
}

} // namespace
