#include "host/pasta_programa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PastaDoExecutavelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(binarios()));
        ASSERT_TRUE(QDir().mkpath(hospedeiro()));
    }
    QString caminho(const char *nome) const { return m_dir.filePath(QString::fromUtf8(nome)); }
    QString binarios() const { return caminho("usr/bin"); }
    QString hospedeiro() const { return caminho("srv/norv/NORV_8"); }
    QString instalacao() const { return caminho("etc/norv-ensino"); }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PastaDoExecutavelTest, TheInstalledProgramTakesTheInstallationFolder) {
    EXPECT_EQ(PastaDoExecutavel(binarios(), binarios(), instalacao()), instalacao());
    // Spelled another way, or reached through a link (/bin on a merged /usr), it is the same
    // folder.
    EXPECT_EQ(PastaDoExecutavel(binarios() + QStringLiteral("/../bin/"), binarios(), instalacao()),
              instalacao());
    const QString link = caminho("bin");
    ASSERT_TRUE(QFile::link(binarios(), link));
    EXPECT_EQ(PastaDoExecutavel(link, binarios(), instalacao()), instalacao());
}

TEST_F(PastaDoExecutavelTest, AnyOtherFolderIsTheExecutablesOwn) {
    // A copy in the host's folder, or a build folder, keeps the host's files beside it.
    EXPECT_EQ(PastaDoExecutavel(hospedeiro(), binarios(), instalacao()), hospedeiro());
    // A build that is not installed names no program folder; a missing one matches nothing.
    EXPECT_EQ(PastaDoExecutavel(binarios(), QString(), instalacao()), binarios());
    EXPECT_EQ(PastaDoExecutavel(caminho("nenhuma"), caminho("nenhuma"), instalacao()),
              caminho("nenhuma"));
}
