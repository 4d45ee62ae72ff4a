#pragma once

#include "item.h"

#include <QImage>

namespace rpt {

// A picture (the municipality's logo) scaled to fit its rectangle, centred, keeping its
// aspect ratio. A null image prints nothing.
class ImageItem : public Item {
public:
    ImageItem(QString name, const QRectF &rectMm, QImage image = {});

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }

    double layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) override;

private:
    QImage m_image;
};

} // namespace rpt
