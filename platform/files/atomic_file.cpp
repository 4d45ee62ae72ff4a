#include "platform/files/atomic_file.h"

#include "platform/files/file_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace files {

namespace {

[[noreturn]] void fail(const QString &path, const QString &reason) {
    throw FileError(QStringLiteral("Não foi possível gravar o arquivo ") + path +
                    QStringLiteral(": ") + reason);
}

bool isInPlaceDestination(const QFileInfo &info) {
    return info.exists() && !info.isFile() && !info.isDir();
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

} // namespace

void writeAtomically(const QString &path, const std::function<void(QIODevice &)> &write) {
    const QFileInfo info(path);
    if (info.isDir())
        fail(path, QStringLiteral("é uma pasta"));
    if (isInPlaceDestination(info)) {
        writeInPlace(path, write);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(path, file.errorString());
    write(file); // an exception here discards the temporary file
    if (file.error() != QFileDevice::NoError)
        fail(path, file.errorString());
    if (!file.commit())
        fail(path, file.errorString());
}

void writeAtomically(const QString &path, const QByteArray &content) {
    writeAtomically(path, [&](QIODevice &device) {
        if (device.write(content) != content.size())
            fail(path, device.errorString());
    });
}

QString cannotWriteReason(const QString &path) {
    const QFileInfo info(path);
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
    if (info.exists() && !info.isDir())
        return QStringLiteral("não é uma pasta");
    if (!info.exists() && !QDir().mkpath(folder))
        return QStringLiteral("não foi possível criar a pasta");
    return probeFolder(folder);
}

} // namespace files
