#pragma once

#include "draw_op.h"
#include "page_setup.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rpt {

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
    void addPage(QList<DrawOp> ops);
    // The ops of a page; none for an index out of range.
    const QList<DrawOp> &page(int index) const;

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
    QList<QList<DrawOp>> m_pages;
};

} // namespace rpt
