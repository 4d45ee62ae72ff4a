#pragma once

#include "band.h"
#include "group.h"
#include "page_setup.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace rpt {

class DataPipeline;

// The description of a banded report: page, bands, groups (outermost first) and the pipeline
// whose rows the detail band prints. It knows nothing of where its rows come from; a run
// (ReportRunner) lays it out into a Document.
class Report {
public:
    using Handler = std::function<void(Report &)>;

    explicit Report(QString name = {});
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &name() const { return m_name; }
    PageSetup &pageSetup() { return m_pageSetup; }
    const PageSetup &pageSetup() const { return m_pageSetup; }
    // The width between the margins, the width of every band.
    double bodyWidthMm() const { return m_pageSetup.bodyRectMm().width(); }

    // Not owned; it must outlive the runs.
    void setPipeline(DataPipeline *pipeline) { m_pipeline = pipeline; }
    DataPipeline *pipeline() const { return m_pipeline; }

    Band &pageHeader() { return m_pageHeader; }
    Band &title() { return m_title; }
    Band &detail() { return m_detail; }
    Band &summary() { return m_summary; }
    Band &pageFooter() { return m_pageFooter; }

    // A group nested inside those added before it.
    Group &addGroup(const QString &name, const QString &breakField);
    const std::vector<std::unique_ptr<Group>> &groups() const { return m_groups; }
    Group *group(const QString &name) const;

    // Every band, in the order they print down a page.
    QList<Band *> bands();
    Band *band(const QString &name);
    // The first item of that name, looking into regions and sub-reports.
    Item *item(const QString &name);
    template <class T> T *item(const QString &name) { return dynamic_cast<T *>(item(name)); }

    // Runs once at the start of every run, before any band.
    void setBeforePrint(Handler handler) { m_beforePrint = std::move(handler); }
    void runBeforePrint();

    const QString &documentTitle() const { return m_documentTitle; }
    void setDocumentTitle(const QString &title) { m_documentTitle = title; }
    const QString &creator() const { return m_creator; }
    void setCreator(const QString &creator) { m_creator = creator; }
    // The time printed by date items; the moment of the run when not set.
    QDateTime printTime() const { return m_printTime; }
    void setPrintTime(const QDateTime &time) { m_printTime = time; }

private:
    QString m_name;
    PageSetup m_pageSetup;
    DataPipeline *m_pipeline = nullptr;
    Band m_pageHeader{Band::Kind::PageHeader, QStringLiteral("PageHeader")};
    Band m_title{Band::Kind::Title, QStringLiteral("Title")};
    Band m_detail{Band::Kind::Detail, QStringLiteral("Detail")};
    Band m_summary{Band::Kind::Summary, QStringLiteral("Summary")};
    Band m_pageFooter{Band::Kind::PageFooter, QStringLiteral("PageFooter")};
    std::vector<std::unique_ptr<Group>> m_groups;
    Handler m_beforePrint;
    QString m_documentTitle;
    QString m_creator;
    QDateTime m_printTime;
};

} // namespace rpt
