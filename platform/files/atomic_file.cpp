#include "platform/files/atomic_file.h"

#include "platform/files/file_error.h"
#include "platform/files/private_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace files {

namespace {

[[noreturn]] void fail(const QString &path, const QString &reason) {
    throw FileError(QStringLiteral("Não foi possível gravar o arquivo ") + path +
                    QStringLiteral(": ") + reason);
}

bool isInPlaceDestination(const QFileInfo &info) {
    return info.exists() && !info.isFile() && !info.isDir();
}

QString danglingLinkReason(const QFileInfo &info) {
    return QStringLiteral("é um link simbólico para ") + info.symLinkTarget() +
           QStringLiteral(", que não existe");
}

void writeInPlace(const QString &path, const std::function<void(QIODevice &)> &write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(path, file.errorString());
    write(file);
    if (file.error() != QFileDevice::NoError || !file.flush())
        fail(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        fail(path, file.errorString());
}

// A new file can be made in the folder: the truest test is to make one.
QString probeFolder(const QString &folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".norv-ensino-XXXXXX")));
    if (!probe.open())
        return probe.errorString();
    return {};
}

// The temporary files of `destination`: "<name>.norv-ensino-<pid>.XXXXXX" beside it.
QString temporaryPrefix(const QFileInfo &destination) {
    return destination.fileName() + QStringLiteral(".norv-ensino-");
}

// A temporary left beside the destination by a run that was killed outright (SIGKILL, a power
// cut) between writing it and renaming it: removed by the next write of the same file, when
// it is the user's own and its process no longer runs.
void removeLeftTemporaries(const QFileInfo &destination) {
    const QRegularExpression name(QStringLiteral("^") +
                                  QRegularExpression::escape(temporaryPrefix(destination)) +
                                  QStringLiteral("(\\d+)\\.[A-Za-z0-9]{6}$"));
    QDirIterator it(destination.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QRegularExpressionMatch m = name.match(it.fileName());
        if (m.hasMatch() && privateFileProblem(it.filePath()).isEmpty() &&
            !processRuns(m.captured(1).toLongLong()))
            QFile::remove(it.filePath());
    }
}

QString randomSuffix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return s;
}

std::filesystem::path nativePath(const QString &path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// In a folder its group may write (a data folder several accounts share), the file gets the
// folder's group and its group may write it too: the next account to print rewrites it.
void shareWithFolderGroup(QFile &file, const QString &folder) {
#ifdef Q_OS_UNIX
    struct stat pasta {};
    if (::stat(QFile::encodeName(folder).constData(), &pasta) != 0 || !(pasta.st_mode & S_IWGRP))
        return;
    // Fails when the user is not of that group: the file then keeps the user's own.
    [[maybe_unused]] const int changed =
        ::fchown(file.handle(), static_cast<uid_t>(-1), pasta.st_gid);
    struct stat proprio {};
    if (::fstat(file.handle(), &proprio) == 0 && proprio.st_gid == pasta.st_gid)
        ::fchmod(file.handle(), (proprio.st_mode & 07777) | S_IRGRP | S_IWGRP);
#else
    Q_UNUSED(file);
    Q_UNUSED(folder);
#endif
}

void replaceWhole(const QString &path, const std::function<void(QIODevice &)> &write, bool shared) {
    const QFileInfo asGiven(path);
    if (asGiven.isSymLink() && !asGiven.exists())
        fail(path, danglingLinkReason(asGiven));
    // Through a link, the file it names is replaced, and the link stays.
    const QString target = asGiven.isSymLink() ? asGiven.canonicalFilePath() : path;
    const QFileInfo info(target);
    if (info.isDir())
        fail(path, QStringLiteral("é uma pasta"));
    if (isInPlaceDestination(info)) {
        writeInPlace(path, write);
        return;
    }
    // A file the user protected stays protected; one in a shared folder that another account
    // wrote is the folder's, and is replaced.
    if (!shared && info.exists() && !info.isWritable())
        fail(path, QStringLiteral("o arquivo existente está protegido contra gravação"));
    removeLeftTemporaries(info);

    QFile temporary;
    const QString prefix = info.absolutePath() + QLatin1Char('/') + temporaryPrefix(info) +
                           QString::number(QCoreApplication::applicationPid()) + QLatin1Char('.');
    for (int attempt = 0;; ++attempt) {
        temporary.setFileName(prefix + randomSuffix());
        if (temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (attempt == 100 || !QFileInfo::exists(temporary.fileName()))
            fail(path, temporary.errorString());
    }
    const auto discard = [&] {
        temporary.close();
        temporary.remove();
    };
    try {
        write(temporary);
    } catch (...) {
        discard();
        throw;
    }
    QString reason;
    if (temporary.error() != QFileDevice::NoError || !temporary.flush())
        reason = temporary.errorString();
#ifdef Q_OS_UNIX
    // On the disk before it takes the destination's name: a power cut leaves the old file.
    if (reason.isEmpty() && ::fsync(temporary.handle()) != 0)
        reason = QString::fromLocal8Bit(std::strerror(errno));
#endif
    // The "User" flags say what this process may do, not what the file allows: left out, or
    // the superuser would make every file writable.
    if (reason.isEmpty() && info.exists())
        temporary.setPermissions(
            info.permissions() &
            ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser));
    if (reason.isEmpty() && shared)
        shareWithFolderGroup(temporary, info.absolutePath());
    temporary.close();
    if (reason.isEmpty() && temporary.error() != QFileDevice::NoError)
        reason = temporary.errorString();
    if (!reason.isEmpty()) {
        temporary.remove();
        fail(path, reason);
    }
    std::error_code ec;
    std::filesystem::rename(nativePath(temporary.fileName()), nativePath(target), ec);
    if (ec) {
        temporary.remove();
        fail(path, QString::fromLocal8Bit(ec.message().c_str()));
    }
}

} // namespace

void writeAtomically(const QString &path, const std::function<void(QIODevice &)> &write) {
    replaceWhole(path, write, false);
}

void writeAtomically(const QString &path, const QByteArray &content) {
    writeAtomically(path, [&](QIODevice &device) {
        if (device.write(content) != content.size())
            fail(path, device.errorString());
    });
}

void replaceInSharedFolder(const QString &path, const QByteArray &content) {
    replaceWhole(
        path,
        [&](QIODevice &device) {
            if (device.write(content) != content.size())
                fail(path, device.errorString());
        },
        true);
}

QString cannotWriteReason(const QString &path) {
    const QFileInfo asGiven(path);
    if (asGiven.isSymLink() && !asGiven.exists())
        return danglingLinkReason(asGiven);
    const QFileInfo info(asGiven.isSymLink() ? asGiven.canonicalFilePath() : path);
    if (info.isDir())
        return QStringLiteral("é uma pasta");
    if (isInPlaceDestination(info))
        return info.isWritable() ? QString() : QStringLiteral("sem permissão de escrita");
    // The rename could replace it, but a file the user protected stays protected.
    if (info.exists() && !info.isWritable())
        return QStringLiteral("o arquivo existente está protegido contra gravação");
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("a pasta ") + folder.filePath() + QStringLiteral(" não existe");
    if (!folder.isDir())
        return folder.filePath() + QStringLiteral(" não é uma pasta");
    return probeFolder(folder.filePath());
}

QString cannotWriteIntoFolderReason(const QString &folder) {
    const QFileInfo info(folder);
    if (info.isSymLink() && !info.exists())
        return danglingLinkReason(info);
    if (info.exists() && !info.isDir())
        return QStringLiteral("não é uma pasta");
    if (!info.exists() && !QDir().mkpath(folder))
        return QStringLiteral("não foi possível criar a pasta");
    return probeFolder(folder);
}

bool isDevice(const QString &path) {
    return isInPlaceDestination(QFileInfo(path));
}

} // namespace files
