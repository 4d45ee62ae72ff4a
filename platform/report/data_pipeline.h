#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace rpt {

// The rows a report prints, read forward. The engine reads the rows twice per run (once to
// find the groups and their sums, once to print), so the rows must not change during a run.
// value() of a NULL column is a null QVariant, which prints blank.
class DataPipeline {
public:
    virtual ~DataPipeline();
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QVariant value(const QString &field) const = 0;
    // A pipeline that names itself lets the fields it prints say where they came from (the
    // current row, every field): none by default.
    virtual QString name() const { return {}; }
    virtual QVariantMap currentRow() const { return {}; }
};

} // namespace rpt
