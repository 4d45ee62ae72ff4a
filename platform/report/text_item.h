#pragma once

#include "item.h"
#include "text_style.h"

namespace rpt {

// The common part of the items that print a text: font, alignment, colour, word wrap and
// auto-size. With word wrap the text breaks into lines at the item's width; auto-size then
// lets the item (and its band) grow to show every line. Without word wrap, auto-size widens
// the item to its text, keeping the aligned edge. Otherwise the text is cut at the item's
// edges.
class TextItem : public Item {
public:
    using Item::Item;

    TextStyle &style() { return m_style; }
    const TextStyle &style() const { return m_style; }
    void setFont(const QString &family, double pointSize) {
        m_style.family = family;
        m_style.pointSize = pointSize;
    }
    void setPointSize(double pointSize) { m_style.pointSize = pointSize; }
    void setBold(bool bold) { m_style.bold = bold; }
    void setItalic(bool italic) { m_style.italic = italic; }
    void setAlignment(Qt::Alignment alignment) { m_style.alignment = alignment; }
    void setWordWrap(bool wrap) { m_style.wordWrap = wrap; }
    void setAutoSize(bool autoSize) { m_style.autoSize = autoSize; }
    void setColor(const QColor &color) { m_style.color = color; }

    double layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) override;

protected:
    virtual QString text(ItemContext &context) const = 0;
    // Page texts are filled in when painted: they neither wrap nor grow.
    virtual PageVariable pageVariable() const { return PageVariable::None; }

private:
    TextStyle m_style;
};

} // namespace rpt
