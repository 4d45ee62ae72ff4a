#pragma once

#include "item.h"

#include <memory>

namespace rpt {

class Report;

// A child report with its own pipeline and bands, printed whole inside its rectangle: its
// title, groups, details and summary stack from the top; page headers and footers, page
// breaks and keep-together do not apply inside. The item (and its band) grows to the child's
// height; several can stand side by side in one band. Items below it in the band move down
// by as much as it grew.
class SubReportItem : public Item {
public:
    SubReportItem(QString name, const QRectF &rectMm);
    ~SubReportItem() override;

    Report &report() { return *m_report; }
    const Report &report() const { return *m_report; }

    double layout(ItemContext &context, QPointF origin, QList<DrawOp> &out) override;
    Item *find(const QString &name) override;

private:
    std::unique_ptr<Report> m_report;
};

} // namespace rpt
