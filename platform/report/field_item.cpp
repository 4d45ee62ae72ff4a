/*
 * Formats its field from the current row of its own pipeline, or else the report's, and tags the
 * text runs it lays out with where the value came from.
 */
#include "field_item.h"

#include "data_pipeline.h"
#include "item_context.h"

#include <utility>

namespace rpt {

FieldItem::FieldItem(QString name, const QRectF &rectMm, QString field, const QString &format)
    : TextItem(std::move(name), rectMm), m_field(std::move(field)), m_format(format) {}

double FieldItem::layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) {
    // Runs appended past this count are the ones this item laid out; when it adds none, or the
    // pipeline is missing, unnamed or past its last row, they stay untagged.
    const qsizetype antes = out.size();
    const double altura = TextItem::layout(context, origin, out);
    DataPipeline *pipeline = m_pipeline ? m_pipeline : context.pipeline();
    if (!pipeline || pipeline->eof() || out.size() == antes || pipeline->name().isEmpty())
        return altura;
    // One shared CellSource, holding the row as it is now, serves every line this item printed.
    const auto source = std::make_shared<const CellSource>(
        CellSource{pipeline->name(), m_field, pipeline->currentRow()});
    for (qsizetype i = antes; i < out.size(); ++i) {
        if (auto *run = std::get_if<TextRun>(&out[i]))
            run->source = source;
    }
    return altura;
}

QString FieldItem::text(ItemContext &context) const {
    DataPipeline *pipeline = m_pipeline ? m_pipeline : context.pipeline();
    // Past the last row, or with no pipeline, the field prints blank.
    if (!pipeline || pipeline->eof())
        return {};
    return m_format.format(pipeline->value(m_field));
}

} // namespace rpt
