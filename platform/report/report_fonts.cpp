#include "report_fonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QStringList>

namespace rpt {

namespace {

const QStringList &narrowCandidates() {
    static const QStringList names{QStringLiteral("Liberation Sans Narrow"),
                                   QStringLiteral("DejaVu Sans Condensed"),
                                   QStringLiteral("Arial Narrow")};
    return names;
}

QString firstInstalled() {
    for (const QString &name : narrowCandidates()) {
        if (QFontDatabase::hasFamily(name))
            return name;
    }
    return {};
}

// Some platform plugins (the offscreen one among them) may not list the system's fonts;
// the narrow families are then registered from their files.
void registerNarrowFonts() {
    const QStringList prefixes{QStringLiteral("LiberationSansNarrow"),
                               QStringLiteral("DejaVuSansCondensed")};
    QDirIterator files(QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString fileName = files.fileName();
        for (const QString &prefix : prefixes) {
            if (fileName.startsWith(prefix))
                QFontDatabase::addApplicationFont(path);
        }
    }
}

bool isPrinterFont(const QString &family) {
    return family.endsWith(QStringLiteral("cpi"), Qt::CaseInsensitive);
}

} // namespace

QString ReportFonts::narrowFamily() {
    static const QString family = [] {
        QString found = firstInstalled();
        if (found.isEmpty()) {
            registerNarrowFonts();
            found = firstInstalled();
        }
        if (found.isEmpty())
            found = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        return found;
    }();
    return family;
}

QString ReportFonts::family(const QString &requested) {
    if (requested.isEmpty() || isPrinterFont(requested) || !QFontDatabase::hasFamily(requested))
        return narrowFamily();
    return requested;
}

QFont ReportFonts::font(const QString &family, double pointSize, bool bold, bool italic) {
    QFont font(ReportFonts::family(family));
    font.setPointSizeF(pointSize > 0 ? pointSize : 8.0);
    font.setBold(bold);
    font.setItalic(italic);
    // Layout is measured once and painted on devices of any resolution: hinting would make
    // the widths depend on the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace rpt
