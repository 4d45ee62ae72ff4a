/*
 * Holds the laid-out pages of a report and reads them back: the ops to paint, the bands each page
 * records, and the page texts resolved for checking a layout. Every per-page query goes through
 * page() or entries(), so an index out of range yields empty lists rather than failing. text()
 * fills page numbers in when it is read, because the page count is only final once every page has
 * been added.
 */
#include "document.h"

#include <algorithm>
#include <utility>

namespace rpt {

Document::Document(const PageSetup &pageSetup, QString title, QString creator)
    : m_pageSetup(pageSetup), m_title(std::move(title)), m_creator(std::move(creator)) {}

void Document::addPage(Page page) {
    m_pages.append(std::move(page));
}

const QList<DrawOp> &Document::page(int index) const {
    // A function-local static gives a reference that stays valid after the return, shared by every
    // out-of-range call.
    static const QList<DrawOp> none;
    if (index < 0 || index >= m_pages.size())
        return none;
    return m_pages.at(index).ops;
}

const QList<PageEntry> &Document::entries(int index) const {
    static const QList<PageEntry> none;
    if (index < 0 || index >= m_pages.size())
        return none;
    return m_pages.at(index).entries;
}

QStringList Document::cutTexts(int index) const {
    QStringList texts;
    for (const DrawOp &op : page(index)) {
        if (const auto *run = std::get_if<TextRun>(&op); run && run->cut)
            texts.append(text(*run, index));
    }
    return texts;
}

QString Document::text(const TextRun &run, int pageIndex) const {
    if (run.variable == PageVariable::None)
        return run.text;
    QString resolved = run.text;
    // For run.text "Página %1 de %2" read at index 1 of 3 pages this gives "Página 2 de 3"; the
    // count is read at call time, so a text read before the last addPage shows a smaller total.
    resolved.replace(QStringLiteral("%1"), QString::number(pageIndex + 1));
    resolved.replace(QStringLiteral("%2"), QString::number(pageCount()));
    return resolved;
}

QStringList Document::pageTexts(int index) const {
    QStringList texts;
    for (const DrawOp &op : page(index)) {
        if (const auto *run = std::get_if<TextRun>(&op))
            texts.append(text(*run, index));
    }
    return texts;
}

QStringList Document::pageLines(int index) const {
    struct Placed {
        double middle;
        double left;
        QString text;
    };
    QList<Placed> placed;
    for (const DrawOp &op : page(index)) {
        if (const auto *run = std::get_if<TextRun>(&op))
            placed.append({run->rect.center().y(), run->rect.left(), text(*run, index)});
    }
    // The stable sort keeps paint order among texts whose middles are equal.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed &a, const Placed &b) { return a.middle < b.middle; });

    constexpr double sameLine = 1.0; // mm between the middles of texts of one line
    QStringList lines;
    for (qsizetype first = 0; first < placed.size();) {
        qsizetype last = first + 1;
        // A line gathers the texts whose middles lie less than sameLine below the line's first
        // text, not the previous one: middles 10.0, 10.6 and 11.2 give one line of two texts, and
        // 11.2, being 1.2 from 10.0, starts the next.
        while (last < placed.size() && placed.at(last).middle - placed.at(first).middle < sameLine)
            ++last;
        QList<Placed> line = placed.mid(first, last - first);
        std::stable_sort(line.begin(), line.end(),
                         [](const Placed &a, const Placed &b) { return a.left < b.left; });
        QStringList texts;
        for (const Placed &text : line)
            texts.append(text.text);
        lines.append(texts.join(QStringLiteral(" | ")));
        first = last;
    }
    return lines;
}

} // namespace rpt
