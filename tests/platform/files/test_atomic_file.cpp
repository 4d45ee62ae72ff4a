// Files written whole or not at all: the old file stays when the writer fails, no temporary
// is left behind, write errors are errors, and devices are written in place.
#include "platform/files/atomic_file.h"
#include "platform/files/file_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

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
              (QStringList{QStringLiteral("arquivo"), QStringLiteral("protegido.pdf")}));
    EXPECT_TRUE(
        files::cannotWriteIntoFolderReason(dir.filePath(QStringLiteral("nova/pasta"))).isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("nova/pasta"))).isDir());
    EXPECT_FALSE(
        files::cannotWriteIntoFolderReason(dir.filePath(QStringLiteral("arquivo"))).isEmpty());
}
