// The user's private folders: the cache found without a usable home, made 0700 and refused when
// another user could write it; the temporary folder never the root; and the folders of
// processes that no longer run removed, only those.
#include "platform/files/private_folder.h"
#include "tests/support/variavel_ambiente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::VariavelAmbiente;

namespace {

mode_t modo(const QString &caminho) {
    struct stat st {};
    return lstat(QFile::encodeName(caminho).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QString pidDeProcessoTerminado() {
    QProcess p;
    p.start(QStringLiteral("true"), QStringList());
    p.waitForStarted();
    const QString pid = QString::number(p.processId());
    p.waitForFinished();
    return pid;
}

} // namespace

TEST(PastaPrivada, TheTemporaryFolderIsNeverTheRoot) {
    QTemporaryDir existente;
    struct Caso {
        const char *caso;
        std::optional<QString> tmpdir;
        QString pasta;
    };
    const Caso casos[] = {
        {"TMPDIR existente", existente.path(), QDir(existente.path()).canonicalPath()},
        {"TMPDIR que nao existe", existente.filePath(QStringLiteral("sumiu")),
         QStringLiteral("/tmp")},
        {"sem TMPDIR", std::nullopt, QStringLiteral("/tmp")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const VariavelAmbiente tmpdir("TMPDIR", c.tmpdir);
        EXPECT_EQ(files::temporaryFolder(), c.pasta);
        files::keepTemporaryFolderUsable();
        EXPECT_EQ(QDir::tempPath(), c.pasta);
    }
}

// XDG first, then the home's .cache, then a folder of the user's own in the temporary folder;
// each made 0700. A home that is the root or relative is no home.
TEST(PastaPrivada, TheUsersCacheFolderWithOrWithoutAHome) {
    QTemporaryDir dir;
    const QString xdg = dir.filePath(QStringLiteral("xdg"));
    const QString casa = dir.filePath(QStringLiteral("casa"));
    const QString temporaria = dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporaria));
    const VariavelAmbiente tmpdir("TMPDIR", temporaria);
    const QString naTemporaria = QDir(temporaria).canonicalPath() +
                                 QStringLiteral("/norv-ensino-cache-") + QString::number(geteuid());
    struct Caso {
        const char *caso;
        std::optional<QString> xdgCache;
        std::optional<QString> home;
        QString pasta;
    };
    const Caso casos[] = {
        {"XDG_CACHE_HOME", xdg, casa, xdg + QStringLiteral("/norv-ensino")},
        {"XDG relativo", QStringLiteral("cache"), casa,
         casa + QStringLiteral("/.cache/norv-ensino")},
        {"HOME", std::nullopt, casa, casa + QStringLiteral("/.cache/norv-ensino")},
        {"sem HOME", std::nullopt, std::nullopt, naTemporaria},
        {"HOME na raiz", std::nullopt, QStringLiteral("/"), naTemporaria},
        {"HOME relativo", std::nullopt, QStringLiteral("casa"), naTemporaria},
    };
    const bool naRaiz = QFileInfo::exists(QStringLiteral("/.cache/norv-ensino"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const VariavelAmbiente xdgCache("XDG_CACHE_HOME", c.xdgCache);
        const VariavelAmbiente home("HOME", c.home);
        EXPECT_EQ(files::userCacheFolder(), c.pasta);
        EXPECT_EQ(modo(c.pasta), 0700u);
    }
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/.cache/norv-ensino")), naRaiz);

    // One an earlier version made with the usual permissions is closed to the others.
    const VariavelAmbiente xdgCache("XDG_CACHE_HOME", xdg);
    ASSERT_EQ(chmod(QFile::encodeName(xdg + QStringLiteral("/norv-ensino")).constData(), 0775), 0);
    EXPECT_EQ(files::userCacheFolder(), xdg + QStringLiteral("/norv-ensino"));
    EXPECT_EQ(modo(xdg + QStringLiteral("/norv-ensino")), 0700u);
}

// A cache folder that is a link, or another user's, is not used: the next place is.
TEST(PastaPrivada, AFolderNotTheUsersOwnIsNotUsed) {
    QTemporaryDir dir;
    const QString temporaria = dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporaria));
    const VariavelAmbiente tmpdir("TMPDIR", temporaria);
    const QString naTemporaria = QDir(temporaria).canonicalPath() +
                                 QStringLiteral("/norv-ensino-cache-") + QString::number(geteuid());
    const passwd *outro = getpwnam("nobody");
    struct Caso {
        const char *caso;
        std::function<bool(const QString &)> prepara; // false: cannot be set up here
    };
    const Caso casos[] = {
        {"link",
         [&](const QString &pasta) {
             QDir().mkpath(dir.filePath(QStringLiteral("alheia")));
             return QFile::link(dir.filePath(QStringLiteral("alheia")), pasta);
         }},
        {"de outro usuario",
         [&](const QString &pasta) {
             if (geteuid() != 0 || !outro)
                 return false;
             QDir().mkpath(pasta);
             return chown(QFile::encodeName(pasta).constData(), outro->pw_uid, outro->pw_gid) == 0;
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir casa;
        const VariavelAmbiente home("HOME", casa.path());
        const VariavelAmbiente xdgCache("XDG_CACHE_HOME", std::nullopt);
        const QString pasta = casa.filePath(QStringLiteral(".cache/norv-ensino"));
        QDir().mkpath(casa.filePath(QStringLiteral(".cache")));
        if (!c.prepara(pasta))
            continue;
        EXPECT_FALSE(files::privateFolderProblem(pasta).isEmpty());
        EXPECT_EQ(files::userCacheFolder(), naTemporaria);
    }
}

// Folders of processes that no longer run go; those in use (their lock held), of a process
// that runs, named otherwise, or links, stay.
TEST(PastaPrivada, FoldersOfProcessesThatNoLongerRunAreRemoved) {
    QTemporaryDir dir;
    const VariavelAmbiente tmpdir("TMPDIR", dir.path());
    const QString morto = pidDeProcessoTerminado();
    const QString vivo = QString::number(getppid());
    const auto pasta = [&](const QString &nome) { return dir.filePath(nome); };
    struct Caso {
        QString nome;
        bool trava;   // a lock file inside
        bool travada; // held by a running process (this one)
        bool fica;
    };
    const Caso casos[] = {
        {QStringLiteral("norv-ensino-") + morto + QStringLiteral("-aB3dE6"), true, false, false},
        {QStringLiteral("norv-ensino-") + morto + QStringLiteral("-xY7zW1"), false, false, false},
        {QStringLiteral("norv-ensino-") + morto + QStringLiteral("-q1R2s3"), true, true, true},
        {QStringLiteral("norv-ensino-") + vivo + QStringLiteral("-k9L8m7"), false, false, true},
        {QStringLiteral("norv-ensino-aB3dE6"), false, false, true}, // named otherwise
        {QStringLiteral("norv-ensino-cache-0"), false, false, true},
    };
    std::vector<int> travas;
    for (const Caso &c : casos) {
        ASSERT_TRUE(QDir().mkpath(pasta(c.nome)));
        QFile(pasta(c.nome) + QStringLiteral("/LANCAMENTOS.FDB")).open(QIODevice::WriteOnly);
        if (!c.trava)
            continue;
        const int fd =
            open(QFile::encodeName(pasta(c.nome) + QStringLiteral("/.em-uso")).constData(),
                 O_RDWR | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        travas.push_back(fd);
        if (c.travada) {
            ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
        }
    }
    // A link named like a left folder, to a folder that must survive.
    ASSERT_TRUE(QDir().mkpath(pasta(QStringLiteral("alvo"))));
    ASSERT_TRUE(
        QFile::link(pasta(QStringLiteral("alvo")),
                    pasta(QStringLiteral("norv-ensino-") + morto + QStringLiteral("-Lk1Lk2"))));

    EXPECT_EQ(files::removeStaleProcessFolders(), 2);
    for (const Caso &c : casos)
        EXPECT_EQ(QFileInfo::exists(pasta(c.nome)), c.fica) << c.nome.toStdString();
    EXPECT_TRUE(QFileInfo(pasta(QStringLiteral("alvo"))).isDir());
    for (int fd : travas)
        close(fd);

    // This process's own folder, in use while it lives, gone with it.
    QString propria;
    {
        files::ProcessFolder minha;
        ASSERT_TRUE(minha.isValid()) << minha.errorString().toStdString();
        propria = minha.path();
        EXPECT_TRUE(QFileInfo(propria).fileName().startsWith(
            QStringLiteral("norv-ensino-") + QString::number(QCoreApplication::applicationPid())));
        EXPECT_EQ(modo(propria), 0700u);
        // The one whose lock was let go above goes now; this one stays.
        EXPECT_EQ(files::removeStaleProcessFolders(), 1);
        EXPECT_TRUE(QFileInfo::exists(propria));
    }
    EXPECT_FALSE(QFileInfo::exists(propria));
}
