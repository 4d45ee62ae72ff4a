// The main window: the launch-token check, the status bar and caption on show, the version
// text, "&Demonstrativos" and the close button, the focus colour, the help file, and the
// message boxes and wait window of the interaction.
#include "app/frm_principal_ensino.h"
#include "engine/relatorio_base.h"
#include "host/ajuda.h"
#include "host/versao_relatorio.h"
#include "platform/widgets/foco_colorido.h"
#include "platform/widgets/paleta_legivel.h"
#include "platform/widgets/rotulo_elidido.h"
#include "statements/indices/dm_indices.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/escolha_periodo.h"
#include "ui/frm_imprime.h"
#include "ui/frm_indices.h"
#include "ui/frm_interacao_janelas.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using uitest::MensagensGravadas;
using uitest::PastaProgramaTemporaria;

namespace {

// One launch case: the command-line arguments and whether FormCreate should accept them.
struct CasoToken {
    QStringList argumentos;
    bool valido;
};

// googletest uses this to name a failing parameter, printing the arguments joined by spaces in
// quotes, e.g. "norv-ensino EN".
void PrintTo(const CasoToken &c, std::ostream *os) {
    *os << '"' << c.argumentos.join(QLatin1Char(' ')).toStdString() << '"';
}

class TokenDeLancamento : public testing::TestWithParam<CasoToken> {};

// FormCreate's result tells whether the window may open; a refused launch records exactly one
// error message, and an accepted one records none.
TEST_P(TokenDeLancamento, SoOTokenDoModuloPrincipalAbreOPrograma) {
    const CasoToken &c = GetParam();
    MensagensGravadas gravadas;
    TFrmPrincipalEnsino principal(c.argumentos);
    EXPECT_EQ(principal.FormCreate(), c.valido);
    if (c.valido) {
        EXPECT_TRUE(gravadas.mensagens.empty());
        return;
    }
    ASSERT_EQ(gravadas.mensagens.size(), 1u);
    EXPECT_EQ(gravadas.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(gravadas.mensagens[0].texto,
              QStringLiteral("Este programa só pode ser executado pelo Módulo Principal !"));
    EXPECT_EQ(gravadas.mensagens[0].icone, Icone::Erro);
}

// The cases show the second argument compared case-sensitively ("en" refused, "EN" accepted) and
// arguments after it tolerated.
INSTANTIATE_TEST_SUITE_P(
    Argumentos, TokenDeLancamento,
    testing::Values(CasoToken{{}, false}, CasoToken{{QStringLiteral("norv-ensino")}, false},
                    CasoToken{{QStringLiteral("norv-ensino"), QStringLiteral("XX")}, false},
                    CasoToken{{QStringLiteral("norv-ensino"), QStringLiteral("en")}, false},
                    CasoToken{{QStringLiteral("norv-ensino"), QStringLiteral("EN")}, true},
                    CasoToken{{QStringLiteral("norv-ensino"), QStringLiteral("EN"),
                               QStringLiteral("PACOTE"), QStringLiteral("ANA")},
                              true}));

// SufixoVersaoRelatorio is cleared first so the check proves FormShow sets it; without a fourth
// argument the user panel shows only its label.
TEST(PrincipalFormShow, StatusSemArgumento3MostraSoUsuario) {
    PastaProgramaTemporaria pasta;
    SufixoVersaoRelatorio.clear();
    TFrmPrincipalEnsino principal({QStringLiteral("norv-ensino"), QStringLiteral("EN")});
    principal.FormShow();
    EXPECT_EQ(principal.textoStatus(2), QStringLiteral("Usuário: "));
    EXPECT_EQ(principal.textoStatus(3), QStringLiteral("Versão: " ENSINO_VERSION));
    EXPECT_EQ(principal.windowTitle(), QStringLiteral("Módulo de Ensino - {PCASP}"));
    EXPECT_EQ(SufixoVersaoRelatorio, QStringLiteral(" - Planilha - Versão 2018)"));
}

// The updater file's modification time is set to a known moment, so the caption must carry it as
// 04/03/2021 05:06:07; the fourth argument becomes the user in panel 2 even with an empty third.
TEST(PrincipalFormShow, CaptionComADataDoAtualizador) {
    PastaProgramaTemporaria pasta;
    QFile atualizador(pasta.cria(QStringLiteral("Quelvar2015.exe"), "MZ"));
    ASSERT_TRUE(atualizador.open(QIODevice::ReadWrite));
    ASSERT_TRUE(atualizador.setFileTime(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)),
                                        QFileDevice::FileModificationTime));
    atualizador.close();
    TFrmPrincipalEnsino principal(
        {QStringLiteral("norv-ensino"), QStringLiteral("EN"), QString(), QStringLiteral("MARIA")});
    principal.FormShow();
    EXPECT_EQ(principal.windowTitle(),
              QStringLiteral("Módulo de Ensino - {PCASP} - Atualizado dia 04/03/2021 05:06:07 - "
                             "Versão : " ENSINO_VERSION));
    EXPECT_EQ(principal.textoStatus(2), QStringLiteral("Usuário: MARIA"));
}

// A database with its client record: the municipality in panel 1, and the statement list.
class PrincipalComBanco : public testing::Test {
protected:
    // Declared before the database and the window, so both find the temporary program folder when
    // they are built.
    PastaProgramaTemporaria pasta;
    testsupport::AmbienteQuadro ambiente{QStringLiteral("2020")};
    TFrmPrincipalEnsino principal{{QStringLiteral("norv-ensino"), QStringLiteral("EN")}};

    // Closed lists are removed with deleteLater, so posted deferred deletes are flushed first;
    // otherwise a closed list would still be counted among the subwindows.
    int listasAbertas() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int n = 0;
        for (QMdiSubWindow *sub : principal.mdiArea()->subWindowList())
            n += qobject_cast<TFrmImprime *>(sub->widget()) != nullptr;
        return n;
    }
};

// A short municipality name fits the panel, so it is not elided and carries no tooltip.
TEST_F(PrincipalComBanco, MunicipioNoPainel1) {
    principal.FormShow();
    EXPECT_EQ(principal.textoStatus(1), QStringLiteral("Prefeitura Municipal de São Tomé"));
    EXPECT_FALSE(principal.painelStatus(1)->elidido());
    EXPECT_TRUE(principal.painelStatus(1)->toolTip().isEmpty());
}

// The window is shown before FormShow so the panel has its real width of 300 when the long name is
// elided.
TEST_F(PrincipalComBanco, NomeLongoDoMunicipioTerminaEmReticenciasComONomeNaDica) {
    const QString nome =
        QStringLiteral("Prefeitura Municipal de São Sebastião da Boa Vista do Norte");
    ambiente.banco().execute(QStringLiteral("UPDATE CADCLI SET CLNT1 = ?"), {nome});
    principal.show();
    principal.FormShow();
    EXPECT_EQ(principal.textoStatus(1), nome);
    const RotuloElidido *painel = principal.painelStatus(1);
    EXPECT_EQ(painel->width(), 300);
    const QString visivel = painel->textoVisivel();
    ASSERT_TRUE(painel->elidido());
    EXPECT_TRUE(visivel.endsWith(QStringLiteral("…")));
    // The visible text minus its ellipsis must be a prefix of the full name, and its drawn width
    // must fit inside the panel's contents.
    EXPECT_TRUE(nome.startsWith(visivel.chopped(1)));
    EXPECT_LE(painel->fontMetrics().horizontalAdvance(visivel), painel->contentsRect().width());
    EXPECT_EQ(painel->toolTip(), nome);
}

// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double contraste(QRgb a, QRgb b) {
    const auto luminancia = [](QRgb c) {
        const auto canal = [](int v) {
            const double x = v / 255.0;
            // Each 0 to 255 channel is made linear: values up to 0.03928 are divided by 12.92, the
            // rest raised to the power 2.4.
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(qRed(c)) + 0.7152 * canal(qGreen(c)) + 0.0722 * canal(qBlue(c));
    };
    const double la = luminancia(a);
    const double lb = luminancia(b);
    // The lighter luminance goes on top, so the order of the colours does not matter; white
    // against black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How the caption (or the glyph) of a button stands out from what is behind it: the button
// is painted with and without it, and the pixel it changes most is compared with the same
// pixel without it.
double destaque(QToolButton *botao, bool glifo) {
    // The button is grabbed as it is, then with its caption or glyph taken away, then restored, so
    // each state under test is left as found.
    const QImage com = botao->grab().toImage();
    const QString texto = botao->text();
    const QIcon icone = botao->icon();
    // Blanks instead of the caption keep the glyph where it was.
    if (glifo)
        botao->setIcon(QIcon());
    else
        botao->setText(QString(texto.size(), QLatin1Char(' ')));
    const QImage sem = botao->grab().toImage();
    if (glifo)
        botao->setIcon(icone);
    else
        botao->setText(texto);
    // Starting at 1 means a button where nothing changes scores 1 and fails either minimum.
    double maior = 1;
    // Only the overlap of the two images is compared, in case the two grabs differ in size.
    for (int y = 0; y < std::min(com.height(), sem.height()); ++y) {
        for (int x = 0; x < std::min(com.width(), sem.width()); ++x)
            maior = std::max(maior, contraste(com.pixel(x, y), sem.pixel(x, y)));
    }
    return maior;
}

// Activation is awaited so the focus and hover states are drawn as in an active window.
TEST_F(PrincipalComBanco, BotoesDaFaixaLegiveisEmTodoEstado) {
    principal.show();
    principal.activateWindow();
    // Waits at most about a second, in 100 steps of 10 ms, for the window manager to activate the
    // window.
    for (int i = 0; i < 100 && !principal.isActiveWindow(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Each state has a setter and an undo, so every state starts again from the normal button.
    const struct {
        const char *estado;
        std::function<void(QToolButton *)> poe;
        std::function<void(QToolButton *)> tira;
    } estados[] = {
        {"normal", [](QToolButton *) {}, [](QToolButton *) {}},
        {"hover", [](QToolButton *b) { b->setAttribute(Qt::WA_UnderMouse, true); },
         [](QToolButton *b) { b->setAttribute(Qt::WA_UnderMouse, false); }},
        {"pressed",
         [](QToolButton *b) {
             b->setAttribute(Qt::WA_UnderMouse, true);
             b->setDown(true);
         },
         [](QToolButton *b) {
             b->setDown(false);
             b->setAttribute(Qt::WA_UnderMouse, false);
         }},
        {"focus", [](QToolButton *b) { b->setFocus(Qt::TabFocusReason); },
         [](QToolButton *b) { b->clearFocus(); }},
        {"disabled", [](QToolButton *b) { b->setEnabled(false); },
         [](QToolButton *b) { b->setEnabled(true); }},
    };
    // Text wants 4.5:1; a glyph, and anything disabled, 3:1.
    const struct {
        QToolButton *botao;
        bool glifo;
    } botoes[] = {{principal.SpeedButton9, false}, {principal.SpeedButton1, true}};
    for (const auto &b : botoes) {
        for (const auto &e : estados) {
            SCOPED_TRACE(b.botao->objectName().toStdString() + " " + e.estado);
            e.poe(b.botao);
            // The minimum is chosen after the state is applied, so in the disabled state even the
            // text button SpeedButton9 needs only 3:1.
            const double minimo = b.glifo || !b.botao->isEnabled() ? 3.0 : 4.5;
            EXPECT_GE(destaque(b.botao, b.glifo), minimo);
            e.tira(b.botao);
        }
    }
}

// A second "&Demonstrativos" click closes and destroys the first list, leaving exactly one new
// visible list and no message.
TEST_F(PrincipalComBanco, DemonstrativosDuasVezesDeixaUmaListaNova) {
    principal.show();
    principal.SpeedButton9Click();
    QPointer<TFrmImprime> primeira = principal.listaAberta();
    ASSERT_TRUE(primeira);
    EXPECT_EQ(listasAbertas(), 1);

    principal.SpeedButton9Click();
    EXPECT_EQ(listasAbertas(), 1);
    EXPECT_TRUE(primeira.isNull()); // closed and destroyed
    ASSERT_TRUE(principal.listaAberta());
    EXPECT_TRUE(principal.listaAberta()->isVisible());
    EXPECT_TRUE(ambiente.interacao.mensagens.isEmpty());

    // The close button closes the list first, then the window.
    principal.SpeedButton1Click();
    // The close button closes the open list first; only a click with no list open hides the main
    // window.
    EXPECT_EQ(listasAbertas(), 0);
    EXPECT_TRUE(principal.isVisible());
    principal.SpeedButton1Click();
    EXPECT_FALSE(principal.isVisible());
}

// Every text the windows colour themselves, and the palette's own pairs once the program has
// made them readable, reach the guidelines' 4.5:1 (level AA) on what is behind them.
TEST(Contraste, TextosDasJanelasLegiveis) {
    // The original palette is kept so it can be restored at the end; EXPECT failures do not return
    // early, so the restore always runs.
    const QPalette antes = QApplication::palette();
    QApplication::setPalette(PaletaLegivel(antes));
    const QPalette p = QApplication::palette();
    QWidget faixa;
    // The header strip's colours come from what PintaCabecalho sets on it, not from the
    // application palette.
    PintaCabecalho(&faixa);
    const QColor branco(Qt::white);
    const struct {
        const char *texto;
        QColor cor;
        QColor fundo;
    } pares[] = {
        {"linha escolhida", p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)},
        {"dica de campo vazio", p.color(QPalette::PlaceholderText), p.color(QPalette::Base)},
        {"dica no campo com foco", p.color(QPalette::PlaceholderText),
         FocoColorido::clMoneyGreen()},
        {"texto de campo com foco", p.color(QPalette::Text), FocoColorido::clMoneyGreen()},
        {"texto", p.color(QPalette::Text), p.color(QPalette::Base)},
        {"rótulo", p.color(QPalette::WindowText), p.color(QPalette::Window)},
        {"botão", p.color(QPalette::ButtonText), p.color(QPalette::Button)},
        {"cabeçalho das janelas", faixa.palette().color(QPalette::WindowText),
         faixa.palette().color(QPalette::Window)},
        {"cumprido", TdmIndices::corCumprido(), branco},
        {"não cumprido", TdmIndices::corNaoCumprido(), branco},
        {"sem base", TFrmIndices::corSemBase(), branco},
        {"link da planilha", QColor(0, 0, 255), p.color(QPalette::Window)},
        {"total da consulta", QColor(0, 0, 128), p.color(QPalette::Window)},
    };
    for (const auto &par : pares)
        EXPECT_GE(ContrasteCores(par.cor, par.fundo), 4.5) << par.texto;
    QApplication::setPalette(antes);
}

// The focused control's base turns to the focus green (192, 220, 192) and gets back what it had
// when focus leaves.
TEST(FocoColorido, ControleComFocoFicaVerdeEVoltaAoSair) {
    FocoColorido foco;
    QWidget janela;
    auto *edit = new QLineEdit(&janela);
    auto *memo = new QPlainTextEdit(&janela);
    auto *combo = new QComboBox(&janela);
    auto *botao = new QPushButton(&janela);
    // A palette of its own must come back after focus leaves, not be replaced by the default.
    QPalette propria = memo->palette();
    propria.setColor(QPalette::Base, Qt::yellow);
    memo->setPalette(propria);
    const QColor baseEdit = edit->palette().color(QPalette::Base);
    const QColor baseBotao = botao->palette().color(QPalette::Base);

    foco.trocaFoco(nullptr, edit);
    EXPECT_EQ(edit->palette().color(QPalette::Base), FocoColorido::clMoneyGreen());
    foco.trocaFoco(edit, memo);
    EXPECT_EQ(edit->palette().color(QPalette::Base), baseEdit);
    // The edit had no palette of its own, so leaving focus removes the one set rather than leaving
    // a copy of the default.
    EXPECT_FALSE(edit->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(memo->palette().color(QPalette::Base), FocoColorido::clMoneyGreen());
    foco.trocaFoco(memo, combo);
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(combo->palette().color(QPalette::Base), FocoColorido::clMoneyGreen());
    foco.trocaFoco(combo, botao);
    EXPECT_EQ(combo->palette().color(QPalette::Base), edit->palette().color(QPalette::Base));
    // A push button's base is left alone when it takes focus.
    EXPECT_EQ(botao->palette().color(QPalette::Base), baseBotao);
    EXPECT_EQ(FocoColorido::clMoneyGreen(), QColor(192, 220, 192));
}

// The temporary folder has no help file, so opening a topic only records a warning naming the
// missing file.
TEST(AbreAjuda, ArquivoAusenteAvisa) {
    PastaProgramaTemporaria pasta;
    MensagensGravadas gravadas;
    AbreAjuda(QStringLiteral("::/norv8.htm"));
    ASSERT_EQ(gravadas.mensagens.size(), 1u);
    EXPECT_EQ(gravadas.mensagens[0].titulo, QStringLiteral("Arquivo de Ajuda"));
    EXPECT_EQ(gravadas.mensagens[0].texto,
              QStringLiteral("O Arquivo de Ajuda do Módulo Ensino (NORV_HELP_ENSINO.chm), \r\nNão "
                             "foi Encontrado, uma Atualização do Item \"Arquivo de Ajuda do Módulo "
                             "Ensino\"."));
    EXPECT_EQ(gravadas.mensagens[0].icone, Icone::Aviso);
}

TEST(InteracaoJanelas, QuebrasDeLinhaDoNucleo) {
    // "\r\n" and a lone "\r" each become one break, but "\n\r" becomes two, as "a\rb\r\nc\n\rd"
    // gives "a\nb\nc\n\nd".
    EXPECT_EQ(InteracaoJanelas::quebrasDeLinha(QStringLiteral("a\rb\r\nc\n\rd")),
              QStringLiteral("a\nb\nc\n\nd"));
}

TEST(InteracaoJanelas, MensagemDeRecusaComAsQuebrasDoTexto) {
    InteracaoJanelas janelas;
    QString mostrado;
    int linhas = 0;
    // Only a message box has the label named "qt_msgbox_label"; other modal windows are skipped.
    uitest::aoAbrirModal([&](QWidget *caixa) {
        const auto *rotulo = caixa->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (!rotulo)
            return;
        mostrado = rotulo->text();
        const QFontMetrics medida(rotulo->font());
        // The text is laid out at the label's width with word wrap and an unbounded height, and
        // the height over the line spacing gives the number of lines drawn.
        const QRect precisa =
            medida.boundingRect(QRect(0, 0, rotulo->contentsRect().width(), 100000),
                                Qt::AlignLeft | Qt::TextWordWrap, rotulo->text());
        linhas = qRound(double(precisa.height()) / medida.lineSpacing());
    });
    janelas.mensagem(QStringLiteral("Módulo Ensino"), TdmRelatorio::mensagemUltimoLancamento(),
                     Icone::Nenhum);
    EXPECT_EQ(mostrado, InteracaoJanelas::quebrasDeLinha(TdmRelatorio::mensagemUltimoLancamento()));
    // The three lines the message breaks itself, and no more.
    EXPECT_EQ(linhas, 3);
}

// Each wait raises a count, and the wait cursor stays until the matching last close; a close with
// no wait open does nothing.
TEST(InteracaoJanelas, AguardeAninhadoDevolveOCursor) {
    InteracaoJanelas janelas;
    janelas.mostraAguarde();
    janelas.mostraAguarde();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    janelas.fechaAguarde();
    EXPECT_NE(QApplication::overrideCursor(), nullptr); // the outer wait goes on
    janelas.fechaAguarde();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    janelas.fechaAguarde(); // one close too many does nothing
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
