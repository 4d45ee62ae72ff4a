/*
 * Reads an .xlsx back by piping its parts out of the zip with the unzip program and walking their
 * XML. leXlsx takes the sheet names from the workbook part and reads the shared strings once. It
 * then reads each numbered sheet part into cells, which look those strings up by index. If the
 * workbook part or any sheet part cannot be extracted, the result is an empty list.
 */
#include "tests/support/planilha_xlsx.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace testsupport {

namespace {

QByteArray parte(const QString &arquivo, const QString &nome, bool &ok) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, nome});
    // Success needs unzip to end within 30 seconds with exit code 0. The output is returned even
    // on failure, so callers must check ok.
    ok = unzip.waitForFinished(30000) && unzip.exitStatus() == QProcess::NormalExit &&
         unzip.exitCode() == 0;
    return unzip.readAllStandardOutput();
}

QStringList textosCompartilhados(const QByteArray &xml) {
    QStringList textos;
    QXmlStreamReader r(xml);
    QString atual;
    bool dentro = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") {
            dentro = true;
            atual.clear();
        } else if (dentro && r.isStartElement() && r.name() == u"t") {
            // A string with several runs has several t elements, and their texts are joined: runs
            // "a" and "b" give "ab".
            atual += r.readElementText();
        } else if (r.isEndElement() && r.name() == u"si") {
            textos.append(atual);
            dentro = false;
        }
    }
    return textos;
}

QList<CelulaXlsx> celulas(const QByteArray &xml, const QStringList &compartilhados) {
    QList<CelulaXlsx> out;
    QXmlStreamReader r(xml);
    CelulaXlsx atual;
    QString tipo;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"c") {
            atual = {r.attributes().value(QLatin1String("r")).toString(), false, {}};
            tipo = r.attributes().value(QLatin1String("t")).toString();
        } else if (r.isStartElement() && r.name() == u"v") {
            const QString v = r.readElementText();
            if (tipo == u"s") {
                const int i = v.toInt();
                // For t="s" the value is an index into the shared strings. An index outside the
                // list gives an empty text, and numero stays false.
                atual.valor = i >= 0 && i < compartilhados.size() ? compartilhados[i] : QString();
            } else {
                // Only a missing type or t="n" marks a number; "str", "b" and any other type keep
                // their text with numero false.
                atual.numero = tipo.isEmpty() || tipo == u"n";
                atual.valor = v;
            }
        } else if (r.isStartElement() && r.name() == u"t") {
            atual.valor += r.readElementText(); // inline string
        } else if (r.isEndElement() && r.name() == u"c") {
            out.append(atual);
        }
    }
    return out;
}

} // namespace

QList<FolhaXlsx> leXlsx(const QString &arquivo) {
    bool ok = false;
    const QByteArray livro = parte(arquivo, QStringLiteral("xl/workbook.xml"), ok);
    if (!ok)
        return {};
    bool temTextos = false;
    // temTextos is not checked, so a file without a shared-strings part is not refused for that.
    const QStringList compartilhados =
        textosCompartilhados(parte(arquivo, QStringLiteral("xl/sharedStrings.xml"), temTextos));
    QList<FolhaXlsx> folhas;
    QXmlStreamReader r(livro);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"sheet")
            folhas.append({r.attributes().value(QLatin1String("name")).toString(), {}});
    }
    // The spreadsheet writer numbers its sheet parts in workbook order.
    for (qsizetype i = 0; i < folhas.size(); ++i) {
        const QByteArray xml =
            parte(arquivo, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), ok);
        if (!ok)
            return {};
        folhas[i].celulas = celulas(xml, compartilhados);
    }
    return folhas;
}

} // namespace testsupport
