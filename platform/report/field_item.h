#pragma once

#include "display_format.h"
#include "text_item.h"

namespace rpt {

class DataPipeline;

// A column of the current row, shown with a display format. It reads the report's pipeline
// unless it is given one of its own (a one-row record such as the signatures).
class FieldItem : public TextItem {
public:
    FieldItem(QString name, const QRectF &rectMm, QString field, const QString &format = {});

    const QString &field() const { return m_field; }
    void setField(const QString &field) { m_field = field; }
    const DisplayFormat &displayFormat() const { return m_format; }
    void setDisplayFormat(const QString &pattern) { m_format = DisplayFormat(pattern); }
    void setPipeline(DataPipeline *pipeline) { m_pipeline = pipeline; }
    DataPipeline *pipeline() const { return m_pipeline; } // null: the report's

    // Lays the text out like any text; its lines carry where they came from (CellSource).
    double layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) override;

protected:
    QString text(ItemContext &context) const override;

private:
    QString m_field;
    DisplayFormat m_format;
    DataPipeline *m_pipeline = nullptr;
};

} // namespace rpt
