/*
 * Builds the module's main window: a teal banner with a close button on top, and below it a fixed
 * left column of two large flat buttons beside an MDI area, plus a menu bar and a five-panel
 * status bar. The constructor only lays out the widgets. FormCreate must then check the launch
 * token, and the first showEvent runs FormShow once to fill the title and the status panels.
 * "Demonstrativos" opens the statement list as a frameless, maximized sub-window; the other
 * entries run modal dialogs whose std::exception failures go to MostraErro. The banner's close
 * button closes the visible active sub-window first, and the main window only when none is
 * visible.
 */
#include "app/frm_principal_ensino.h"

#include "platform/widgets/icone_pintado.h"

#include "host/acerta_contas.h"
#include "host/interacao.h"
#include "host/mensagens.h"
#include "host/pasta_programa.h"
#include "host/tdm.h"
#include "host/versao_executavel.h"
#include "host/versao_relatorio.h"
#include "platform/widgets/foco_colorido.h"
#include "platform/widgets/menu_teclado.h"
#include "platform/widgets/rotulo_elidido.h"
#include "statements/catalogo_quadros.h"
#include "ui/frm_consulta_contas.h"
#include "ui/frm_define_assina.h"
#include "ui/frm_imprime.h"
#include "ui/frm_indices.h"
#include "ui/frm_parametros.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Base teal of the banner; the group title uses kTeal.darker(140), and the left panel uses its own
// darker fixed colour.
const QColor kTeal(0, 123, 123);

// autoFillBackground is required, or a plain child QWidget does not paint the palette's Window
// colour. Labels use WindowText and tool buttons use ButtonText, so both take the caption colour,
// which is white unless given.
void pinta(QWidget *w, const QColor &fundo, const QColor &texto = Qt::white) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::ButtonText, texto);
    w->setPalette(p);
}

// The banner's picture: an open book and the module's name.
QPixmap figuraFaixa() {
    // Drawn on a 600x60 pixmap. The book fills roughly the left 60 pixels, and both text rows
    // start near x=70 beside it: the title from y 4 to 34, the subtitle from 34 to 54.
    return PixmapPintado(600, 60, [](QPainter &g) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(Qt::white, 2));
        g.setBrush(QColor(255, 255, 255, 40));
        QPainterPath livro;
        livro.moveTo(30, 16);
        livro.cubicTo(22, 10, 10, 10, 6, 13);
        livro.lineTo(6, 46);
        livro.cubicTo(10, 43, 22, 43, 30, 49);
        livro.cubicTo(38, 43, 50, 43, 54, 46);
        livro.lineTo(54, 13);
        livro.cubicTo(50, 10, 38, 10, 30, 16);
        livro.closeSubpath();
        g.drawPath(livro);
        // The spine runs from the top dip at (30,16) to the bottom point at (30,49), where the two
        // page curves meet.
        g.drawLine(30, 16, 30, 49);
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(24);
        g.setFont(f);
        g.drawText(QRect(70, 4, 520, 30), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Módulo de Ensino"));
        f.setBold(false);
        f.setPixelSize(13);
        g.setFont(f);
        g.setPen(QColor(220, 240, 240));
        g.drawText(QRect(72, 34, 520, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Aplicação de recursos na educação - Plano de Contas Kormat"));
    });
}

// The flat buttons stand on the teal panels with white captions and glyphs. The style's own
// hover and pressed faces are light, which would swallow the white: here the face only ever
// darkens, the focus shows as a white dotted rim, and a disabled button keeps a pale teal text
// that still reads on the panel.
const QColor kFaceSobre(0, 70, 70);
const QColor kFacePressionada(0, 45, 45);
const QColor kBordaSobre(120, 190, 190);
const QColor kTextoInativo(175, 208, 208);

// Placeholders %1 to %4 are filled in argument order from the colour constants. %2 appears twice,
// so hover and pressed share one rim colour. Each button applies the sheet to itself only.
QString estiloBotaoPlano() {
    return QStringLiteral("QToolButton { color: white; background: transparent;"
                          " border: 1px solid transparent; border-radius: 4px; padding: 3px; }"
                          "QToolButton:hover { background: %1; border-color: %2; }"
                          "QToolButton:pressed { background: %3; border-color: %2; }"
                          "QToolButton:focus { border: 1px dotted white; }"
                          "QToolButton:disabled { color: %4; }")
        .arg(kFaceSobre.name(), kBordaSobre.name(), kFacePressionada.name(), kTextoInativo.name());
}

// A 28x28 circled cross, the same size as SpeedButton1's iconSize, so the icon is not scaled. The
// colour is a parameter so one drawing serves both icon states.
QPixmap glifoFechar(const QColor &cor) {
    return PixmapPintado(28, 28, [cor](QPainter &g) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(cor, 2));
        g.setBrush(QColor(255, 255, 255, 30));
        g.drawEllipse(2, 2, 24, 24);
        g.setPen(QPen(cor, 3, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(10, 10, 18, 18);
        g.drawLine(18, 10, 10, 18);
    });
}

// The Disabled pixmap replaces the style's generated grey, keeping the cross readable on the teal
// banner in the pale text colour.
QIcon iconeFechar() {
    QIcon icone(glifoFechar(Qt::white));
    icone.addPixmap(glifoFechar(kTextoInativo), QIcon::Disabled);
    return icone;
}

// A sheet with a bar chart: the statements.
QIcon iconeDemonstrativos() {
    return IconePintado(40, 40, [](QPainter &g) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(40, 40, 40), 1.5));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7, 3, 26, 34));
        g.setPen(Qt::NoPen);
        // Bar i sits 7 pixels right of bar i-1 and grows up from the baseline y=33. The middle
        // bar, height 20, spans y 13 to 33.
        const QColor barras[] = {QColor(0, 123, 123), QColor(230, 160, 0), QColor(40, 90, 170)};
        const int alturas[] = {12, 20, 16};
        for (int i = 0; i < 3; ++i) {
            g.setBrush(barras[i]);
            g.drawRect(QRectF(11 + i * 7, 33 - alturas[i], 5, alturas[i]));
        }
        g.setPen(QPen(QColor(120, 120, 120), 1));
        g.drawLine(QPointF(10, 8), QPointF(30, 8));
    });
}

// A gauge with its needle past the mark: the minimums.
QIcon iconeIndices() {
    return IconePintado(40, 40, [](QPainter &g) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(Qt::white, 3));
        // Angles are in sixteenths of a degree, counter-clockwise from 3 o'clock: 180*16 is the
        // white upper half, and the amber 60*16 arc then repaints its first third on the right.
        g.drawArc(QRectF(5, 8, 30, 30), 0, 180 * 16);
        g.setPen(QPen(QColor(230, 160, 0), 3));
        g.drawArc(QRectF(5, 8, 30, 30), 0, 60 * 16);
        g.setPen(QPen(QColor(40, 40, 40), 2.5));
        // The needle leaves the hub at (20,23) and ends at (31,14), inside the amber sector.
        g.drawLine(QPointF(20, 23), QPointF(31, 14));
        g.setBrush(QColor(40, 40, 40));
        g.drawEllipse(QPointF(20, 23), 2.5, 2.5);
    });
}

} // namespace

// Widgets are created without a parent and adopted by the layouts; setCentralWidget then gives the
// whole tree to the window. The token is not checked here, so building the window never fails.
TFrmPrincipalEnsino::TFrmPrincipalEnsino(const QStringList &argumentos, QWidget *parent)
    : QMainWindow(parent), m_argumentos(argumentos) {
    setObjectName(QStringLiteral("FrmPrincipalEnsino"));
    setWindowTitle(captionInicial());
    resize(1024, 700);
    m_foco = new FocoColorido(this);

    m_mdi = new QMdiArea;
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(171, 171, 171));

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(0, 0, 0, 0);
    meio->setSpacing(0);
    meio->addWidget(montaGrupo());
    // Stretch 1 gives the MDI area all the width the 127-pixel group leaves. The stretch on meio
    // likewise gives it all the height below the 68-pixel banner.
    meio->addWidget(m_mdi, 1);
    auto *central = new QWidget;
    auto *coluna = new QVBoxLayout(central);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(montaFaixa());
    coluna->addLayout(meio, 1);
    setCentralWidget(central);

    montaMenu();
    montaStatus();
}

TFrmPrincipalEnsino::~TFrmPrincipalEnsino() = default;

// Returns a parentless strip for the caller's layout to adopt. SpeedButton1 is kept in the public
// member so callers can reach the button.
QWidget *TFrmPrincipalEnsino::montaFaixa() {
    auto *faixa = new QWidget;
    faixa->setObjectName(QStringLiteral("pnFaixa"));
    faixa->setFixedHeight(68);
    pinta(faixa, kTeal);
    auto *figura = new QLabel;
    figura->setPixmap(figuraFaixa());
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(iconeFechar());
    SpeedButton1->setIconSize(QSize(28, 28));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolTip(QStringLiteral("Fechar"));
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(estiloBotaoPlano());
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipalEnsino::SpeedButton1Click);
    auto *linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(10, 4, 14, 4);
    linha->addWidget(figura);
    // The stretch pushes the close button to the right edge whatever the window width.
    linha->addStretch();
    linha->addWidget(SpeedButton1);
    return faixa;
}

// The panel is fixed at 127 pixels, the same width as the first status panel.
QWidget *TFrmPrincipalEnsino::montaGrupo() {
    auto *painel = new QWidget;
    painel->setObjectName(QStringLiteral("pnEsquerdo"));
    painel->setFixedWidth(127);
    pinta(painel, QColor(0, 96, 96));

    auto *titulo = new QLabel(QStringLiteral("Ensino"));
    titulo->setObjectName(QStringLiteral("RzGroupBar1Ensino"));
    pinta(titulo, kTeal.darker(140));
    titulo->setContentsMargins(8, 5, 8, 5);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    // Both group buttons share the title's bold font, expand to the panel's width, and stand at
    // least 72 pixels tall to fit the 40-pixel icon with its text underneath. The ampersand gives
    // Alt+D.
    SpeedButton9 = new QToolButton;
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButton9->setText(QStringLiteral("&Demonstrativos"));
    SpeedButton9->setIcon(iconeDemonstrativos());
    SpeedButton9->setIconSize(QSize(40, 40));
    SpeedButton9->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SpeedButton9->setAutoRaise(true);
    SpeedButton9->setCursor(Qt::PointingHandCursor);
    SpeedButton9->setFont(negrito);
    SpeedButton9->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SpeedButton9->setMinimumHeight(72);
    SpeedButton9->setStyleSheet(estiloBotaoPlano());
    connect(SpeedButton9, &QToolButton::clicked, this, &TFrmPrincipalEnsino::SpeedButton9Click);

    SpeedButtonIndices = new QToolButton;
    SpeedButtonIndices->setObjectName(QStringLiteral("SpeedButtonIndices"));
    // The ampersand makes N the mnemonic (Alt+N); the tooltip carries the full name that the short
    // caption leaves out.
    SpeedButtonIndices->setText(QStringLiteral("Í&ndices"));
    SpeedButtonIndices->setToolTip(QStringLiteral("Índices Legais da Educação"));
    SpeedButtonIndices->setIcon(iconeIndices());
    SpeedButtonIndices->setIconSize(QSize(40, 40));
    SpeedButtonIndices->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SpeedButtonIndices->setAutoRaise(true);
    SpeedButtonIndices->setCursor(Qt::PointingHandCursor);
    SpeedButtonIndices->setFont(negrito);
    SpeedButtonIndices->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SpeedButtonIndices->setMinimumHeight(72);
    SpeedButtonIndices->setStyleSheet(estiloBotaoPlano());
    connect(SpeedButtonIndices, &QToolButton::clicked, this,
            &TFrmPrincipalEnsino::SpeedButtonIndicesClick);

    auto *coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    coluna->addWidget(titulo);
    coluna->addWidget(SpeedButton9);
    coluna->addWidget(SpeedButtonIndices);
    // The trailing stretch keeps the buttons at the top instead of spreading them down the panel.
    coluna->addStretch();
    return painel;
}

// The captions carry leading and trailing spaces, which widen the entries on the bar and in the
// menu.
void TFrmPrincipalEnsino::montaMenu() {
    QMenu *configuracoes =
        menuBar()->addMenu(QStringLiteral("     &Configurações e Parâmetros    "));
    configuracoes->setObjectName(QStringLiteral("ConfiguraeseParmetros1"));
    QAction *quadro2 =
        configuracoes->addAction(QStringLiteral("     Configuração para o &Quadro 2    "));
    quadro2->setObjectName(QStringLiteral("ConfiguraoparaoQuadro21"));
    connect(quadro2, &QAction::triggered, this, &TFrmPrincipalEnsino::ConfiguraoparaoQuadro21Click);

    // A window-owned action placed in no menu. The menu entry only forwards to its trigger, so
    // calling AcDefineAssina->trigger() opens the same dialog as the menu.
    AcDefineAssina = new QAction(QStringLiteral("Configurar Assinaturas"), this);
    AcDefineAssina->setObjectName(QStringLiteral("AcDefineAssina"));
    connect(AcDefineAssina, &QAction::triggered, this, &TFrmPrincipalEnsino::AcDefineAssinaExecute);
    QAction *assinaturas = configuracoes->addAction(QStringLiteral("     Configurar &Assinaturas"));
    assinaturas->setObjectName(QStringLiteral("ConfigurarAssinaturas1"));
    connect(assinaturas, &QAction::triggered, AcDefineAssina, &QAction::trigger);

    // Added straight to the bar with no submenu, so a click triggers the query at once.
    QAction *consulta = menuBar()->addAction(QStringLiteral("  C&onsulta   "));
    consulta->setObjectName(QStringLiteral("ConsultaparaConferencia1"));
    connect(consulta, &QAction::triggered, this,
            &TFrmPrincipalEnsino::ConsultaparaConferencia1Click);

    // The menu bar by keyboard as on the accountants' desktops: Alt alone, or F10, takes the
    // keyboard to it.
    MenuComTeclado(menuBar());
    // WindowShortcut makes F10 work anywhere in this window, MDI sub-windows included, but not in
    // the separate top-level dialogs.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [this] {
        // Highlights the first entry, the settings menu; on an empty bar nothing happens.
        const QList<QAction *> acoes = menuBar()->actions();
        if (!acoes.isEmpty())
            menuBar()->setActiveAction(acoes.first());
    });
}

// Five sunken panels in a fixed order: under the group, client, user, version, and a fixed tag in
// the last. m_status keeps them by index, so FormShow, textoStatus and painelStatus depend on that
// order and count.
void TFrmPrincipalEnsino::montaStatus() {
    QStatusBar *barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    const struct {
        int largura;
        Qt::Alignment alinhamento;
    } paineis[] = {{127, Qt::AlignHCenter},
                   {300, Qt::AlignLeft},
                   {150, Qt::AlignLeft},
                   {120, Qt::AlignHCenter},
                   {50, Qt::AlignLeft}};
    for (const auto &p : paineis) {
        auto *painel = new RotuloElidido;
        painel->setFixedWidth(p.largura);
        // Vertical centring is added to every panel's horizontal alignment.
        painel->setAlignment(p.alinhamento | Qt::AlignVCenter);
        painel->setFrameShape(QFrame::Panel);
        painel->setFrameShadow(QFrame::Sunken);
        painel->setContentsMargins(3, 0, 3, 0);
        barra->addWidget(painel);
        m_status.append(painel);
    }
    m_status[4]->setText(QStringLiteral("NORV"));
}

// An index outside the list gives an empty string: with five panels, textoStatus(5) or
// textoStatus(-1) returns "".
QString TFrmPrincipalEnsino::textoStatus(int painel) const {
    return painel >= 0 && painel < m_status.size() ? m_status[painel]->text() : QString();
}

// QList::value returns nullptr outside 0..size-1, so callers must check the result.
RotuloElidido *TFrmPrincipalEnsino::painelStatus(int painel) const {
    return m_status.value(painel);
}

// Static, so it can run before any window exists. Argument 0 is the program path, so the token
// must be exactly argument 1. With no argument 1, value() gives an empty string, which fails the
// comparison and shows the error.
bool TFrmPrincipalEnsino::TokenValido(const QStringList &argumentos) {
    if (argumentos.value(1) == tokenLancamento())
        return true;
    interacao().mensagem(QStringLiteral("Atenção"), mensagemToken(), Icone::Erro);
    return false;
}

// Nothing else is set up here. On false the caller must stop without showing the window.
bool TFrmPrincipalEnsino::FormCreate() {
    return TokenValido(m_argumentos);
}

// The base handler always runs first. m_mostrado limits FormShow to the first show event; later
// ones, such as a restore, skip it.
void TFrmPrincipalEnsino::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

void TFrmPrincipalEnsino::FormShow() {
    // If that file exists in the program folder, its modification time goes into the title, with
    // the date in the locale's short format and the time as HH:mm:ss. Otherwise the title stays
    // captionInicial.
    const QFileInfo atualizador(PastaPrograma() + QStringLiteral("Quelvar2015.exe"));
    if (atualizador.exists()) {
        const QDateTime quando = atualizador.lastModified();
        const QLocale local;
        setWindowTitle(captionInicial() + QStringLiteral(" - Atualizado dia ") +
                       local.toString(quando.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                       local.toString(quando.time(), QStringLiteral("HH:mm:ss")) +
                       QStringLiteral(" - Versão : ") + VersaoExecutavel());
    }
    // With no dm, the client panel stays empty. A failure while opening the client is reported,
    // and the remaining panels are still filled.
    if (dm) {
        try {
            dm->abreCliente();
            m_status[1]->setText(dm->cliente(QStringLiteral("CLNT1")));
        } catch (const std::exception &e) {
            MostraErro(e);
        }
    }
    // value(3) gives an empty string when the user's name was not passed, leaving just the label.
    m_status[2]->setText(QStringLiteral("Usuário: ") + m_argumentos.value(3));
    m_status[3]->setText(QStringLiteral("Versão: ") + VersaoExecutavel());
    SufixoVersaoRelatorio = kSufixoVersaoRelatorio;
    // The keyboard starts on the module's work, not on the banner's close button.
    SpeedButton9->setFocus(Qt::OtherFocusReason);
}

// Returns the first visible sub-window holding a TFrmImprime, or nullptr when none is open or it
// is hidden.
TFrmImprime *TFrmPrincipalEnsino::listaAberta() const {
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (auto *lista = qobject_cast<TFrmImprime *>(sub->widget()); lista && sub->isVisible())
            return lista;
    }
    return nullptr;
}

// Modal and on the stack: exec blocks until the dialog closes, and the dialog is destroyed on
// return.
void TFrmPrincipalEnsino::SpeedButtonIndicesClick() {
    TFrmIndices janela(this);
    janela.exec();
}

// With a data module, the pending bank accounts are checked while the waiting message shows; any
// found are adjusted first and the result is reported. A std::exception at this stage stops before
// the list opens.
void TFrmPrincipalEnsino::SpeedButton9Click() {
    try {
        bool pendentes = false;
        if (dm)
            interacao().aguarda(QStringLiteral("Verificando as contas bancárias"),
                                [&pendentes] { pendentes = ContasPendentes(); });
        // pendentes stays false without dm, so the adjustment is skipped.
        if (pendentes) {
            const ResultadoAcerto acerto = ACERTA_CONTAS_BANCARIA();
            interacao().mensagem(tituloAcerto(), acerto.texto(), Icone::Informacao);
        }
    } catch (const std::exception &e) {
        MostraErro(e);
        return;
    }
    // The visible active sub-window is closed before the new list is added. Sub-windows added here
    // are deleted on close.
    if (QMdiSubWindow *ativa = m_mdi->currentSubWindow(); ativa && ativa->isVisible())
        ativa->close();
    // Updates are off while the sub-window is added and maximized, then turned back on.
    setUpdatesEnabled(false);
    auto *lista = new TFrmImprime(CatalogoQuadros());
    // Frameless, so there is no title bar; SpeedButton1Click closes it. The area takes ownership
    // of the list.
    QMdiSubWindow *sub = m_mdi->addSubWindow(lista, Qt::FramelessWindowHint);
    // Closing deletes the sub-window and the list inside it, after which listaAberta no longer
    // finds it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    setUpdatesEnabled(true);
    // The keyboard goes on in the list: the arrows and Enter open a statement.
    lista->setFocus(Qt::OtherFocusReason);
}

// First click, with a visible active sub-window, closes only that; a click with none visible
// closes the main window.
void TFrmPrincipalEnsino::SpeedButton1Click() {
    if (QMdiSubWindow *ativa = m_mdi->currentSubWindow(); ativa && ativa->isVisible()) {
        ativa->close();
        return;
    }
    close();
}

// The dialog is built inside the try, so an exception from its constructor or from exec is
// reported instead of leaving the slot. The two handlers below follow the same pattern.
void TFrmPrincipalEnsino::ConfiguraoparaoQuadro21Click() {
    try {
        TfrmParamentros janela(this);
        janela.exec();
    } catch (const std::exception &e) {
        MostraErro(e);
    }
}

void TFrmPrincipalEnsino::AcDefineAssinaExecute() {
    try {
        TFDefineAssina janela(this);
        janela.exec();
    } catch (const std::exception &e) {
        MostraErro(e);
    }
}

void TFrmPrincipalEnsino::ConsultaparaConferencia1Click() {
    try {
        TFrmConsultaContas janela(this);
        janela.exec();
    } catch (const std::exception &e) {
        MostraErro(e);
    }
}
