/*
 * Prints a total that the runner collected in its first pass, shaped by the item's display format.
 */
#include "sum_item.h"

#include "item_context.h"

#include <utility>

namespace rpt {

SumItem::SumItem(QString name, const QRectF &rectMm, QString field, const QString &format,
                 QString group)
    : TextItem(std::move(name), rectMm), m_field(std::move(field)), m_format(format),
      m_group(std::move(group)) {}

QString SumItem::text(ItemContext &context) const {
    return m_format.format(context.sum(*this));
}

} // namespace rpt
