/*
 * Supplies page texts as templates that are filled in at paint time, and print dates in the
 * default locale's short format.
 */
#include "system_variable_item.h"

#include "item_context.h"

#include <QLocale>

#include <utility>

namespace rpt {

SystemVariableItem::SystemVariableItem(QString name, const QRectF &rectMm, Kind kind)
    : TextItem(std::move(name), rectMm), m_kind(kind),
      m_pageTemplate(kind == Kind::PageNumber ? QStringLiteral("%1")
                                              : QStringLiteral("Página %1 de %2")) {}

QString SystemVariableItem::text(ItemContext &context) const {
    switch (m_kind) {
    case Kind::PageSetDescription:
    case Kind::PageNumber:
        // The template is returned unfilled: pageVariable marks the run so that the painter
        // inserts the numbers.
        return m_pageTemplate;
    case Kind::PrintDate:
        return QLocale().toString(context.printTime().date(), QLocale::ShortFormat);
    case Kind::PrintDateTime:
        return QLocale().toString(context.printTime(), QLocale::ShortFormat);
    }
    return {};
}

PageVariable SystemVariableItem::pageVariable() const {
    return m_kind == Kind::PageSetDescription || m_kind == Kind::PageNumber ? PageVariable::Page
                                                                            : PageVariable::None;
}

} // namespace rpt
