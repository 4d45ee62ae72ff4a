#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace files {

// Writes the file at `path` whole or not at all. The content goes to a temporary file in the
// same folder ("NAME.norv-ensino-PID.XXXXXX"), every write, the final flush and the sync to
// disk checked, and then replaces the destination in one rename: a full disk, a signal or a
// failed writer leaves the file that was there before (or none) and no temporary behind. A
// process killed outright between the write and the rename (SIGKILL, a power cut) leaves its
// temporary, which the next write of the same file removes. A destination that is not a
// regular file (a device such as /dev/null, a pipe) cannot be replaced and is written in place,
// still checked; through a symbolic link the file it names is replaced, and a link to nothing
// is refused. An existing file keeps its permissions; one the user protected against writing
// is refused. `write` writes the content to the device it is given; it may throw to give up,
// and so may this function, with FileError and the system's reason, when the file cannot be
// written.
void writeAtomically(const QString &path, const std::function<void(QIODevice &)> &write);
void writeAtomically(const QString &path, const QByteArray &content);

// The same, for a file of a folder that several accounts share (the host's data folder): in a
// folder its group may write, the file gets the folder's group and group write, so that the
// next account rewrites it; an existing file that this account may not write is replaced all
// the same when the folder lets it.
void replaceInSharedFolder(const QString &path, const QByteArray &content);

// Why a file could not be written at `path`, found before any work is done: a folder that
// does not exist or cannot take a new file, a path that is a folder, a link to nothing. Empty
// when it can.
QString cannotWriteReason(const QString &path);

// Why files could not be written into `folder` (made when missing); empty when they can.
QString cannotWriteIntoFolderReason(const QString &folder);

// Whether `path` (or what it links to) exists and is neither a regular file nor a folder: a
// device or a pipe, which takes what is written to it in place.
bool isDevice(const QString &path);

} // namespace files
