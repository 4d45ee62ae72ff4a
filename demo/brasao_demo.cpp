/*
 * Draws a fixed emblem with QPainter on a 96x112 white image and returns it encoded as BMP bytes.
 * Every shape is placed in pixel coordinates of that image, so a new size means moving each shape
 * by hand.
 */
#include "demo/brasao_demo.h"

#include "demo/demo_error.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace demo {

QByteArray brasaoDemoBmp() {
    QImage imagem(96, 112, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    {
        // The painter lives only in this block, so it has finished with the image before the image
        // is saved below.
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);

        // Mural crown over the shield.
        p.setPen(QPen(QColor(90, 70, 20), 1.5));
        p.setBrush(QColor(200, 160, 40));
        p.drawRect(QRectF(22, 6, 52, 14));
        // Five merlons, 8 px wide and every 11 px, start at x = 22, 33, 44, 55 and 66; the last
        // ends at 74, the crown's right edge (22 + 52).
        for (int i = 0; i < 5; ++i)
            p.drawRect(QRectF(22 + i * 11, 1, 8, 6));

        // Shield: blue field, green base, a white open book and a golden sun.
        QPainterPath escudo;
        // The top is straight at y = 24 from x 14 to 82, the sides run down to y = 70, and two
        // quadratic curves meet at the point (48, 108).
        escudo.moveTo(14, 24);
        escudo.lineTo(82, 24);
        escudo.lineTo(82, 70);
        escudo.quadTo(82, 98, 48, 108);
        escudo.quadTo(14, 98, 14, 70);
        escudo.closeSubpath();
        p.setPen(QPen(QColor(20, 30, 80), 2.5));
        p.setBrush(QColor(30, 80, 170));
        p.drawPath(escudo);

        // Clipping to the shield lets the green rectangle, which is wider and taller than the
        // base, fill only the shield's lower part. restore drops the clip before the next shapes.
        p.save();
        p.setClipPath(escudo);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 140, 60));
        p.drawRect(QRectF(14, 74, 68, 40));
        p.restore();

        p.setPen(QPen(QColor(200, 160, 40), 1.5));
        p.setBrush(QColor(250, 200, 50));
        p.drawEllipse(QPointF(48, 44), 10, 10);
        // There are twelve rays, one every 30 degrees, running from radius 12 to radius 16, just
        // outside the sun's radius of 10.
        for (int i = 0; i < 12; ++i) {
            p.save();
            p.translate(48, 44);
            p.rotate(i * 30.0);
            p.drawLine(QPointF(0, -12), QPointF(0, -16));
            p.restore();
        }

        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        // The two pages leave a 2 px gap at x 47 to 49 as the book's spine.
        QPolygonF esquerda({QPointF(26, 66), QPointF(47, 70), QPointF(47, 86), QPointF(26, 82)});
        QPolygonF direita({QPointF(49, 70), QPointF(70, 66), QPointF(70, 82), QPointF(49, 86)});
        p.drawPolygon(esquerda);
        p.drawPolygon(direita);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encode throws DemoError rather than returning empty bytes.
    if (!imagem.save(&buffer, "BMP"))
        throw DemoError(QStringLiteral("Não foi possível desenhar o brasão de demonstração."));
    return bytes;
}

} // namespace demo
