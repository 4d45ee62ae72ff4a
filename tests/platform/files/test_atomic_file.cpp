// Files written whole or not at all: the old file stays when the writer fails, no temporary
// is left behind, write errors are errors, devices are written in place, links are followed
// or refused, and a shared folder's files stay the folder's.
#include "platform/files/atomic_file.h"
#include "platform/files/file_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray le(const QString &arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList arquivos(const QTemporaryDir &dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

TEST(ArquivoAtomico, AWriterThatFailsHalfwayLeavesTheOldFileAndNoTemporary) {
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("q1.pdf"));
    files::writeAtomically(destino, QByteArray("antigo"));
    EXPECT_THROW(files::writeAtomically(destino,
                                        [](QIODevice &d) {
                                            d.write(QByteArray(100000, 'x'));
                                            throw std::runtime_error("falhou no meio");
                                        }),
                 std::runtime_error);
    EXPECT_EQ(le(destino), QByteArray("antigo"));
    EXPECT_EQ(arquivos(dir), QStringList{QStringLiteral("q1.pdf")});

    files::writeAtomically(destino, QByteArray("novo"));
    EXPECT_EQ(le(destino), QByteArray("novo"));
    EXPECT_EQ(arquivos(dir), QStringList{QStringLiteral("q1.pdf")});
}

TEST(ArquivoAtomico, DevicesAreWrittenInPlaceAndTheirErrorsReported) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_NO_THROW(files::writeAtomically(QStringLiteral("/dev/null"), QByteArray(10000, 'x')));
    try {
        files::writeAtomically(QStringLiteral("/dev/full"), QByteArray(10000, 'x'));
        FAIL() << "a full device took the file";
    } catch (const files::FileError &e) {
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo /dev/full: ")))
            << e.message().toStdString();
    }
    // Still a character device: it was not replaced by a file.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
}

TEST(ArquivoAtomico, ADestinationIsCheckedBeforeAnyWork) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFile protegido(dir.filePath(QStringLiteral("protegido.pdf")));
    ASSERT_TRUE(protegido.open(QIODevice::WriteOnly));
    protegido.close();
    protegido.setPermissions(QFileDevice::ReadOwner);
    // The superuser may write any file, and so may the rename that would replace it.
    const bool superusuario = QFileInfo(protegido.fileName()).isWritable();
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("sumiu.pdf")),
                            dir.filePath(QStringLiteral("quebrado.pdf"))));
    struct Caso {
        QString caminho;
        const char *motivo;
    };
    const Caso casos[] = {
        {dir.filePath(QStringLiteral("q1.pdf")), ""},
        {dir.filePath(QStringLiteral("arquivo")), ""},
        {dir.path(), "é uma pasta"},
        {dir.filePath(QStringLiteral("nao/q1.pdf")), "não existe"},
        {dir.filePath(QStringLiteral("arquivo/q1.pdf")), "não é uma pasta"},
        {protegido.fileName(), superusuario ? "" : "protegido contra gravação"},
        {dir.filePath(QStringLiteral("quebrado.pdf")), "link simbólico para"},
    };
    for (const Caso &c : casos) {
        const QString motivo = files::cannotWriteReason(c.caminho);
        if (*c.motivo == '\0')
            EXPECT_TRUE(motivo.isEmpty())
                << c.caminho.toStdString() << ": " << motivo.toStdString();
        else
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo)))
                << c.caminho.toStdString() << ": " << motivo.toStdString();
    }
    // The check leaves nothing behind.
    EXPECT_EQ(arquivos(dir),
              (QStringList{QStringLiteral("arquivo"), QStringLiteral("protegido.pdf"),
                           QStringLiteral("quebrado.pdf")}));
    // The writer refuses it too, and leaves nothing where it points.
    EXPECT_THROW(
        files::writeAtomically(dir.filePath(QStringLiteral("quebrado.pdf")), QByteArray("x")),
        files::FileError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("sumiu.pdf"))));
    EXPECT_TRUE(
        files::cannotWriteIntoFolderReason(dir.filePath(QStringLiteral("nova/pasta"))).isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("nova/pasta"))).isDir());
    EXPECT_FALSE(
        files::cannotWriteIntoFolderReason(dir.filePath(QStringLiteral("arquivo"))).isEmpty());
}

// Through a link the file it names is replaced and the link stays; a device is written in
// place (above).
TEST(ArquivoAtomico, ThroughALinkTheFileItNamesIsReplaced) {
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("alvo.json"));
    const QString link = dir.filePath(QStringLiteral("link.json"));
    files::writeAtomically(alvo, QByteArray("antigo"));
    ASSERT_TRUE(QFile::link(alvo, link));
    files::writeAtomically(link, QByteArray("novo"));
    EXPECT_EQ(le(alvo), QByteArray("novo"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(arquivos(dir),
              (QStringList{QStringLiteral("alvo.json"), QStringLiteral("link.json")}));
}

// A run killed outright between writing and renaming leaves its temporary: the next write of
// the same file removes it, and only it.
TEST(ArquivoAtomico, ATemporaryLeftByAKilledWriterGoesWithTheNextWrite) {
    QProcess morto;
    morto.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(morto.waitForStarted());
    const QString pidMorto = QString::number(morto.processId());
    ASSERT_TRUE(morto.waitForFinished());
    const QString pidVivo = QString::number(QCoreApplication::applicationPid());

    QTemporaryDir dir;
    struct Caso {
        QString nome;
        bool fica;
    };
    const Caso casos[] = {
        {QStringLiteral("q8.json.norv-ensino-") + pidMorto + QStringLiteral(".aoRQIm"), false},
        {QStringLiteral("q8.json.norv-ensino-") + pidVivo + QStringLiteral(".aoRQIm"), true},
        {QStringLiteral("q9.json.norv-ensino-") + pidMorto + QStringLiteral(".aoRQIm"), true},
        {QStringLiteral("q8.json.aoRQIm"), true}, // not ours
    };
    for (const Caso &c : casos)
        files::writeAtomically(dir.filePath(c.nome), QByteArray("meio"));
    files::writeAtomically(dir.filePath(QStringLiteral("q8.json")), QByteArray("{}"));
    for (const Caso &c : casos)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(c.nome)), c.fica) << c.nome.toStdString();
    EXPECT_EQ(le(dir.filePath(QStringLiteral("q8.json"))), QByteArray("{}"));
}

// In a folder its group may write, a rewritten file takes the folder's group and group write,
// and replaces a file another account wrote; elsewhere it keeps what it had.
TEST(ArquivoAtomico, AFileOfASharedFolderKeepsTheFoldersGroup) {
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a folder and a file to other accounts needs the superuser";
    const group *grupo = getgrnam("nogroup");
    const passwd *outro = getpwnam("nobody");
    if (!grupo || !outro)
        GTEST_SKIP() << "no nogroup group or nobody user";
    struct Caso {
        const char *nome;
        mode_t pasta;
        bool compartilhado;
    };
    const Caso casos[] = {{"grupo grava", 0775, true},
                          {"grupo com setgid", 02775, true},
                          {"grupo so le", 0755, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        ASSERT_EQ(chown(QFile::encodeName(dir.path()).constData(), 0, grupo->gr_gid), 0);
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), c.pasta), 0);
        const QString arquivo = dir.filePath(QStringLiteral("QUELVARQ4.XML"));
        // Written before by another account, for itself.
        files::writeAtomically(arquivo, QByteArray("antigo"));
        ASSERT_EQ(chown(QFile::encodeName(arquivo).constData(), outro->pw_uid, outro->pw_gid), 0);
        ASSERT_EQ(chmod(QFile::encodeName(arquivo).constData(), 0644), 0);

        files::replaceInSharedFolder(arquivo, QByteArray("novo"));
        EXPECT_EQ(le(arquivo), QByteArray("novo"));
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(arquivo).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u);
        if (c.compartilhado) {
            EXPECT_EQ(st.st_gid, grupo->gr_gid);
            EXPECT_EQ(st.st_mode & 0777, 0664u);
        } else {
            EXPECT_EQ(st.st_mode & 0777, 0644u);
        }
        EXPECT_EQ(arquivos(dir), QStringList{QStringLiteral("QUELVARQ4.XML")});
    }
}
