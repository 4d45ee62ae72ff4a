#pragma once

#include <QString>

namespace files {

// The system's temporary folder: TMPDIR when it names a folder that exists, else the system's
// own (/tmp). Never the file system's root, which is what a TMPDIR naming a missing folder
// would otherwise give.
QString temporaryFolder();

// Called at the start of a program: a TMPDIR that names no folder is replaced by the system's
// temporary folder in the process's environment, so that every temporary file of the program
// and of the libraries it uses goes there instead of to the root.
void keepTemporaryFolderUsable();

// Why `folder` may not hold the user's private files: not a folder (a link is not one), not the
// user's own, or writable by other users. A folder of the user's own that others may write is
// closed to them (mode 0700) first. Empty when it may.
QString privateFolderProblem(const QString &folder);

// The same for a file: a regular file (not a link) of the user's own that nobody else may write.
QString privateFileProblem(const QString &file);

// The program's per-user cache folder, made 0700 when missing: "norv-ensino" under the
// XDG cache folder ($XDG_CACHE_HOME, else $HOME/.cache), else, without a usable home (unset,
// relative, the root), or when that folder fails the checks above, "norv-ensino-cache-<uid>"
// under the system's temporary folder. Empty when neither can be used.
QString userCacheFolder();

// A folder of this process in the temporary folder ("norv-ensino-<pid>-XXXXXX", mode 0700),
// removed with the object: private databases, files on their way to their destination. While the
// process lives it holds a lock on a file inside, so that removeStaleProcessFolders() of another
// run can tell a folder left by a process that no longer runs (killed, crashed) from one in use.
class ProcessFolder {
public:
    ProcessFolder();
    ~ProcessFolder();
    ProcessFolder(const ProcessFolder &) = delete;
    ProcessFolder &operator=(const ProcessFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const;

private:
    QString m_path;
    QString m_error;
    int m_lock = -1;
};

// Removes, from the temporary folder, the folders that ProcessFolder made for processes that
// no longer run: only the user's own, only folders named so, never through a link. Called at
// a program's start. Returns how many went.
int removeStaleProcessFolders();

// Whether the process `pid` still runs (as far as this process can tell: one of another user
// counts as running).
bool processRuns(qint64 pid);

} // namespace files
