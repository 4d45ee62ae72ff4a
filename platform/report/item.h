#pragma once

#include "draw_op.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

namespace rpt {

class ItemContext;

// Something printed inside a band, positioned in millimetres from the band's top-left corner
// (or its region's). Items are found by name, so that a before-print handler can change them;
// what it changes stays changed for the following bands until it changes it back.
class Item {
public:
    Item(QString name, const QRectF &rectMm);
    virtual ~Item();
    Item(const Item &) = delete;
    Item &operator=(const Item &) = delete;

    const QString &name() const { return m_name; }
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rectMm) { m_rect = rectMm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Adds what the item draws, placed at origin + rect().topLeft(), and returns the height it
    // takes, more than rect().height() when it grows with its content.
    virtual double layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) = 0;
    // This item, or one inside it, with that name.
    virtual Item *find(const QString &name);
    // This item and those inside it, but not those of a sub-report, which prints on its own.
    virtual void forEach(const std::function<void(Item &)> &visit);

private:
    QString m_name;
    QRectF m_rect;
    bool m_visible = true;
};

} // namespace rpt
