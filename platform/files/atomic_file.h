#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace files {

// Writes the file at `path` whole or not at all. The content goes to a temporary file in the
// same folder, every write and the final flush checked, and then replaces the destination in
// one rename: a full disk, a kill or a failed writer leaves the file that was there before
// (or none) and no temporary behind. A destination that is not a regular file (a device such
// as /dev/null, a pipe) cannot be replaced and is written in place, still checked.
// `write` writes the content to the device it is given; it may throw to give up, and so may
// this function, with FileError and the system's reason, when the file cannot be written.
void writeAtomically(const QString &path, const std::function<void(QIODevice &)> &write);
void writeAtomically(const QString &path, const QByteArray &content);

// Why a file could not be written at `path`, found before any work is done: a folder that
// does not exist or cannot take a new file, a path that is a folder. Empty when it can.
QString cannotWriteReason(const QString &path);

// Why files could not be written into `folder` (made when missing); empty when they can.
QString cannotWriteIntoFolderReason(const QString &folder);

} // namespace files
