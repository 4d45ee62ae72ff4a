/*
 * Implements the pipeline cursor over rows held in a list: the position indexes the current row,
 * and eof holds once it reaches the row count.
 */
#include "list_pipeline.h"

#include <utility>

namespace rpt {

ListPipeline::ListPipeline(QList<QVariantHash> rows) : m_rows(std::move(rows)) {}

void ListPipeline::setRows(QList<QVariantHash> rows) {
    m_rows = std::move(rows);
    // Replacing the rows rewinds the cursor. Appending does not, so appending at eof makes the new
    // row current.
    m_position = 0;
}

void ListPipeline::append(const QVariantHash &row) {
    m_rows.append(row);
}

void ListPipeline::first() {
    m_position = 0;
}

void ListPipeline::next() {
    // The position never goes past the row count, so calling next at the end keeps eof true.
    if (m_position < m_rows.size())
        ++m_position;
}

bool ListPipeline::eof() const {
    return m_position >= m_rows.size();
}

QVariant ListPipeline::value(const QString &field) const {
    // Past the end, every field reads as a null QVariant.
    if (eof())
        return {};
    return m_rows.at(m_position).value(field);
}

} // namespace rpt
