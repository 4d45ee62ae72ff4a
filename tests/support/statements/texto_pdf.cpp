/*
 * Reads a report back as text by writing it to a PDF in a temporary folder and passing that file
 * through the external pdftotext tool.
 */
#include "tests/support/statements/texto_pdf.h"

#include "platform/report/document_renderer.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

QString TextoDoPdf(TdmRelatorio &dm) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    rpt::DocumentRenderer::writePdf(dm.documento(), pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A tool that runs past one minute or exits with an error yields empty text.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString LinhaCom(const QString &texto, const QString &marca) {
    for (const QString &l : texto.split(QLatin1Char('\n'))) {
        // Matching uses the simplified line, so runs of blanks in the layout still match a marca
        // written with single spaces.
        if (l.simplified().contains(marca))
            return l.simplified();
    }
    return {};
}

} // namespace testsupport
