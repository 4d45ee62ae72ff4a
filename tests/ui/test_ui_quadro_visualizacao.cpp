// The preview: page navigation within the report and saving as PDF or page images.
#include "ui/frm_visualizador.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

rpt::Document documentoDePaginas(int paginas) {
    rpt::Document d(rpt::PageSetup(), QStringLiteral("QUADRO 1"), QStringLiteral("teste"));
    for (int i = 0; i < paginas; ++i)
        d.addPage({});
    return d;
}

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

TEST(Visualizador, SalvaPdfOuUmaImagemPorPagina) {
    QTemporaryDir pasta;
    TfrmVisualizador preview(documentoDePaginas(2));
    preview.salvaEm(pasta.filePath(QStringLiteral("quadro1.pdf")));
    EXPECT_GT(QFileInfo(pasta.filePath(QStringLiteral("quadro1.pdf"))).size(), 0);
    preview.salvaEm(pasta.filePath(QStringLiteral("quadro1.png")));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("quadro1-1.png"))));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("quadro1-2.png"))));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("quadro1-3.png"))));
}

} // namespace
