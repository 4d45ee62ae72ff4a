#pragma once

#include "draw_op.h"
#include "page_setup.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rpt {

// A band as it was placed on a page: what a page is made of, for those who check its layout.
struct PageEntry {
    QString band;   // the band's name ("PageHeader", a group header, "Detail", "Summary"...)
    double top = 0; // mm from the page's top edge
    double height = 0;
    bool detail = false;   // a detail line
    bool repeated = false; // a group's header printed again on a page the group continues on
};

// One laid-out page: what it draws and the bands it holds, top to bottom.
struct Page {
    QList<DrawOp> ops;
    QList<PageEntry> entries;
};

// A report laid out into pages, ready to paint as often as wanted (preview, printer, PDF).
// Coordinates are millimetres from each page's top-left corner.
class Document {
public:
    Document() = default;
    Document(const PageSetup &pageSetup, QString title, QString creator);

    const PageSetup &pageSetup() const { return m_pageSetup; }
    const QString &title() const { return m_title; }
    const QString &creator() const { return m_creator; }

    int pageCount() const { return int(m_pages.size()); }
    void addPage(Page page);
    // The ops of a page; none for an index out of range.
    const QList<DrawOp> &page(int index) const;
    // The bands placed on a page, top to bottom; none for an index out of range.
    const QList<PageEntry> &entries(int index) const;
    // The texts of a page that print cut at their item's edges (TextRun::cut).
    QStringList cutTexts(int index) const;

    // A text as it prints on the page of that index ("Página 2 de 3").
    QString text(const TextRun &run, int pageIndex) const;
    // Every text of a page, in paint order.
    QStringList pageTexts(int index) const;
    // The texts of a page by line, top to bottom, the texts of a line left to right joined
    // by " | ".
    QStringList pageLines(int index) const;

private:
    PageSetup m_pageSetup;
    QString m_title;
    QString m_creator;
    QList<Page> m_pages;
};

} // namespace rpt
