/*
 * Paints a single line of text cut with a trailing ellipsis at the width of its contents
 * rectangle, and keeps a tooltip holding the whole text only while it is cut. The tooltip is
 * recomputed whenever the text, size, font or margins change, since any of them can change whether
 * the text fits.
 */
#include "platform/widgets/rotulo_elidido.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

RotuloElidido::RotuloElidido(QWidget *parent) : QFrame(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void RotuloElidido::setText(const QString &texto) {
    if (texto == m_texto)
        return;
    m_texto = texto;
    atualizaDica();
    updateGeometry();
    update();
}

void RotuloElidido::setAlignment(Qt::Alignment alinhamento) {
    m_alinhamento = alinhamento;
    update();
}

QString RotuloElidido::textoVisivel() const {
    // Elides against the contents rectangle, so the frame's margins are left out; paintEvent and
    // elidido both rely on this one result.
    return fontMetrics().elidedText(m_texto, Qt::ElideRight, contentsRect().width());
}

QSize RotuloElidido::sizeHint() const {
    const QMargins m = contentsMargins();
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(m_texto) + m.left() + m.right(),
                 fm.height() + m.top() + m.bottom());
}

QSize RotuloElidido::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    const QFontMetrics fm = fontMetrics();
    // The narrowest it asks for is a lone ellipsis plus the margins, so a layout may squeeze it to
    // almost nothing.
    return QSize(fm.horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(),
                 fm.height() + m.top() + m.bottom());
}

void RotuloElidido::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    QPainter pintor(this);
    style()->drawItemText(&pintor, contentsRect(), int(m_alinhamento), palette(), isEnabled(),
                          textoVisivel(), foregroundRole());
}

void RotuloElidido::resizeEvent(QResizeEvent *event) {
    QFrame::resizeEvent(event);
    atualizaDica();
}

void RotuloElidido::changeEvent(QEvent *event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange)
        atualizaDica();
}

void RotuloElidido::atualizaDica() {
    setToolTip(elidido() ? m_texto : QString());
}
