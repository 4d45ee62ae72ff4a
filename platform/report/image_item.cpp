/*
 * Lays an image out as one ImageRun fitted inside the item's box and centred in it.
 */
#include "image_item.h"

#include <utility>

namespace rpt {

ImageItem::ImageItem(QString name, const QRectF &rectMm, QImage image)
    : Item(std::move(name), rectMm), m_image(std::move(image)) {}

double ImageItem::layout(ItemContext &, QPointF origin, QList<DrawOp> &out) {
    const QRectF box = rect().translated(origin);
    if (m_image.isNull() || box.isEmpty())
        return box.height();
    // A 200×100 image in a 40×40 mm box scales to 40×20 mm and is centred 10 mm down; the item
    // always reports the box's height, drawn or not.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    ImageRun run;
    run.rect = QRectF(QPointF(0, 0), fitted);
    run.rect.moveCenter(box.center());
    run.image = m_image;
    out.append(run);
    return box.height();
}

} // namespace rpt
