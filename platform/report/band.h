#pragma once

#include "block.h"
#include "item_container.h"

#include <QString>

#include <functional>
#include <optional>

namespace rpt {

// A horizontal strip of a report (page header, title, group header or footer, detail,
// summary, page footer) of a designed height in millimetres, holding items. Its before-print
// handler runs every time the band is about to print, with the pipeline on the row being
// printed; it may hide the band or change its items. A hidden band stays hidden until a
// handler shows it again.
class Band : public ItemContainer {
public:
    enum class Kind { PageHeader, Title, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
    using Handler = std::function<void(Band &)>;

    Band(Kind kind, QString name);

    Kind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    double height() const { return m_height; }
    void setHeight(double heightMm) { m_height = heightMm > 0 ? heightMm : 0; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    void setBeforePrint(Handler handler) { m_beforePrint = std::move(handler); }
    // A band as tall as its visible items reach, whatever its designed height: hidden items
    // take no room, and with none visible it prints nothing (the signature places).
    bool fitsItems() const { return m_fitsItems; }
    void setFitsItems(bool fits) { m_fitsItems = fits; }

    // A band with no height and no items prints nothing and runs no handler.
    bool isUsed() const { return m_height > 0 || !isEmpty(); }
    // Runs the handler and lays the band out; nothing when the band is unused or hidden.
    std::optional<Block> print(ItemContext &context);
    void forEach(const std::function<void(Item &)> &visit) const { forEachItem(visit); }

private:
    Kind m_kind;
    QString m_name;
    double m_height = 0;
    bool m_visible = true;
    bool m_fitsItems = false;
    Handler m_beforePrint;
};

} // namespace rpt
