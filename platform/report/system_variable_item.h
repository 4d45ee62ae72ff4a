#pragma once

#include "text_item.h"

namespace rpt {

// A text the run provides: the page set description ("Página 2 de 5"), the page number, or
// the date and time of the print.
class SystemVariableItem : public TextItem {
public:
    enum class Kind { PageSetDescription, PageNumber, PrintDate, PrintDateTime };

    SystemVariableItem(QString name, const QRectF &rectMm, Kind kind = Kind::PageSetDescription);

    Kind kind() const { return m_kind; }
    // For the page kinds: "%1" stands for the page number, "%2" for the page count.
    void setPageTemplate(const QString &pageTemplate) { m_pageTemplate = pageTemplate; }

protected:
    QString text(ItemContext &context) const override;
    PageVariable pageVariable() const override;

private:
    Kind m_kind;
    QString m_pageTemplate;
};

} // namespace rpt
