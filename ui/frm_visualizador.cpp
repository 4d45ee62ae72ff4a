/*
 * Shows an rpt::Document as page images in a modal, maximised window with printing, saving, recent
 * files, page navigation and zoom. Three pieces of state drive everything: the page index
 * m_pagina, the zoom mode m_zoom, and m_escolhida, the index of the picked draw operation on the
 * current page (-1 for none). desenha() is the one place that renders the page, frames the picked
 * figure, syncs the page box and the navigation buttons, and scrolls. Keys, the wheel and
 * double-clicks reach the page through eventFilter. Opening a figure goes to the callback given
 * from outside. Saving writes a PDF or one PNG per page and reports through the status bar and the
 * recent-files list.
 */
#include "ui/frm_visualizador.h"

#include "settings/preferencias_usuario.h"
#include "ui/abre_arquivo.h"
#include "ui/arquivo_salvo.h"

#include "host/interacao.h"
#include "host/motivo_gravacao.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_error.h"
#include "platform/report/document_renderer.h"
#include "platform/report/report_error.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Used with 96 pixels per inch at 100%: 100% is 96/25.4 ≈ 3.78 pixels per millimetre.
constexpr double kMmPorPolegada = 25.4;
const QString kFiltroPdf = QStringLiteral("Documento PDF (*.pdf)");
const QString kFiltroPng = QStringLiteral("Imagens PNG, uma por página (*.png)");
// passoDeZoom steps through these values, and the combo box lists the same ones, so a step always
// lands on an item that findData finds.
const int kZooms[] = {50, 75, 100, 125, 150, 200};
// The picked figure's frame: the module's teal, which stands out of the black-on-white page.
const QColor kCorEscolha(0, 123, 123);

} // namespace

TfrmVisualizador::TfrmVisualizador(rpt::Document documento, QWidget *parent)
    : QDialog(parent), m_documento(std::move(documento)) {
    setObjectName(QStringLiteral("frmVisualizador"));
    setWindowTitle(m_documento.title().isEmpty() ? QStringLiteral("Visualização")
                                                 : m_documento.title());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(6, 4, 6, 4);
    QToolButton *imprimir = botao(QStringLiteral("&Imprimir"), QStringLiteral("Imprimir (Ctrl+P)"));
    connect(imprimir, &QToolButton::clicked, this, &TfrmVisualizador::imprime);
    QToolButton *salvar =
        botao(QStringLiteral("&Salvar"), QStringLiteral("Salvar em arquivo (Ctrl+S)"));
    connect(salvar, &QToolButton::clicked, this, &TfrmVisualizador::salva);
    // A button's own shortcut is its underlined letter (Alt+I, Alt+S): the usual Ctrl+P and
    // Ctrl+S are shortcuts of the window beside them.
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, imprimir,
            &QToolButton::click);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, salvar,
            &QToolButton::click);
    btnRecentes =
        botao(QStringLiteral("&Recentes"), QStringLiteral("Abre um dos últimos relatórios salvos"));
    btnRecentes->setObjectName(QStringLiteral("btnRecentes"));
    btnRecentes->setPopupMode(QToolButton::InstantPopup);
    m_recentes = new QMenu(btnRecentes);
    btnRecentes->setMenu(m_recentes);
    connect(m_recentes, &QMenu::aboutToShow, this, &TfrmVisualizador::preencheRecentes);
    // Disabled while nothing has been saved; avisaSalvo turns it on after the first save.
    btnRecentes->setEnabled(!PreferenciasUsuario::recentes().isEmpty());
    barra->addWidget(imprimir);
    barra->addWidget(salvar);
    barra->addWidget(btnRecentes);
    barra->addSpacing(16);

    // destino is evaluated at click time, so Anterior and Próxima use the page then shown.
    // mostraPagina clamps the result, so Próxima on the last page stays there.
    const auto navega = [this](const QString &texto, const QString &dica, auto destino) {
        QToolButton *b = botao(texto, dica);
        connect(b, &QToolButton::clicked, this, [this, destino] { mostraPagina(destino()); });
        return b;
    };
    btnPrimeira = navega(QStringLiteral("|◀"), QStringLiteral("Primeira página"), [] { return 0; });
    btnAnterior = navega(QStringLiteral("◀"), QStringLiteral("Página anterior"),
                         [this] { return m_pagina - 1; });
    btnProxima = navega(QStringLiteral("▶"), QStringLiteral("Próxima página"),
                        [this] { return m_pagina + 1; });
    btnUltima = navega(QStringLiteral("▶|"), QStringLiteral("Última página"),
                       [this] { return m_documento.pageCount() - 1; });
    barra->addWidget(btnPrimeira);
    barra->addWidget(btnAnterior);
    m_numero = new QSpinBox;
    // At least 1, so a document without pages still has a valid range.
    m_numero->setRange(1, std::max(1, m_documento.pageCount()));
    m_numero->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_numero->setAlignment(Qt::AlignRight);
    // Without tracking, valueChanged fires only on Enter or focus loss, so typing "12" does not
    // jump to page 1 on the way.
    m_numero->setKeyboardTracking(false);
    connect(m_numero, &QSpinBox::valueChanged, this, [this](int n) { mostraPagina(n - 1); });
    barra->addWidget(m_numero);
    m_total = new QLabel(QStringLiteral("de %1").arg(m_documento.pageCount()));
    barra->addWidget(m_total);
    barra->addWidget(btnProxima);
    barra->addWidget(btnUltima);
    barra->addSpacing(16);

    m_zoomLista = new QComboBox;
    // The item data is the zoom mode that pixelsPorMm reads: -1 fits the width, 0 fits the whole
    // page, and a positive number is a percentage.
    m_zoomLista->addItem(QStringLiteral("Largura da página"), -1);
    m_zoomLista->addItem(QStringLiteral("Página inteira"), 0);
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomLista->addItem(QStringLiteral("%1%").arg(z), z);
    // activated fires only on a user's pick, so defineZoom setting the index does not loop back
    // here.
    connect(m_zoomLista, &QComboBox::activated, this,
            [this](int i) { defineZoom(m_zoomLista->itemData(i).toInt()); });
    barra->addWidget(m_zoomLista);
    barra->addStretch();
    QToolButton *fechar = botao(QStringLiteral("&Fechar"), QStringLiteral("Fechar (Esc)"));
    connect(fechar, &QToolButton::clicked, this, &QDialog::accept);
    barra->addWidget(fechar);

    m_folha = new QLabel;
    m_folha->setObjectName(QStringLiteral("folha"));
    m_folha->setAlignment(Qt::AlignCenter);
    // The page takes the keyboard: the arrows pick a figure, Enter opens it.
    m_folha->setFocusPolicy(Qt::StrongFocus);
    m_folha->setToolTip(QStringLiteral("Setas: escolhem um valor · Enter ou duplo clique: de onde "
                                       "ele vem · Ctrl++ / Ctrl+-: zoom"));
    m_rolagem = new QScrollArea;
    m_rolagem->setObjectName(QStringLiteral("rolagem"));
    m_rolagem->setAlignment(Qt::AlignCenter);
    m_rolagem->setBackgroundRole(QPalette::Dark);
    m_rolagem->setWidget(m_folha);
    // The label keeps the pixmap's size and the scroll area scrolls it instead of stretching it.
    m_rolagem->setWidgetResizable(false);
    // A scroll bar that came and went would change the width the page is fitted to.
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Double-click, key, wheel and resize events of both widgets go through eventFilter first.
    m_rolagem->viewport()->installEventFilter(this);
    m_folha->installEventFilter(this);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addLayout(barra);
    coluna->addWidget(m_rolagem, 1);
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    avisoSalvo = new AvisoArquivoSalvo;
    StatusBar1->addPermanentWidget(avisoSalvo);
    coluna->addWidget(StatusBar1);

    setTabOrder(fechar, m_folha);
    // The saved zoom, with fit-width as the default; the combo box follows it only when the value
    // is one of its items.
    m_zoom = PreferenciasUsuario::zoom(-1);
    if (const int i = m_zoomLista->findData(m_zoom); i >= 0)
        m_zoomLista->setCurrentIndex(i);
    setWindowState(Qt::WindowMaximized);
    resize(1000, 700);
    // The first drawing happens before the window has its final size. For the fitting zooms, the
    // viewport's resize event redraws it.
    desenha();
}

void TfrmVisualizador::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The page gets the focus on show, so the arrows pick figures at once.
    m_folha->setFocus(Qt::OtherFocusReason);
}

QToolButton *TfrmVisualizador::botao(const QString &texto, const QString &dica) {
    auto *b = new QToolButton;
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

void TfrmVisualizador::mostraPagina(int indice) {
    const int n = m_documento.pageCount();
    // With n = 0 the index becomes 0. A page already drawn is not drawn again. The null-pixmap
    // test lets the first drawing, and an empty document's text, go through.
    indice = std::clamp(indice, 0, std::max(0, n - 1));
    if (indice == m_pagina && !m_folha->pixmap().isNull())
        return;
    m_pagina = indice;
    // Picked indexes belong to one page's operations, so any page change clears the pick.
    m_escolhida = -1;
    desenha();
}

void TfrmVisualizador::defineZoom(int percentual) {
    m_zoom = percentual;
    const int i = m_zoomLista->findData(percentual);
    if (i >= 0)
        m_zoomLista->setCurrentIndex(i);
    // Stored so the next preview opens at the same zoom.
    PreferenciasUsuario::defineZoom(percentual);
    desenha();
}

void TfrmVisualizador::passoDeZoom(int sentido) {
    // The size shown, whatever the mode: a fitting zoom has a percentage too.
    const double atual = pixelsPorMm() * kMmPorPolegada / 96 * 100;
    // These are the defaults when no step exists that way: + at 200% stays at 200, − at 50% stays
    // at 50.
    int destino = sentido > 0 ? *std::rbegin(kZooms) : kZooms[0];
    if (sentido > 0) {
        for (const int z : kZooms) {
            // The half-point margin skips the current value: at 100, + goes to 125. From a
            // fit-width view showing 112%, + goes to 125 and − goes to 100.
            if (z > atual + 0.5) {
                destino = z;
                break;
            }
        }
    } else {
        for (auto it = std::rbegin(kZooms); it != std::rend(kZooms); ++it) {
            if (*it < atual - 0.5) {
                destino = *it;
                break;
            }
        }
    }
    defineZoom(destino);
}

double TfrmVisualizador::pixelsPorMm() const {
    const QSizeF folha = m_documento.pageSetup().sizeMm();
    // 24 pixels of the viewport's width and height are kept out of the fitted page.
    const QSize area = m_rolagem->viewport()->size() - QSize(24, 24);
    // A fixed percentage, or a page of no size, uses the percentage (100 for the latter). For
    // example, 150% gives 1.5 × 96 / 25.4 ≈ 5.67 pixels per millimetre.
    if (m_zoom > 0 || folha.isEmpty())
        return (m_zoom > 0 ? m_zoom : 100) / 100.0 * 96 / kMmPorPolegada;
    const double largura = area.width() / folha.width();
    // Fit width: a 210 mm page in a 1000-pixel viewport gives 976 / 210 ≈ 4.65 px/mm, about 123%.
    // The floor is 0.5 px/mm.
    if (m_zoom < 0)
        return std::max(0.5, largura);
    // Whole page takes the smaller of the width and height ratios, so the page fits both ways.
    return std::max(0.5, std::min(largura, area.height() / folha.height()));
}

void TfrmVisualizador::atualizaNavegacao() {
    const bool antes = m_pagina > 0;
    // With one page, or none, both flags are false and all four buttons are disabled.
    const bool depois = m_pagina < m_documento.pageCount() - 1;
    btnPrimeira->setEnabled(antes);
    btnAnterior->setEnabled(antes);
    btnProxima->setEnabled(depois);
    btnUltima->setEnabled(depois);
}

void TfrmVisualizador::desenha() {
    // Blocked, so setting the page number does not re-enter mostraPagina through valueChanged.
    const QSignalBlocker bloqueio(m_numero);
    m_numero->setValue(m_pagina + 1);
    atualizaNavegacao();
    if (m_documento.pageCount() == 0) {
        m_folha->setText(QStringLiteral("O relatório não tem páginas."));
        m_folha->adjustSize();
        return;
    }
    // The image is rendered at the device's pixel ratio for sharp pages on high-density screens.
    // The third argument is dots per inch: at 100% and a ratio of 2, 3.78 × 2 × 25.4 ≈ 192.
    const double escala = devicePixelRatioF();
    const double pxMm = pixelsPorMm();
    QImage imagem =
        rpt::DocumentRenderer::pageImage(m_documento, m_pagina, pxMm * escala * kMmPorPolegada);
    if (const rpt::TextRun *t = texto(m_escolhida)) {
        QPainter g(&imagem);
        g.setPen(QPen(kCorEscolha, 2 * escala));
        g.setBrush(QColor(0, 123, 123, 40));
        // The frame is drawn in image pixels (millimetres × px/mm × ratio), padded 2 pixels
        // sideways and 1 up and down, and filled with translucent teal.
        g.drawRect(QRectF(t->rect.topLeft() * pxMm * escala, t->rect.size() * pxMm * escala)
                       .adjusted(-2 * escala, -1 * escala, 2 * escala, 1 * escala));
    }
    // With the ratio set, the label shows the image at its logical size.
    imagem.setDevicePixelRatio(escala);
    m_folha->setPixmap(QPixmap::fromImage(imagem));
    m_folha->adjustSize();
    if (const rpt::TextRun *t = texto(m_escolhida)) {
        // The scroll area works in logical pixels, so the centre leaves out the pixel ratio. The
        // margins keep some context around the figure.
        const QPointF centro = t->rect.center() * pxMm;
        m_rolagem->ensureVisible(qRound(centro.x()), qRound(centro.y()), 80, 60);
    } else {
        // Without a pick, every redraw, including a page or zoom change, returns to the top.
        m_rolagem->verticalScrollBar()->setValue(0);
    }
}

namespace {

// A printed figure: a number, or a text that reads as one (Statements 8 and 9 store some of
// their figures written out); titles and captions are passed over by the arrows.
bool ehValor(const rpt::TextRun &t) {
    // The value is read from the source row, so t.source must be set, as celulasDaPagina checks. A
    // non-text value counts when valid and non-null. A text counts only when made of digits and
    // ".,-% ()", so "(1.234,56)" counts and "Total" does not.
    const QVariant v = t.source->row.value(t.source->field);
    if (v.typeId() != QMetaType::QString)
        return v.isValid() && !v.isNull();
    const QString texto = t.text.trimmed();
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) {
        return c.isDigit() || QStringLiteral(".,-% ()").contains(c);
    });
}

} // namespace

QList<int> TfrmVisualizador::celulasDaPagina() const {
    // Returns indexes into the current page's operations, in page order. These are the text runs
    // with a source, a non-blank text and a figure's value. A page past the end gives an empty
    // list.
    QList<int> celulas;
    if (m_pagina >= m_documento.pageCount())
        return celulas;
    const QList<rpt::DrawOp> &pagina = m_documento.page(m_pagina);
    for (int i = 0; i < pagina.size(); ++i) {
        const auto *t = std::get_if<rpt::TextRun>(&pagina[i]);
        if (t && t->source && !t->text.trimmed().isEmpty() && ehValor(*t))
            celulas.append(i);
    }
    return celulas;
}

const rpt::TextRun *TfrmVisualizador::texto(int indice) const {
    // Gives null for -1, for an index past the page's end, and for an operation that is not a text
    // run.
    if (indice < 0 || m_pagina >= m_documento.pageCount())
        return nullptr;
    const QList<rpt::DrawOp> &pagina = m_documento.page(m_pagina);
    return indice < pagina.size() ? std::get_if<rpt::TextRun>(&pagina[indice]) : nullptr;
}

const rpt::CellSource *TfrmVisualizador::celulaEscolhida() const {
    const rpt::TextRun *t = texto(m_escolhida);
    return t ? t->source.get() : nullptr;
}

bool TfrmVisualizador::moveEscolha(Qt::Key seta) {
    const QList<int> celulas = celulasDaPagina();
    if (celulas.isEmpty())
        return false;
    const rpt::TextRun *atual = texto(m_escolhida);
    // With nothing picked, any arrow picks the first figure in page order.
    if (!atual) {
        m_escolhida = celulas.first();
        mostraEscolha();
        return true;
    }
    // The nearest figure that way: along the arrow first, then across it (nothing across it
    // when the two overlap, as the cells of one column or of one line do).
    const QRectF a = atual->rect;
    // The distance between two ranges, 0 when they overlap: [10,20] and [25,30] give 5, and
    // [10,20] and [15,30] give 0.
    const auto vao = [](double inicio1, double fim1, double inicio2, double fim2) {
        return std::max(0.0, std::max(inicio1, inicio2) - std::min(fim1, fim2));
    };
    int melhor = -1;
    double menor = 0;
    for (const int i : celulas) {
        if (i == m_escolhida)
            continue;
        const QRectF r = texto(i)->rect;
        double frente = 0;
        double lado = 0;
        double desvio = 0;
        switch (seta) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            // frente is the distance ahead in the arrow's direction. A negative value means the
            // candidate starts behind the current edge.
            frente = seta == Qt::Key_Down ? r.top() - a.bottom() : a.top() - r.bottom();
            lado = vao(a.left(), a.right(), r.left(), r.right());
            desvio = std::abs(r.center().x() - a.center().x());
            break;
        case Qt::Key_Right:
        case Qt::Key_Left:
            frente = seta == Qt::Key_Right ? r.left() - a.right() : a.left() - r.right();
            lado = vao(a.top(), a.bottom(), r.top(), r.bottom());
            desvio = std::abs(r.center().y() - a.center().y());
            // Left and right keep to the figures beside it.
            if (lado > 0)
                continue;
            break;
        // Only the four arrows come here through teclaDaFolha; any other key moves nothing.
        default:
            return false;
        }
        // Up to half a millimetre of overlap is tolerated; anything further back is behind the
        // pick.
        if (frente < -0.5)
            continue;
        // Down example: a cell 4 mm below in the same column, 30 mm off centre, costs 4 + 0 + 0.3
        // = 4.3. A cell 3 mm below but 10 mm to the side costs at least 3 + 20 = 23, so the first
        // one wins.
        const double custo = std::max(0.0, frente) + 2 * lado + 0.01 * desvio;
        if (melhor < 0 || custo < menor) {
            melhor = i;
            menor = custo;
        }
    }
    // Nothing lies that way, so the pick stays where it was.
    if (melhor < 0)
        return false;
    m_escolhida = melhor;
    mostraEscolha();
    return true;
}

void TfrmVisualizador::mostraEscolha() {
    // Redraws the frame and scrolls to it before the hint is shown.
    desenha();
    if (const rpt::TextRun *t = texto(m_escolhida))
        StatusBar1->showMessage(t->text.trimmed() +
                                QStringLiteral("  —  Enter: de onde vem este valor"));
}

void TfrmVisualizador::abreCelulaEscolhida() {
    // Nothing happens without a pick or without a callback.
    if (const rpt::CellSource *celula = celulaEscolhida(); celula && m_abreCelula)
        m_abreCelula(*celula);
}

const rpt::CellSource *TfrmVisualizador::celulaEm(QPointF mm) const {
    // The hit test is in millimetres and returns the first text run, in page order, whose
    // rectangle holds the point. Any run with a source qualifies, not only those the arrows reach.
    for (const rpt::DrawOp &op : m_documento.page(m_pagina)) {
        const auto *texto = std::get_if<rpt::TextRun>(&op);
        if (texto && texto->source && texto->rect.contains(mm))
            return texto->source.get();
    }
    return nullptr;
}

void TfrmVisualizador::abreCelulaEm(QPointF mm) {
    if (!m_abreCelula)
        return;
    if (const rpt::CellSource *celula = celulaEm(mm))
        m_abreCelula(*celula);
}

bool TfrmVisualizador::eventFilter(QObject *objeto, QEvent *event) {
    // A double-click on a figure asks for what it is made of.
    if (objeto == m_folha && event->type() == QEvent::MouseButtonDblClick) {
        const auto *clique = static_cast<QMouseEvent *>(event);
        // The click is in the label's logical pixels, which match the pixmap after adjustSize, so
        // dividing by px/mm gives page millimetres.
        abreCelulaEm(clique->position() / pixelsPorMm());
        return true;
    }
    // Arrows and Enter on the page are consumed here, before the label or the dialog sees them.
    // Keys that teclaDaFolha declines go on.
    if (objeto == m_folha && event->type() == QEvent::KeyPress &&
        teclaDaFolha(static_cast<QKeyEvent *>(event)))
        return true;
    // Ctrl and the wheel zoom, as in the desktop's viewers.
    if ((objeto == m_folha || objeto == m_rolagem->viewport()) && event->type() == QEvent::Wheel) {
        const auto *roda = static_cast<QWheelEvent *>(event);
        if (roda->modifiers() & Qt::ControlModifier) {
            if (roda->angleDelta().y() != 0)
                passoDeZoom(roda->angleDelta().y() > 0 ? 1 : -1);
            // Ctrl+wheel is consumed even with no vertical turn, so the scroll area never scrolls
            // during a zoom gesture.
            return true;
        }
    }
    // The fitting zooms follow the page's visible area.
    if (objeto == m_rolagem->viewport() && event->type() == QEvent::Resize && m_zoom <= 0)
        desenha();
    return QDialog::eventFilter(objeto, event);
}

bool TfrmVisualizador::teclaDaFolha(QKeyEvent *tecla) {
    switch (tecla->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Arrows with Ctrl or Alt are left to the dialog.
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        moveEscolha(static_cast<Qt::Key>(tecla->key()));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        abreCelulaEscolhida();
        return true;
    default:
        return false;
    }
}

void TfrmVisualizador::keyPressEvent(QKeyEvent *event) {
    // Keys that reach the dialog: PageUp/PageDown and Home/End change pages, and Ctrl with +, = or
    // − steps the zoom. Ctrl+0 returns to 100%. Everything else, Esc included, goes to QDialog.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown:
        mostraPagina(m_pagina + 1);
        return;
    case Qt::Key_PageUp:
        mostraPagina(m_pagina - 1);
        return;
    case Qt::Key_Home:
        mostraPagina(0);
        return;
    case Qt::Key_End:
        mostraPagina(m_documento.pageCount() - 1);
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (ctrl) {
            passoDeZoom(1);
            return;
        }
        break;
    case Qt::Key_Minus:
        if (ctrl) {
            passoDeZoom(-1);
            return;
        }
        break;
    case Qt::Key_0:
        if (ctrl) {
            defineZoom(100);
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void TfrmVisualizador::imprime() {
    // The printer takes the document's title and its own page layout, so no page setup is asked of
    // the user.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(m_documento.title());
    impressora.setPageLayout(m_documento.pageSetup().pageLayout());
    QPrintDialog dialogo(&impressora, this);
    // Page numbers ("Página n de m") belong to the whole report: it prints whole.
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    try {
        // A cancelled dialog prints nothing. A render error is shown as a message, and the preview
        // stays open.
        rpt::DocumentRenderer::render(m_documento, impressora);
    } catch (const rpt::ReportError &e) {
        interacao().mensagem(QStringLiteral("Imprimir"), e.message(), Icone::Erro);
    }
}

QString TfrmVisualizador::nomeSugerido() const {
    // A name given through defineNomeSugerido wins. Otherwise the title is used, or "relatorio"
    // when it is empty.
    if (!m_nomeSugerido.isEmpty())
        return m_nomeSugerido;
    QString nome =
        m_documento.title().isEmpty() ? QStringLiteral("relatorio") : m_documento.title();
    // Slashes would be taken as folders in the save path, so "A/B" becomes "A-B".
    return nome.replace(QLatin1Char('/'), QLatin1Char('-'));
}

void TfrmVisualizador::salva() {
    QString filtro = kFiltroPdf;
    // getSaveFileName updates filtro to the filter the user picked, which decides the suffix
    // below.
    QString caminho = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salvar relatório"),
        PastaParaSalvar() + QLatin1Char('/') + nomeSugerido() + QStringLiteral(".pdf"),
        kFiltroPdf + QStringLiteral(";;") + kFiltroPng, &filtro);
    if (caminho.isEmpty())
        return;
    const QString sufixo = filtro == kFiltroPng ? QStringLiteral("png") : QStringLiteral("pdf");
    // The suffix is added only when missing: "relatorio" with the PNG filter becomes
    // "relatorio.png", while "x.PDF" is kept as it is.
    if (QFileInfo(caminho).suffix().compare(sufixo, Qt::CaseInsensitive) != 0)
        caminho += QLatin1Char('.') + sufixo;
    salvaEm(caminho);
}

void TfrmVisualizador::salvaEm(const QString &caminho) {
    try {
        const QFileInfo info(caminho);
        // Any suffix other than png is written as a PDF.
        if (info.suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) != 0) {
            rpt::DocumentRenderer::writePdf(m_documento, caminho);
            avisaSalvo(caminho, caminho);
            return;
        }
        const QString base = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
        // One page is written to the path itself; more pages become base-1.png, base-2.png and so
        // on, at 150 dpi. Each file is written atomically. File errors are turned into ReportError
        // so the single catch below reports them. Pages already written stay on disk.
        for (int i = 0; i < m_documento.pageCount(); ++i) {
            const QString arquivo = m_documento.pageCount() == 1
                                        ? caminho
                                        : base + QStringLiteral("-%1.png").arg(i + 1);
            const QImage pagina = rpt::DocumentRenderer::pageImage(m_documento, i, 150);
            try {
                files::writeAtomically(arquivo, [&](QIODevice &destino) {
                    if (!pagina.save(&destino, "PNG"))
                        throw rpt::ReportError(QStringLiteral("Não foi possível gravar ") +
                                               arquivo);
                });
            } catch (const files::FileError &e) {
                throw rpt::ReportError(e.message());
            }
        }
        // The first file is the one the notice and the recent list open.
        const QString primeira =
            m_documento.pageCount() > 1 ? base + QStringLiteral("-1.png") : caminho;
        // For three pages of "/tmp/rel.png", the notice reads "/tmp/rel-1.png … rel-3.png".
        avisaSalvo(m_documento.pageCount() > 1 ? QStringLiteral("%1-1.png … %2-%3.png")
                                                     .arg(base, info.completeBaseName())
                                                     .arg(m_documento.pageCount())
                                               : caminho,
                   primeira);
    } catch (const rpt::ReportError &e) {
        avisaFalha(caminho, e.message());
    }
}

void TfrmVisualizador::mostraAvisos(const QStringList &avisos) {
    // The label is created on the first non-empty list, added once to the status bar with stretch,
    // and puts "Aviso: " before each notice.
    if (avisos.isEmpty())
        return;
    if (!lblAvisos) {
        lblAvisos = new QLabel;
        lblAvisos->setObjectName(QStringLiteral("lblAvisos"));
        lblAvisos->setWordWrap(true);
        StatusBar1->addPermanentWidget(lblAvisos, 1);
    }
    lblAvisos->setText(QStringLiteral("Aviso: ") + avisos.join(QStringLiteral("\nAviso: ")));
}

void TfrmVisualizador::avisaSalvo(const QString &onde, const QString &arquivo) {
    // Clears any temporary hint, such as the picked figure's, so the saved notice is visible. The
    // file also enters the recent list, which enables Recentes.
    StatusBar1->clearMessage();
    avisoSalvo->mostra(QStringLiteral("Relatório salvo em ") + QDir::toNativeSeparators(onde),
                       arquivo);
    LembraArquivoSalvo(arquivo);
    btnRecentes->setEnabled(true);
}

void TfrmVisualizador::preencheRecentes() {
    // The menu is rebuilt each time it opens, so files saved meanwhile appear. A file that no
    // longer exists is listed but disabled.
    m_recentes->clear();
    for (const QString &arquivo : PreferenciasUsuario::recentes()) {
        QAction *a = m_recentes->addAction(QDir::toNativeSeparators(arquivo));
        a->setEnabled(QFileInfo::exists(arquivo));
        connect(a, &QAction::triggered, this, [arquivo] { AbreArquivo(arquivo); });
    }
    if (m_recentes->isEmpty())
        m_recentes->addAction(QStringLiteral("Nenhum relatório salvo ainda"))->setEnabled(false);
}

void TfrmVisualizador::avisaFalha(const QString &caminho, const QString &mensagem) {
    StatusBar1->clearMessage();
    QString texto = mensagem;
    // The reason is added only when MotivoFalhaGravacao finds one for the path.
    const QString motivo = MotivoFalhaGravacao(caminho);
    if (!motivo.isEmpty())
        texto += QStringLiteral("\r\rMotivo: ") + motivo + QLatin1Char('.');
    interacao().mensagem(QStringLiteral("Salvar relatório"), texto, Icone::Erro);
}
