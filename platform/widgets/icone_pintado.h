#pragma once

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <functional>

// The windows' small pictures are drawn, not shipped as files: a transparent pixmap of the
// size, painted by `pinta`.
QPixmap PixmapPintado(int largura, int altura, const std::function<void(QPainter &)> &pinta);
inline QIcon IconePintado(int largura, int altura, const std::function<void(QPainter &)> &pinta) {
    return QIcon(PixmapPintado(largura, altura, pinta));
}
