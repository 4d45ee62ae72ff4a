#pragma once

#include "item.h"

#include <QColor>

namespace rpt {

// A rule along one edge of its rectangle (the top edge unless told otherwise), drawn inside it.
class LineItem : public Item {
public:
    enum class Edge { Top, Bottom, Left, Right };

    LineItem(QString name, const QRectF &rectMm, double thicknessMm = 0.2, Edge edge = Edge::Top);

    double thickness() const { return m_thickness; }
    void setThickness(double thicknessMm) { m_thickness = thicknessMm; }
    void setEdge(Edge edge) { m_edge = edge; }
    void setColor(const QColor &color) { m_color = color; }

    double layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) override;

private:
    double m_thickness;
    Edge m_edge;
    QColor m_color = Qt::black;
};

} // namespace rpt
