#pragma once

#include "text_item.h"

namespace rpt {

// A fixed text, or one that a before-print handler sets.
class LabelItem : public TextItem {
public:
    LabelItem(QString name, const QRectF &rectMm, QString caption = {});

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

protected:
    QString text(ItemContext &context) const override;

private:
    QString m_caption;
};

} // namespace rpt
