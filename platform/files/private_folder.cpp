/*
 * Provides folders and files that only the current user can write, and per-process scratch
 * folders. privateFolderProblem and privateFileProblem return a reason when a path is a link,
 * belongs to another user or is writable by others, and userCacheFolder returns only a folder that
 * passes that check. ProcessFolder makes "norv-ensino-PID-XXXXXX" in the temporary folder and
 * holds an flock on its ".em-uso" file for the object's lifetime. removeStaleProcessFolders later
 * deletes such folders whose lock is free, or, when there is no lock file, whose process has
 * ended.
 */
#include "platform/files/private_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace files {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kWritableByOthers =
    QFileDevice::WriteGroup | QFileDevice::WriteOther;

const QString kProcessFolderPrefix = QStringLiteral("norv-ensino");

// The lock file a ProcessFolder holds while its process runs.
const QString kLockName = QStringLiteral(".em-uso");

bool ownedByUser(const QFileInfo &info) {
#ifdef Q_OS_UNIX
    return info.ownerId() == ::geteuid();
#else
    Q_UNUSED(info);
    return true;
#endif
}

// A folder the user's cache may be made in: made (with its parents) when missing.
QString usableCache(const QString &folder) {
    // A path that is a symbolic link is never made here; the check below then refuses it, and the
    // result is empty.
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink()) {
        QDir().mkpath(info.absolutePath());
        QDir().mkdir(folder, kOwnerOnly);
    }
    return privateFolderProblem(folder).isEmpty() ? folder : QString();
}

QString userId() {
#ifdef Q_OS_UNIX
    return QString::number(::geteuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

} // namespace

// Used for the fallback cache, the process folders and the sweep, so all of them agree on one
// place.
QString temporaryFolder() {
    // Qt's temporary folder is TMPDIR made canonical: empty when TMPDIR names no folder.
    const QString temp = QDir::tempPath();
    if (!temp.isEmpty() && QFileInfo(temp).isDir())
        return temp;
#ifdef Q_OS_UNIX
    return QStringLiteral("/tmp");
#else
    return QDir::rootPath();
#endif
}

// Only a TMPDIR that is set but names no folder is replaced; an unset TMPDIR is left alone.
void keepTemporaryFolderUsable() {
    if (qEnvironmentVariableIsEmpty("TMPDIR"))
        return;
    const QString temp = QDir::tempPath();
    if (temp.isEmpty() || !QFileInfo(temp).isDir())
        qputenv("TMPDIR", QFile::encodeName(temporaryFolder()));
}

QString privateFolderProblem(const QString &folder) {
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QStringLiteral("é um link simbólico");
    if (!info.isDir())
        return info.exists() ? QStringLiteral("não é uma pasta") : QStringLiteral("não existe");
    if (!ownedByUser(info))
        return QStringLiteral("pertence a outro usuário");
    // Only this case tries a repair; a link, a folder owned by someone else or a non-folder is
    // reported without any change.
    if (info.permissions() & kWritableByOthers) {
        // Made by an earlier version with the usual permissions: closed to the others now.
        if (!QFile::setPermissions(folder, kOwnerOnly) ||
            (QFileInfo(folder).permissions() & kWritableByOthers))
            return QStringLiteral("outros usuários podem gravar nela");
    }
    return {};
}

QString privateFileProblem(const QString &file) {
    const QFileInfo info(file);
    if (info.isSymLink())
        return QStringLiteral("é um link simbólico");
    if (!info.isFile())
        return info.exists() ? QStringLiteral("não é um arquivo comum")
                             : QStringLiteral("não existe");
    if (!ownedByUser(info))
        return QStringLiteral("pertence a outro usuário");
    // Unlike folders, a file that others may write is reported and never tightened.
    if (info.permissions() & kWritableByOthers)
        return QStringLiteral("outros usuários podem gravá-lo");
    return {};
}

QString userCacheFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored. For example, with it unset and HOME=/home/u the cache
    // is /home/u/.cache/norv-ensino.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        const QString home = qEnvironmentVariable("HOME");
        // A home that is the root (daemons, containers) would put the cache in "/.cache".
        base = !home.isEmpty() && QDir::isAbsolutePath(home) &&
                       QDir::cleanPath(home) != QDir::rootPath()
                   ? home + QStringLiteral("/.cache")
                   : QString();
    }
    if (!base.isEmpty()) {
        const QString naCasa = usableCache(QDir::cleanPath(base + QStringLiteral("/norv-ensino")));
        if (!naCasa.isEmpty())
            return naCasa;
    }
    // Reached when the home cache is missing or unusable, e.g. /tmp/norv-ensino-cache-1000 for uid
    // 1000, so users sharing /tmp do not collide.
    return usableCache(temporaryFolder() + QStringLiteral("/norv-ensino-cache-") + userId());
}

ProcessFolder::ProcessFolder() {
    const QString pattern = temporaryFolder() + QLatin1Char('/') + kProcessFolderPrefix +
                            QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) +
                            QStringLiteral("-XXXXXX");
    QTemporaryDir dir(pattern);
    if (!dir.isValid()) {
        m_error = dir.errorString();
        return;
    }
    // The destructor removes the folder itself, after the lock has served its purpose.
    dir.setAutoRemove(false);
    m_path = dir.path();
#ifdef Q_OS_UNIX
    const QByteArray lock = QFile::encodeName(filePath(kLockName));
    // O_NOFOLLOW refuses a link planted at the lock's name, and O_CREAT makes the file on first
    // use.
    m_lock = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // On failure the folder is removed and m_path cleared, so the destructor does nothing and only
    // m_error remains.
    if (m_lock < 0 || ::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        if (m_lock >= 0)
            ::close(m_lock);
        m_lock = -1;
        QDir(m_path).removeRecursively();
        m_path.clear();
    }
#endif
}

ProcessFolder::~ProcessFolder() {
    if (m_path.isEmpty())
        return;
    // The folder is removed before the lock is closed, so another process's sweep sees it as in
    // use until it is gone.
    QDir(m_path).removeRecursively();
#ifdef Q_OS_UNIX
    if (m_lock >= 0)
        ::close(m_lock);
#endif
}

QString ProcessFolder::filePath(const QString &name) const {
    return m_path + QLatin1Char('/') + name;
}

namespace {

// A folder that ProcessFolder made for a process that no longer runs: its lock is free, or,
// without one, its process is gone (killed before it took the lock).
bool left(const QString &folder, qint64 pid) {
#ifdef Q_OS_UNIX
    const QByteArray lock = QFile::encodeName(folder + QLatin1Char('/') + kLockName);
    const int fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // When the lock file exists but cannot be opened for another reason, the folder counts as in
    // use.
    if (fd < 0)
        return errno == ENOENT && !processRuns(pid);
    // Getting the exclusive lock means no process holds it; closing the descriptor releases it
    // again at once.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
#else
    Q_UNUSED(folder);
    // processRuns returns true here, so no folder ever counts as left on these systems.
    return !processRuns(pid);
#endif
}

} // namespace

int removeStaleProcessFolders() {
    // For example, "norv-ensino-4321-aB3xYz" matches and captures pid 4321.
    const QRegularExpression name(QStringLiteral("^") + kProcessFolderPrefix +
                                  QStringLiteral("-(\\d+)-[A-Za-z0-9]{6}$"));
    int removed = 0;
    QDirIterator it(temporaryFolder(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QRegularExpressionMatch m = name.match(info.fileName());
        if (!m.hasMatch() || info.isSymLink() || !info.isDir() || !ownedByUser(info))
            continue;
        const qint64 pid = m.captured(1).toLongLong();
        // This process's own folders are skipped even when their lock looks free.
        if (pid == QCoreApplication::applicationPid() || !left(info.filePath(), pid))
            continue;
        if (QDir(info.filePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

bool processRuns(qint64 pid) {
#ifdef Q_OS_UNIX
    // A pid of zero or below would address a process group with kill, and a larger one does not
    // fit pid_t.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 only checks for existence; EPERM means the process exists but belongs to another
    // user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

} // namespace files
