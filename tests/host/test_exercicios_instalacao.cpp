// The installation's fiscal years: which databases are there, and opening one read-only with
// its own client record.
#include "host/exercicios_instalacao.h"
#include "host/pasta_programa.h"
#include "tests/support/instalacao_servidor.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using testsupport::InstalacaoTeste;

// 2019 (the settings file's year), 2018 holding a copy of 2019's database, an ARQ2017 folder
// without its database and a folder that is no year's.
TEST(ExerciciosInstalacao, FindsTheYearsAndOpensEachReadOnlyWithItsOwnClientRecord) {
    InstalacaoTeste inst;
    testsupport::insereCliente(inst.conexao(), QStringLiteral("2019"), 7,
                               QStringLiteral("Prefeitura Municipal"));
    inst.conexao().close();
    const QString dados = QFileInfo(inst.banco()).absolutePath() + QStringLiteral("/../");
    ASSERT_TRUE(QDir().mkpath(dados + QStringLiteral("ARQ2018")));
    ASSERT_TRUE(QFile::copy(inst.banco(), dados + QStringLiteral("ARQ2018/NORV2018.FDB")));
    ASSERT_TRUE(QDir().mkpath(dados + QStringLiteral("ARQ2017")));
    ASSERT_TRUE(QDir().mkpath(dados + QStringLiteral("ARQUIVO")));
    DefinePastaPrograma(inst.pasta() + QLatin1Char('/'));

    EXPECT_EQ(ExerciciosDaInstalacao(), QList<int>({2018, 2019}));

    {
        Tdm tdm;
        EXPECT_EQ(AbreExercicio(tdm, 2019), QString());
        EXPECT_EQ(tdm.cliente(QStringLiteral("MEXER")).trimmed(), QStringLiteral("2019"));
        // Read-only: the engine refuses any change.
        EXPECT_ANY_THROW(tdm.executaAtualiza(QStringLiteral("UPDATE CADCLI SET MEXER = '2020'")));
    }
    {
        Tdm tdm;
        EXPECT_TRUE(AbreExercicio(tdm, 2018).endsWith(
            QStringLiteral(" é do exercício 2019 no cadastro do cliente")));
    }
    {
        Tdm tdm;
        EXPECT_TRUE(
            AbreExercicio(tdm, 2017).startsWith(QStringLiteral("base de dados não encontrada: ")));
    }
    DefinePastaPrograma(QString());
}

// In server mode the server's folders cannot be listed: the years are those of the settings year
// and the nine before it that the server opens. Here 2019 and 2018 are on the server, 2017 is not.
TEST(ExerciciosInstalacao, ServerModeFindsTheYearsTheServerOpens) {
    if (!testsupport::TestDatabase::serverAvailable()) {
        ASSERT_FALSE(testsupport::TestDatabase::serverRequired())
            << "the Firebird server is not running";
        GTEST_SKIP() << "no Firebird server (scripts/test starts one)";
    }
    const testsupport::InstalacaoServidor inst({2018, 2019}, 2019);
    DefinePastaPrograma(inst.pastaPrograma() + QLatin1Char('/'));

    EXPECT_EQ(ExerciciosDaInstalacao(), QList<int>({2018, 2019}));
    {
        Tdm tdm;
        EXPECT_EQ(AbreExercicio(tdm, 2018), QString());
        EXPECT_EQ(tdm.Conexao.params().database, inst.banco(2018).database);
        EXPECT_EQ(tdm.cliente(QStringLiteral("MEXER")).trimmed(), QStringLiteral("2018"));
        EXPECT_ANY_THROW(tdm.executaAtualiza(QStringLiteral("UPDATE CADCLI SET MEXER = '2020'")));
    }
    {
        Tdm tdm;
        EXPECT_TRUE(AbreExercicio(tdm, 2017).contains(QStringLiteral(" não pôde ser aberta: ")));
    }
    DefinePastaPrograma(QString());
}
