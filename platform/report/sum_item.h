#pragma once

#include "display_format.h"
#include "text_item.h"

namespace rpt {

// The sum of a numeric column over the rows of a group, known before the group prints, so it
// can stand on the group's header line (and on its footer). The group is the one named, else
// the group whose header or footer holds the item; elsewhere (summary, title) it is the
// whole report. NULL values count as nothing.
class SumItem : public TextItem {
public:
    SumItem(QString name, const QRectF &rectMm, QString field, const QString &format = {},
            QString group = {});

    const QString &field() const { return m_field; }
    const QString &group() const { return m_group; }
    const DisplayFormat &displayFormat() const { return m_format; }
    void setDisplayFormat(const QString &pattern) { m_format = DisplayFormat(pattern); }

protected:
    QString text(ItemContext &context) const override;

private:
    QString m_field;
    DisplayFormat m_format;
    QString m_group;
};

} // namespace rpt
