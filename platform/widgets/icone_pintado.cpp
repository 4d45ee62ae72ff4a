/*
 * Builds a transparent pixmap of the given size and lets the callback paint on it.
 */
#include "platform/widgets/icone_pintado.h"

QPixmap PixmapPintado(int largura, int altura, const std::function<void(QPainter &)> &pinta) {
    QPixmap p(largura, altura);
    p.fill(Qt::transparent);
    QPainter g(&p);
    pinta(g);
    return p;
}
