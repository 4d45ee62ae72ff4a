// From a figure in the preview to its postings: the printed field found under the pointer, the
// listing with its total, search and export, and a total row that is not made of postings.
#include "platform/report/draw_op.h"
#include "statements/catalogo_quadros.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/arquivo_salvo.h"
#include "ui/frm_fontes_linha.h"
#include "ui/frm_lancamentos.h"
#include "ui/frm_visualizador.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using uitest::MensagensGravadas;
using uitest::PastaProgramaTemporaria;
using uitest::textosDaLinha;

namespace {

// Prints statement `id` for January and February 2020 and gives the source of the field
// `campo` printed last on the first page in a row that holds `valor` in `chave`.
std::shared_ptr<const rpt::CellSource> imprimeEAchaCelula(std::unique_ptr<TdmRelatorio> &modulo,
                                                          const QString &id, const QString &campo,
                                                          const QString &chave, int valor) {
    modulo = ProcuraQuadro(id)->cria();
    modulo->defineExercicio(QStringLiteral("2020"));
    EXPECT_TRUE(modulo->imprime(QStringLiteral("01/01/2020"), QStringLiteral("29/02/2020"),
                                QDate(2020, 1, 1), QDate(2020, 2, 29)));
    const rpt::Document doc = modulo->documento();
    std::shared_ptr<const rpt::CellSource> celula;
    for (const rpt::DrawOp &op : doc.page(0)) {
        const auto *t = std::get_if<rpt::TextRun>(&op);
        if (t && t->source && t->source->field == campo &&
            t->source->row.value(chave).toInt() == valor)
            celula = t->source;
    }
    return celula;
}

// A tax collected 1,000.00 (10/02/2020) and 500.00 (20/02/2020), 100.00 of it deducted
// (25/02/2020): Statement 1 shows 1,400.00 for its code.
class LancamentosDaCelula : public testing::Test {
protected:
    void SetUp() override {
        const QString imposto = testsupport::Codigos2018().imposto;
        ambiente.insere(testsupport::Arrecadacao(imposto, 1000, {}, {}, QDate(2020, 2, 10)));
        ambiente.insere(testsupport::Arrecadacao(imposto, 500, {}, {}, QDate(2020, 2, 20)));
        ambiente.insere({.balco = QStringLiteral("621320000"),
                         .codre = imposto,
                         .data = QDate(2020, 2, 25),
                         .credito = 100});
        modulo = ProcuraQuadro(QStringLiteral("1"))->cria();
        modulo->defineExercicio(QStringLiteral("2020"));
        ASSERT_TRUE(modulo->imprime(QStringLiteral("01/01/2020"), QStringLiteral("29/02/2020"),
                                    QDate(2020, 1, 1), QDate(2020, 2, 29)));
    }

    // The middle of the first printed field `campo` of the row whose TITULO starts as given.
    QPointF pontoDe(const rpt::Document &doc, const QString &campo, const QString &titulo) {
        for (const rpt::DrawOp &op : doc.page(0)) {
            const auto *t = std::get_if<rpt::TextRun>(&op);
            if (t && t->source && t->source->field == campo &&
                t->source->row.value(QStringLiteral("TITULO"))
                    .toString()
                    .trimmed()
                    .startsWith(titulo))
                return t->rect.center();
        }
        ADD_FAILURE() << "no " << campo.toStdString() << " for " << titulo.toStdString();
        return {};
    }

    testsupport::AmbienteQuadro ambiente{QStringLiteral("2020")};
    PastaProgramaTemporaria pasta{"[QUELVAR]\r\nQUADRO2=O\r\n"};
    MensagensGravadas gravadas;
    std::unique_ptr<TdmRelatorio> modulo;
};

} // namespace

TEST_F(LancamentosDaCelula, ADoubleClickedFigureListsItsPostings) {
    const rpt::Document doc = modulo->documento();
    TfrmVisualizador preview(doc);
    QList<rpt::CellSource> pedidas;
    preview.defineAoAbrirCelula([&](const rpt::CellSource &c) { pedidas.append(c); });
    preview.abreCelulaEm(
        pontoDe(doc, QStringLiteral("ACUMULADO"), testsupport::Codigos2018().imposto));
    ASSERT_EQ(pedidas.size(), 1);
    EXPECT_EQ(pedidas[0].pipeline, QStringLiteral("cdsQ1"));
    EXPECT_DOUBLE_EQ(pedidas[0].row.value(QStringLiteral("ACUMULADO")).toDouble(), 1400.00);
    // Nothing printed there: nothing asked.
    preview.abreCelulaEm(QPointF(1, 200));
    EXPECT_EQ(pedidas.size(), 1);

    QStringList vistas;
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("l.csv"));
    uitest::aoAbrirModal([&](QWidget *w) {
        auto *janela = qobject_cast<TfrmLancamentos *>(w);
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(janela->tbLancamentos->rowCount(), 3);
        for (int i = 0; i < 3; ++i)
            vistas.append(textosDaLinha(*janela->tbLancamentos, i, {0, 1, 10}).join(u' '));
        EXPECT_TRUE(janela->lblTotal->text().startsWith(QStringLiteral("Total: 1.400,00 em 3")))
            << janela->lblTotal->text().toStdString();
        // The search keeps the rows that hold the text, an amount with or without its
        // thousands' points; the total is the rows shown.
        const struct {
            const char *procura;
            int linhas;
            const char *total;
        } buscas[] = {{"621320000", 1, "Total: -100,00 em 1 de 3"},
                      {"1.000,00", 1, "Total: 1.000,00 em 1 de 3"},
                      {"1000,00", 1, "Total: 1.000,00 em 1 de 3"},
                      {"20/02", 1, "Total: 500,00 em 1 de 3"},
                      {"6212", 2, "Total: 1.500,00 em 2 de 3"},
                      {"14625,28", 0, "Nenhum lançamento encontrado com \"14625,28\"."},
                      {"", 3, "Total: 1.400,00 em 3 lançamento(s)"}};
        for (const auto &b : buscas) {
            SCOPED_TRACE(b.procura);
            janela->edLocalizar->clear();
            QTest::keyClicks(janela->edLocalizar, QString::fromUtf8(b.procura));
            EXPECT_EQ(janela->linhasVisiveis(), b.linhas);
            EXPECT_TRUE(janela->lblTotal->text().startsWith(QString::fromUtf8(b.total)))
                << janela->lblTotal->text().toStdString();
        }
        // The export writes the rows shown and says where it wrote them.
        QTest::keyClicks(janela->edLocalizar, QStringLiteral("6212"));
        EXPECT_TRUE(janela->exportaPara(csv));
        EXPECT_TRUE(janela->avisoExportado->isVisibleTo(janela));
        EXPECT_EQ(janela->avisoExportado->lblArquivo->text(),
                  QStringLiteral("2 lançamento(s) exportado(s) para ") +
                      QDir::toNativeSeparators(csv));
        EXPECT_EQ(janela->avisoExportado->caminho(), csv);
    });
    AbreLancamentosDaCelula(*modulo, pedidas[0], nullptr);
    EXPECT_EQ(vistas, QStringList({"10/02/2020 621200000 1.000,00", "20/02/2020 621200000 500,00",
                                   "25/02/2020 621320000 -100,00"}));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.startsWith("\xEF\xBB\xBF"
                                 "DATA;CONTA;RECEITA;DESPESA;FONTE;VINCULO;CODIGO;"
                                 "ENTIDADE;DEBITO;CREDITO;VALOR\r\n"))
        << texto.toStdString();
    EXPECT_EQ(texto.count("\r\n"), 3);
    EXPECT_FALSE(texto.contains(";-100\r\n")) << texto.toStdString();
    EXPECT_TRUE(gravadas.mensagens.empty());
}

// A total row adds up other rows: it lists their cells of its column (the tax's row,
// 1,400.00) with their total, and that cell opens its postings.
TEST_F(LancamentosDaCelula, ATotalRowListsTheRowsItAddsUp) {
    const rpt::Document doc = modulo->documento();
    TfrmVisualizador preview(doc);
    preview.defineAoAbrirCelula(
        [&](const rpt::CellSource &c) { AbreLancamentosDaCelula(*modulo, c, &preview); });
    QStringList fontes;
    QString total;
    int lancamentos = -1;
    uitest::aoAbrirModal([&](QWidget *w) {
        auto *janela = qobject_cast<TfrmFontesLinha *>(w);
        ASSERT_NE(janela, nullptr);
        for (int i = 0; i < janela->tbFontes->rowCount(); ++i)
            fontes.append(textosDaLinha(*janela->tbFontes, i, {0, 2, 3, 4, 5}).join(u' '));
        total = janela->lblTotal->text();
        uitest::aoAbrirModal([&](QWidget *l) {
            auto *lista = qobject_cast<TfrmLancamentos *>(l);
            ASSERT_NE(lista, nullptr);
            lancamentos = lista->tbLancamentos->rowCount();
        });
        janela->abre(0);
    });
    preview.abreCelulaEm(pontoDe(doc, QStringLiteral("ACUMULADO"), QStringLiteral("IMPOSTOS")));
    // The column as the statement heads it.
    EXPECT_EQ(fontes, QStringList({"QUADRO 1 Arrecadação até o Período 1.400,00 + lançamentos"}));
    EXPECT_EQ(total, QStringLiteral("Total das linhas: 1.400,00"));
    EXPECT_EQ(lancamentos, 3);
    EXPECT_TRUE(gravadas.mensagens.empty());
}

// A line of Statement 5 summed from Statement 3's rows lists them; one of them opens its
// postings. FUNDEB teaching staff (02/271/361, 3.1.90.11.01) paid 2,500.00 and a retirement
// (3.1.90.01.01) paid 300.00: the line "MAGISTÉRIO" adds up both in each execution column.
TEST(LancamentosDeLinhaComposta, TheSourceRowsOpenTheirPostings) {
    testsupport::AmbienteQuadro ambiente{QStringLiteral("2020")};
    PastaProgramaTemporaria pasta{"[QUELVAR]\r\nQUADRO2=O\r\n"};
    MensagensGravadas gravadas;
    const QDate fevereiro(2020, 2, 10);
    for (const auto &[catec, valor] : {std::pair{"3.1.90.11.01", 2500.0}, {"3.1.90.01.01", 300.0}})
        ambiente.insere(testsupport::Despesa(
            {361, QStringLiteral("02"), QStringLiteral("271"), QString::fromLatin1(catec)},
            testsupport::Fase::Pago, valor, fevereiro));
    std::unique_ptr<TdmRelatorio> modulo;
    const auto celula = imprimeEAchaCelula(modulo, QStringLiteral("5"), QStringLiteral("EMPENHADO"),
                                           QStringLiteral("ORDEM"), 2);
    ASSERT_TRUE(celula);
    QStringList fontes;
    int lancamentos = -1;
    uitest::aoAbrirModal([&](QWidget *w) {
        auto *janela = qobject_cast<TfrmFontesLinha *>(w);
        ASSERT_NE(janela, nullptr);
        for (int i = 0; i < janela->tbFontes->rowCount(); ++i)
            fontes.append(textosDaLinha(*janela->tbFontes, i, {0, 1, 2, 3}).join(u' '));
        uitest::aoAbrirModal([&](QWidget *l) {
            auto *lista = qobject_cast<TfrmLancamentos *>(l);
            ASSERT_NE(lista, nullptr);
            lancamentos = lista->tbLancamentos->rowCount();
        });
        janela->abre(janela->tbFontes->rowCount() - 1);
    });
    AbreLancamentosDaCelula(*modulo, *celula, nullptr);
    // The committed column only, headed as Statement 3 heads it; the rows told apart by their
    // codes.
    const QString linha = QStringLiteral("QUADRO 3 FUNÇÃO: 12 - EDUCAÇÃO / SUBFUNÇÕES TÍPICAS DE "
                                         "EDUCAÇÃO — Função 12 · Subfunção 361 · Fonte 02 · "
                                         "Vínculo 271 · Código 001 · Categoria ");
    EXPECT_EQ(fontes,
              QStringList({linha + QStringLiteral("3.1.90.01.01 Despesa Empenhada 300,00"),
                           linha + QStringLiteral("3.1.90.11.01 Despesa Empenhada 2.500,00")}));
    EXPECT_EQ(lancamentos, 1);
    EXPECT_TRUE(gravadas.mensagens.empty());
}

// Statement 8's revenue is Statement 1's total: a double-click lists that row, which opens the
// rows it adds up in turn. The tax collected 1,000.00 on 10/02.
TEST(LancamentosDeLinhaComposta, TheRevenueOfStatement8OpensStatement1sTotal) {
    testsupport::AmbienteQuadro ambiente{QStringLiteral("2020")};
    PastaProgramaTemporaria pasta{"[QUELVAR]\r\nQUADRO2=O\r\n"};
    MensagensGravadas gravadas;
    ambiente.insere(testsupport::Arrecadacao(testsupport::Codigos2018().imposto, 1000.00, {}, {},
                                             QDate(2020, 2, 10)));
    std::unique_ptr<TdmRelatorio> modulo;
    const auto celula = imprimeEAchaCelula(modulo, QStringLiteral("8"), QStringLiteral("VALOR"),
                                           QStringLiteral("SEQ"), 1);
    ASSERT_TRUE(celula);
    QStringList fontes;
    QString titulo;
    QStringList linhasDoTotal;
    uitest::aoAbrirModal([&](QWidget *w) {
        auto *janela = qobject_cast<TfrmFontesLinha *>(w);
        ASSERT_NE(janela, nullptr);
        titulo = janela->lblLinha->text();
        for (int i = 0; i < janela->tbFontes->rowCount(); ++i)
            fontes.append(textosDaLinha(*janela->tbFontes, i, {0, 1, 2, 3, 5}).join(u' '));
        uitest::aoAbrirModal([&](QWidget *l) {
            auto *total = qobject_cast<TfrmFontesLinha *>(l);
            ASSERT_NE(total, nullptr);
            for (int i = 0; i < total->tbFontes->rowCount(); ++i)
                linhasDoTotal.append(textosDaLinha(*total->tbFontes, i, {1, 2, 3}).join(u' '));
        });
        janela->abre(0);
    });
    AbreLancamentosDaCelula(*modulo, *celula, nullptr);
    // No heading over the figure: its row's title names it.
    EXPECT_EQ(titulo, QStringLiteral("Cálculo Estimado do Repasse Decendial no Trimestre — Valor "
                                     "da Receita Arrecadada: 1.000,00"));
    EXPECT_EQ(fontes, QStringList({"QUADRO 1 TOTAL DE RECEITAS Arrecadação até o Período 1.000,00 "
                                   "outras linhas"}));
    EXPECT_EQ(linhasDoTotal, QStringList({"PROPRIOS Arrecadação até o Período 1.000,00",
                                          "TRANSFERÊNCIAS Arrecadação até o Período 0,00"}));
    EXPECT_TRUE(gravadas.mensagens.empty());
}
