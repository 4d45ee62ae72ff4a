#pragma once

#include "item.h"

#include <QColor>

namespace rpt {

// A filled rectangle, such as the grey bar behind every other detail line; add it before the
// texts it lies behind.
class RectItem : public Item {
public:
    RectItem(QString name, const QRectF &rectMm, const QColor &fill);

    void setFill(const QColor &fill) { m_fill = fill; }
    void setBorder(const QColor &color, double widthMm) {
        m_border = color;
        m_borderWidth = widthMm;
    }

    double layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) override;

private:
    QColor m_fill;
    QColor m_border;
    double m_borderWidth = 0;
};

} // namespace rpt
