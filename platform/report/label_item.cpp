/*
 * Prints its caption as it stands, whatever the row or context.
 */
#include "label_item.h"

#include <utility>

namespace rpt {

LabelItem::LabelItem(QString name, const QRectF &rectMm, QString caption)
    : TextItem(std::move(name), rectMm), m_caption(std::move(caption)) {}

QString LabelItem::text(ItemContext &) const {
    return m_caption;
}

} // namespace rpt
