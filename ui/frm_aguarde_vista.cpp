#include "ui/frm_aguarde_vista.h"

#include "platform/widgets/icone_pintado.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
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

} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(400, 100);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#frmAguardeVista { background: white; border: 1px solid #007b7b; }"));

    auto *imagem = new QLabel;
    imagem->setPixmap(figura());
    auto *texto = new QLabel(QStringLiteral("Aguarde..."));
    QFont f = texto->font();
    f.setBold(true);
    f.setPointSize(14);
    texto->setFont(f);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setVisible(false);

    auto *coluna = new QVBoxLayout;
    coluna->addStretch();
    coluna->addWidget(texto);
    coluna->addWidget(ProgressBar1);
    coluna->addStretch();
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(24, 10, 24, 10);
    linha->setSpacing(20);
    linha->addWidget(imagem);
    linha->addLayout(coluna, 1);
}

TfrmAguardeVista::~TfrmAguardeVista() {
    cursorDeEspera(false);
}

void TfrmAguardeVista::cursorDeEspera(bool ligado) {
    if (ligado == m_cursor)
        return;
    m_cursor = ligado;
    if (ligado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfrmAguardeVista::showEvent(QShowEvent *event) {
    cursorDeEspera(true);
    QWidget::showEvent(event);
}

void TfrmAguardeVista::hideEvent(QHideEvent *event) {
    cursorDeEspera(false);
    QWidget::hideEvent(event);
}

void TfrmAguardeVista::mostra() {
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    show();
    repaint();
    // Lets the window system put the window on the screen before the work blocks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
