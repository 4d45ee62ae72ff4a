#include "field_item.h"

#include "data_pipeline.h"
#include "item_context.h"

#include <utility>

namespace rpt {

FieldItem::FieldItem(QString name, const QRectF &rectMm, QString field, const QString &format)
    : TextItem(std::move(name), rectMm), m_field(std::move(field)), m_format(format) {}

QString FieldItem::text(ItemContext &context) const {
    DataPipeline *pipeline = m_pipeline ? m_pipeline : context.pipeline();
    if (!pipeline || pipeline->eof())
        return {};
    return m_format.format(pipeline->value(m_field));
}

} // namespace rpt
