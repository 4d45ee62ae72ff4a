#include "platform/db/shared_local_access.h"

#include "platform/files/private_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>
#include <mutex>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace db {

namespace {

QString &preparedRoot() {
    static QString root;
    return root;
}

bool isInstallation(const QString &folder) {
    return QFileInfo(folder + QStringLiteral("/firebird.conf")).isFile() &&
           QFileInfo(folder + QStringLiteral("/plugins")).isDir();
}

} // namespace

QString firebirdInstallation(const QString &clientLibraryPath) {
    const QFileInfo library(clientLibraryPath);
    const QDir folder = library.absoluteDir();
    QStringList candidates{folder.absolutePath(), QFileInfo(folder.absolutePath()).path()};
    const QDir versions(folder.absoluteFilePath(QStringLiteral("firebird")));
    // The newest version first: "3.0" before "2.5".
    QStringList numbered = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    std::reverse(numbered.begin(), numbered.end());
    for (const QString &v : numbered)
        candidates.append(versions.absoluteFilePath(v));
    for (const QString &c : candidates) {
        if (isInstallation(c))
            return QDir(c).canonicalPath();
    }
    return {};
}

namespace {

QByteArray configurationText(const QByteArray &settings, const QString &configuration) {
    return QByteArrayLiteral("# Made by the education module: the engine configuration of the "
                             "installation whose\n"
                             "# firebird.conf is included below, with these settings first (the "
                             "first value of a key wins).\n") +
           settings + QByteArrayLiteral("\ninclude ") + QFile::encodeName(configuration) +
           QByteArrayLiteral("\n");
}

bool writeIfChanged(const QString &path, const QByteArray &content) {
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    current.close();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.commit();
}

bool isLibrary(const QFileInfo &file) {
    const QString suffix = file.suffix().toLower();
    return suffix == QStringLiteral("so") || suffix == QStringLiteral("dll") ||
           suffix == QStringLiteral("dylib");
}

// The same file, as far as a refresh can tell.
bool sameFile(const QFileInfo &a, const QFileInfo &b) {
    return a.exists() && !a.isSymLink() && a.size() == b.size() &&
           a.lastModified() == b.lastModified();
}

// A library of the installation at `copy`, as a file of its own: a hard link where the
// folders share a file system, else a copy. Replaced when the installation's changed.
bool placeLibrary(const QFileInfo &library, const QString &copy) {
    const QFileInfo existing(copy);
    if (sameFile(existing, library))
        return true;
    const QString source = library.canonicalFilePath();
    const QString fresh = copy + QStringLiteral(".new");
    QFile::remove(fresh);
    bool linked = false;
#ifdef Q_OS_UNIX
    linked =
        ::link(QFile::encodeName(source).constData(), QFile::encodeName(fresh).constData()) == 0;
#endif
    if (!linked) {
        if (!QFile::copy(source, fresh))
            return false;
        QFile f(fresh);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(library.lastModified(), QFileDevice::FileModificationTime);
    }
    QFile::remove(copy);
    return QFile::rename(fresh, copy);
}

// The character-set folder. Its configuration names the module as $(root)/intl/fbintl, and
// the engine finds the character sets of a module only when the module's real path is the
// one the configuration gives (measured: through a link to the installation's module, every
// character set but the built-in ones is "not defined"). So the modules are files of this
// folder and the rest are links.
bool mirrorCharacterSets(const QString &source, const QString &target) {
    if (!QDir().mkpath(target))
        return false;
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString place = target + QLatin1Char('/') + entry.fileName();
        if (isLibrary(entry)) {
            if (!placeLibrary(entry, place))
                return false;
            continue;
        }
        const QFileInfo existing(place);
        if (existing.isSymLink() && existing.symLinkTarget() == entry.absoluteFilePath())
            continue;
        QFile::remove(place);
        if (!QFile::link(entry.absoluteFilePath(), place))
            return false;
    }
    return true;
}

// Every entry of the installation, and of the folder its firebird.conf really lies in (a
// distribution keeps fbintl.conf and the aliases in /etc), but firebird.conf, as a link: the
// engine finds its plug-ins, character sets, messages and aliases under the root wherever
// its build does not name their folders itself.
bool linkEntries(const QString &installation, const QString &configurationFolder,
                 const QString &root) {
    QFileInfoList entries;
    QStringList names{QStringLiteral("firebird.conf")};
    for (const QString &folder : {installation, configurationFolder}) {
        // Of the configuration folder, its configuration files only.
        const QStringList filter =
            folder == installation ? QStringList() : QStringList{QStringLiteral("*.conf")};
        const QFileInfoList inFolder = QDir(folder).entryInfoList(
            filter, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        for (const QFileInfo &entry : inFolder) {
            if (names.contains(entry.fileName()))
                continue;
            names.append(entry.fileName());
            entries.append(entry);
        }
    }
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == QStringLiteral("intl") && entry.isDir()) {
            if (!mirrorCharacterSets(entry.absoluteFilePath(), root + QStringLiteral("/intl")))
                return false;
            continue;
        }
        const QString link = root + QLatin1Char('/') + entry.fileName();
        const QString target = entry.absoluteFilePath();
        const QFileInfo existing(link);
        if (existing.isSymLink() &&
            existing.symLinkTarget() == QFileInfo(target).absoluteFilePath())
            continue;
        if (existing.exists() || existing.isSymLink())
            QFile::remove(link);
        if (!QFile::link(target, link))
            return false;
    }
    return true;
}

} // namespace

bool prepareEngineRoot(const QString &installation, const QString &root,
                       const QByteArray &settings) {
    if (!QDir().mkpath(root))
        return false;
    // Programs started together prepare the folder one at a time.
    QLockFile lock(root + QStringLiteral(".lock"));
    if (!lock.lock())
        return false;
    const QString configuration =
        QFileInfo(installation + QStringLiteral("/firebird.conf")).canonicalFilePath();
    return linkEntries(installation, QFileInfo(configuration).path(), root) &&
           writeIfChanged(root + QStringLiteral("/firebird.conf"),
                          configurationText(settings, configuration));
}

namespace {

QString prepare(const QString &clientLibraryPath) {
    const QString installation = firebirdInstallation(clientLibraryPath);
    if (installation.isEmpty())
        return {};
    // The engine runs what this folder names: it must be the user's alone.
    const QString cache = files::userCacheFolder();
    if (cache.isEmpty())
        return {};
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(installation.toUtf8(), QCryptographicHash::Md5).toHex().left(12));
    const QString root = cache + QStringLiteral("/firebird-") + hash;
    if (!prepareEngineRoot(installation, root, QByteArrayLiteral("ServerMode = SuperClassic")))
        return {};
    return root;
}

} // namespace

void prepareSharedLocalAccess(const QString &clientLibraryPath) {
#ifdef Q_OS_UNIX
    static std::once_flag once;
    std::call_once(once, [&] {
        if (qEnvironmentVariableIsSet("FIREBIRD"))
            return;
        const QString root = prepare(clientLibraryPath);
        if (root.isEmpty())
            return;
        qputenv("FIREBIRD", QFile::encodeName(root));
        preparedRoot() = root;
    });
#else
    Q_UNUSED(clientLibraryPath);
#endif
}

QString sharedLocalAccessRoot() {
    return preparedRoot();
}

} // namespace db
