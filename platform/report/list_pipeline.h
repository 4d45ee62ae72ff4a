#pragma once

#include "data_pipeline.h"

#include <QList>
#include <QVariantHash>

namespace rpt {

// Rows held in memory, for reports over figures computed on the spot; a missing column reads
// as NULL.
class ListPipeline : public DataPipeline {
public:
    ListPipeline() = default;
    explicit ListPipeline(QList<QVariantHash> rows);

    void setRows(QList<QVariantHash> rows);
    void append(const QVariantHash &row);
    qsizetype rowCount() const { return m_rows.size(); }

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;

private:
    QList<QVariantHash> m_rows;
    qsizetype m_position = 0;
};

} // namespace rpt
