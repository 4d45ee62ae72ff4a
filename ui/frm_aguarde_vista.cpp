/*
 * Shows a borderless, always-on-top wait box and keeps it current by polling ProgressoTrabalho on
 * a timer while it is visible. Showing it turns on the wait pointer and starts the timer; hiding
 * stops both, and destruction restores the pointer if it is still set. mostra paints the box at
 * once so it is on screen before the caller's work goes on. A cancellable box takes Esc or its
 * button once, changes its label and emits cancelado; after that, polling no longer touches the
 * text.
 */
#include "ui/frm_aguarde_vista.h"

#include "host/progresso_trabalho.h"
#include "platform/widgets/icone_pintado.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// An hourglass in the module's teal.
QPixmap figura() {
    return PixmapPintado(48, 48, [](QPainter &g) {
        g.setRenderHint(QPainter::Antialiasing);
        const QColor teal(0, 123, 123);
        g.setPen(QPen(teal.darker(130), 2));
        g.drawLine(10, 5, 38, 5);
        g.drawLine(10, 43, 38, 43);
        g.setBrush(QColor(230, 240, 240));
        const QPointF vidro[] = {{13, 7}, {35, 7}, {26, 24}, {35, 41}, {13, 41}, {22, 24}};
        g.drawPolygon(vidro, 6);
        g.setPen(Qt::NoPen);
        g.setBrush(teal);
        const QPointF areiaCima[] = {{17, 12}, {31, 12}, {24, 22}};
        g.drawPolygon(areiaCima, 3);
        const QPointF areiaBaixo[] = {{24, 31}, {32, 39}, {16, 39}};
        g.drawPolygon(areiaBaixo, 3);
    });
}

// At 150 ms the progress is read six or seven times a second.
constexpr int kIntervaloMs = 150;

} // namespace

TfrmAguardeVista::TfrmAguardeVista(bool cancelavel, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmAguardeVista"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#frmAguardeVista { background: white; border: 1px solid #007b7b; }"
                       "#frmAguardeVista QLabel { color: black; }"));
    if (cancelavel) {
        // The other windows wait for the work: only this one takes input.
        setWindowModality(Qt::ApplicationModal);
    } else {
        // A box that cannot be cancelled lets clicks through and takes no focus, so it never takes
        // input from the window behind it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    auto *imagem = new QLabel;
    imagem->setPixmap(figura());
    auto *texto = new QLabel(QStringLiteral("Aguarde..."));
    QFont f = texto->font();
    f.setBold(true);
    f.setPointSize(14);
    texto->setFont(f);
    lblEtapa = new QLabel;
    lblEtapa->setObjectName(QStringLiteral("lblEtapa"));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setVisible(false);

    auto *coluna = new QVBoxLayout;
    coluna->addStretch();
    coluna->addWidget(texto);
    coluna->addWidget(lblEtapa);
    coluna->addWidget(ProgressBar1);
    coluna->addStretch();
    auto *linha = new QHBoxLayout;
    linha->setSpacing(20);
    linha->addWidget(imagem, 0, Qt::AlignTop);
    linha->addLayout(coluna, 1);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(24, 10, 24, 10);
    janela->addLayout(linha, 1);
    if (cancelavel) {
        btnCancelar = new QPushButton(QStringLiteral("&Cancelar"));
        btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
        btnCancelar->setToolTip(QStringLiteral("Interrompe o trabalho e desfaz o que ele começou "
                                               "(Esc)"));
        connect(btnCancelar, &QPushButton::clicked, this, &TfrmAguardeVista::cancela);
        janela->addWidget(btnCancelar, 0, Qt::AlignRight);
    }
    // The taller size leaves room for the button row.
    setFixedSize(cancelavel ? QSize(440, 150) : QSize(440, 110));

    m_relogio = new QTimer(this);
    m_relogio->setInterval(kIntervaloMs);
    connect(m_relogio, &QTimer::timeout, this, &TfrmAguardeVista::atualiza);
}

TfrmAguardeVista::~TfrmAguardeVista() {
    cursorDeEspera(false);
}

void TfrmAguardeVista::cursorDeEspera(bool ligado) {
    // Qt stacks override cursors, so this guard keeps each set paired with exactly one restore.
    // Without it, a second show, or a hide followed by destruction, would push or pop twice.
    if (ligado == m_cursor)
        return;
    m_cursor = ligado;
    if (ligado)
        QApplication::setOverrideCursor(btnCancelar ? Qt::BusyCursor : Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfrmAguardeVista::showEvent(QShowEvent *event) {
    cursorDeEspera(true);
    m_relogio->start();
    QWidget::showEvent(event);
    if (btnCancelar)
        btnCancelar->setFocus();
}

void TfrmAguardeVista::hideEvent(QHideEvent *event) {
    m_relogio->stop();
    cursorDeEspera(false);
    QWidget::hideEvent(event);
}

void TfrmAguardeVista::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && btnCancelar) {
        cancela();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmAguardeVista::cancela() {
    // Repeated clicks or Esc presses emit cancelado only once.
    if (m_cancelando)
        return;
    m_cancelando = true;
    btnCancelar->setEnabled(false);
    // atualiza returns early from now on, so the timer cannot overwrite this text.
    lblEtapa->setText(QStringLiteral("Cancelando: desfazendo o que foi começado..."));
    Q_EMIT cancelado();
}

void TfrmAguardeVista::atualiza() {
    if (m_cancelando)
        return;
    const ProgressoTrabalho::Estado e = ProgressoTrabalho::estado();
    const QLocale local;
    QString texto = e.etapa;
    if (e.total > 0) {
        // For example, 37 done of 200 gives 3700 / 200 = 18 %. More done than the total shows as
        // 100 %.
        const int pct = static_cast<int>(std::min<long long>(100, e.feito * 100 / e.total));
        texto += QStringLiteral(": ") + QString::number(pct) + QStringLiteral(" %");
        ProgressBar1->setRange(0, 100);
        ProgressBar1->setValue(pct);
    } else {
        if (e.feito > 0)
            texto += QStringLiteral(": ") + local.toString(e.feito);
        // A stage that does not know its size: the bar only says that the work goes on.
        ProgressBar1->setRange(0, 0);
    }
    // The bar appears only once the work names a stage.
    ProgressBar1->setVisible(!e.etapa.isEmpty());
    // Skipping unchanged text avoids a relayout and repaint on every tick.
    if (lblEtapa->text() != texto)
        lblEtapa->setText(texto);
}

void TfrmAguardeVista::mostra() {
    // Reading the progress first means the first paint shows the current stage, not an empty
    // label.
    atualiza();
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    // repaint paints synchronously, before control returns to the event loop.
    repaint();
    // Lets the window system put the window on the screen before the work goes on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
