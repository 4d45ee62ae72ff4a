#pragma once

#include "block.h"

#include <QDateTime>

namespace rpt {

class DataPipeline;
class Report;
class SumItem;

// What an item may ask of the run that prints it.
class ItemContext {
public:
    virtual ~ItemContext();
    // The pipeline of the report being printed, on its current row; null when it has none.
    virtual DataPipeline *pipeline() const = 0;
    // The sum of the item's field over the rows of its group (or of the whole report).
    virtual double sum(const SumItem &item) const = 0;
    virtual QDateTime printTime() const = 0;
    // A child report printed whole, top to bottom.
    virtual Block subReport(Report &report) = 0;
};

} // namespace rpt
