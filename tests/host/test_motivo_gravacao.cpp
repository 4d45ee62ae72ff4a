// Why a report file cannot be written where the user chose, or nothing when it can.
#include "host/motivo_gravacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MotivoFalhaGravacao, DizOQueImpedeAGravacao) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile existente(pasta.filePath(QStringLiteral("existente.pdf")));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("%PDF");
    existente.close();
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("sub")));
    const auto nativo = [&](const char *nome) {
        return QDir::toNativeSeparators(pasta.filePath(QString::fromLatin1(nome)));
    };
    const struct {
        const char *caminho;
        QString motivo;
    } casos[] = {
        {"novo.pdf", {}},
        {"existente.pdf", {}},
        {"falta/novo.pdf", QStringLiteral("a pasta \"%1\" não existe").arg(nativo("falta"))},
        {"existente.pdf/novo.pdf",
         QStringLiteral("\"%1\" não é uma pasta").arg(nativo("existente.pdf"))},
        {"sub", QStringLiteral("\"%1\" é uma pasta").arg(nativo("sub"))},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(MotivoFalhaGravacao(pasta.filePath(QString::fromLatin1(c.caminho))), c.motivo)
            << c.caminho;
    }
    // Asking writes nothing: the existing file keeps its bytes and no new file is left.
    QFile lido(existente.fileName());
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("%PDF"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("existente.pdf")}));
}

} // namespace
