/*
 * Adapts a client dataset to the report pipeline interface, moving the dataset itself as the
 * report steps through it. A closed dataset, a position past the end or an unknown field all read
 * as a null QVariant.
 */
#include "engine/pipeline_dataset.h"

void PipelineDataSet::first() {
    if (m_cds.isOpen())
        m_cds.first();
}

void PipelineDataSet::next() {
    m_cds.next();
}

bool PipelineDataSet::eof() const {
    return !m_cds.isOpen() || m_cds.eof();
}

QVariant PipelineDataSet::value(const QString &field) const {
    if (!m_cds.isOpen() || m_cds.eof() || m_cds.fieldIndex(field) < 0)
        return {};
    return m_cds.value(field);
}

QVariantMap PipelineDataSet::currentRow() const {
    if (!m_cds.isOpen() || m_cds.eof())
        return {};
    return m_cds.currentValues();
}

// Answers from whatever record the dataset stands on; first and next only toggle m_lido.
QVariant PipelineRegistroAtual::value(const QString &field) const {
    if (!m_cds.isOpen() || m_cds.recordCount() == 0 || m_cds.eof() || m_cds.fieldIndex(field) < 0)
        return {};
    return m_cds.value(field);
}
