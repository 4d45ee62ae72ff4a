#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/report/data_pipeline.h"

// A report pipeline over a client dataset, in the dataset's index and filter order.
class PipelineDataSet : public rpt::DataPipeline {
public:
    explicit PipelineDataSet(ds::ClientDataSet &cds) : m_cds(cds) {}
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;
    QString name() const override { return m_cds.name(); }
    QVariantMap currentRow() const override;

private:
    ds::ClientDataSet &m_cds;
};

// The current record of a dataset as a one-row pipeline that never moves the dataset (the
// signature record a report finds filtered on its entity). No record reads as NULLs.
class PipelineRegistroAtual : public rpt::DataPipeline {
public:
    explicit PipelineRegistroAtual(ds::ClientDataSet &cds) : m_cds(cds) {}
    void first() override { m_lido = false; }
    void next() override { m_lido = true; }
    bool eof() const override { return m_lido; }
    QVariant value(const QString &field) const override;

private:
    ds::ClientDataSet &m_cds;
    bool m_lido = false;
};
