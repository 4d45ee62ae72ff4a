// The preview: page navigation within the report and saving as PDF or page images.
#include "settings/preferencias_usuario.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/abre_arquivo.h"
#include "ui/arquivo_salvo.h"
#include "ui/frm_visualizador.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using uitest::MensagensGravadas;

namespace {

// Builds a report of `paginas` empty pages titled "QUADRO 1". With 0 the document has no page at
// all, which the button test uses as an edge case.
rpt::Document documentoDePaginas(int paginas) {
    rpt::Document d(rpt::PageSetup(), QStringLiteral("QUADRO 1"), QStringLiteral("teste"));
    for (int i = 0; i < paginas; ++i)
        d.addPage({});
    return d;
}

// mostraPagina keeps the page inside the document. With 3 pages, 7 lands on the last index, 2, and
// -1 lands on 0.
TEST(Visualizador, NavegacaoFicaDentroDoRelatorio) {
    TfrmVisualizador preview(documentoDePaginas(3));
    EXPECT_EQ(preview.pagina(), 0);
    preview.mostraPagina(2);
    EXPECT_EQ(preview.pagina(), 2);
    preview.mostraPagina(7);
    EXPECT_EQ(preview.pagina(), 2);
    preview.mostraPagina(-1);
    EXPECT_EQ(preview.pagina(), 0);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("QUADRO 1"));
}

// The back buttons are on only above page 0, and the forward buttons only below the last page. One
// page and zero pages both leave all four off.
TEST(Visualizador, BotoesDePaginaSoQuandoHaPaginaParaOndeIr) {
    const struct {
        int paginas;
        int pagina;
        bool paraTras;   // first and previous page
        bool paraFrente; // next and last page
    } casos[] = {{3, 0, false, true},
                 {3, 1, true, true},
                 {3, 2, true, false},
                 {1, 0, false, false},
                 {0, 0, false, false}};
    for (const auto &c : casos) {
        TfrmVisualizador preview(documentoDePaginas(c.paginas));
        preview.mostraPagina(c.pagina);
        // Label such as "2 de 3" for the failure messages.
        const std::string caso = std::to_string(c.pagina + 1) + " de " + std::to_string(c.paginas);
        EXPECT_EQ(preview.btnPrimeira->isEnabled(), c.paraTras) << caso;
        EXPECT_EQ(preview.btnAnterior->isEnabled(), c.paraTras) << caso;
        EXPECT_EQ(preview.btnProxima->isEnabled(), c.paraFrente) << caso;
        EXPECT_EQ(preview.btnUltima->isEnabled(), c.paraFrente) << caso;
    }
    // The buttons themselves move the page and follow it.
    TfrmVisualizador preview(documentoDePaginas(3));
    // Última goes to index 2, which turns Próxima off; Anterior then goes back to 1 and turns
    // Próxima and Primeira on again.
    preview.btnUltima->click();
    EXPECT_EQ(preview.pagina(), 2);
    EXPECT_FALSE(preview.btnProxima->isEnabled());
    preview.btnAnterior->click();
    EXPECT_EQ(preview.pagina(), 1);
    EXPECT_TRUE(preview.btnProxima->isEnabled());
    EXPECT_TRUE(preview.btnPrimeira->isEnabled());
}

// The extension picks the format. A .pdf name writes one file; a .png name writes one image per
// page with a -N suffix, so two pages give quadro1-1.png and quadro1-2.png and no -3.
TEST(Visualizador, SalvaPdfOuUmaImagemPorPaginaEDizOnde) {
    QTemporaryDir pasta;
    MensagensGravadas gravadas;
    TfrmVisualizador preview(documentoDePaginas(2));
    const QString pdf = pasta.filePath(QStringLiteral("quadro1.pdf"));
    QStringList abertos;
    // The opener is replaced by one that records the path and reports success, so no desktop
    // program starts.
    DefineAbridorDeArquivos([&](const QString &arquivo) {
        abertos.append(arquivo);
        return true;
    });
    // Before any save there is no recent file, so the recents button is off.
    EXPECT_FALSE(preview.btnRecentes->isEnabled());
    preview.salvaEm(pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(preview.avisoSalvo->lblArquivo->text(),
              QStringLiteral("Relatório salvo em ") + QDir::toNativeSeparators(pdf));
    preview.salvaEm(pasta.filePath(QStringLiteral("quadro1.png")));
    const QString primeira = pasta.filePath(QStringLiteral("quadro1-1.png"));
    EXPECT_TRUE(QFileInfo::exists(primeira));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("quadro1-2.png"))));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("quadro1-3.png"))));
    // With several images, the notice names the first one in full and the last one by its name
    // after an ellipsis.
    EXPECT_EQ(preview.avisoSalvo->lblArquivo->text(), QStringLiteral("Relatório salvo em ") +
                                                          QDir::toNativeSeparators(primeira) +
                                                          QStringLiteral(" … quadro1-2.png"));
    // "Abrir" opens what was saved last with the desktop's program; the files saved are the
    // recent ones, the newest first, and the next dialog starts in their folder.
    preview.show();
    preview.activateWindow();
    // The preview must be the active window for Alt+B to reach its mnemonic.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    EXPECT_TRUE(preview.avisoSalvo->btnAbrir->isVisible());
    QTest::keyClick(&preview, Qt::Key_B, Qt::AltModifier);
    // A mnemonic presses its button as a click does, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !abertos.isEmpty(); }, 2000));
    EXPECT_EQ(abertos, QStringList{primeira});
    EXPECT_TRUE(preview.btnRecentes->isEnabled());
    // Newest first: the image save, named by its first image, comes before the earlier PDF.
    EXPECT_EQ(PreferenciasUsuario::recentes(), (QStringList{primeira, pdf}));
    EXPECT_EQ(PastaParaSalvar(), QFileInfo(pdf).absolutePath());
    EXPECT_TRUE(gravadas.mensagens.empty());
    // The lambda captures `abertos` by reference, so the opener is cleared before that list goes
    // out of scope.
    DefineAbridorDeArquivos({});
}

// Both formats report a missing target folder the same way: one error titled "Salvar relatório"
// that ends with the reason and the native path, and nothing in the status bar.
TEST(Visualizador, FalhaAoSalvarDizOMotivo) {
    QTemporaryDir pasta;
    MensagensGravadas gravadas;
    TfrmVisualizador preview(documentoDePaginas(1));
    const QString semPasta = pasta.filePath(QStringLiteral("nao-existe"));
    for (const char *arquivo : {"quadro1.pdf", "quadro1.png"}) {
        // Cleared for each format, so each save must produce exactly its own message.
        gravadas.mensagens.clear();
        preview.salvaEm(semPasta + QLatin1Char('/') + QString::fromLatin1(arquivo));
        ASSERT_EQ(gravadas.mensagens.size(), 1u) << arquivo;
        EXPECT_EQ(gravadas.mensagens[0].titulo, QStringLiteral("Salvar relatório"));
        EXPECT_EQ(gravadas.mensagens[0].icone, Icone::Erro);
        EXPECT_TRUE(gravadas.mensagens[0].texto.endsWith(
            QStringLiteral("\r\rMotivo: a pasta \"%1\" não existe.")
                .arg(QDir::toNativeSeparators(semPasta))))
            << gravadas.mensagens[0].texto.toStdString();
        EXPECT_TRUE(preview.StatusBar1->currentMessage().isEmpty()) << arquivo;
    }
}

} // namespace

// "Salvar" answers its underlined letter and the usual Ctrl+S alike: each opens the save dialog.
TEST(Visualizador, SaveAnswersItsLetterAndCtrlS) {
    TfrmVisualizador preview(documentoDePaginas(1));
    preview.show();
    for (const Qt::KeyboardModifier tecla : {Qt::AltModifier, Qt::ControlModifier}) {
        SCOPED_TRACE(tecla);
        // The window is activated before each key so that the shortcut reaches it.
        preview.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        QString aberto;
        QTimer vigia;
        // Every 20 ms, the timer checks whether a file dialog is the active modal window; if so it
        // records the title and rejects the dialog, so that the dialog's exec() returns.
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                aberto = d->windowTitle();
                d->reject();
            }
        });
        vigia.start(20);
        QTest::keyClick(&preview, Qt::Key_S, tecla);
        // qWaitFor runs the event loop, which lets the timer fire while the test waits up to 3 s.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !aberto.isEmpty(); }, 3000));
        EXPECT_EQ(aberto, QStringLiteral("Salvar relatório"));
    }
}
