// The installation's fiscal years: which databases are there, and opening one read-only with
// its own client record.
#include "demo/host_schema.h"
#include "host/exercicios_instalacao.h"
#include "host/pasta_programa.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    // The server runs as its own user: the folders must be open to it.
    const auto aberta = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QTemporaryDir base;
    QFile::setPermissions(base.path(), aberta);
    QList<db::ConnectionParams> bancos;
    for (const int ano : {2018, 2019}) {
        const QString pasta = QStringLiteral("ARQ") + QString::number(ano);
        QDir(base.path()).mkdir(pasta);
        QFile::setPermissions(base.filePath(pasta), aberta);
        db::ConnectionParams dono;
        dono.database = qEnvironmentVariable("ENSINO_TEST_SERVER") + QLatin1Char(':') +
                        base.filePath(pasta) + QStringLiteral("/NORV") + QString::number(ano) +
                        QStringLiteral(".FDB");
        dono.user = QStringLiteral("SYSDBA");
        dono.password = qEnvironmentVariable("ENSINO_TEST_SYSDBA_PASSWORD");
        demo::createHostDatabase(dono);
        db::Connection c;
        c.open(dono);
        testsupport::insereCliente(c, QString::number(ano), 1,
                                   QStringLiteral("Prefeitura de Servidor Remoto"));
        bancos.append(dono);
    }
    QTemporaryDir programa;
    QFile ini(programa.filePath(QStringLiteral("NORV.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        "[NORV]\r\nAno=2019\r\nServidor=" + qEnvironmentVariable("ENSINO_TEST_SERVER").toUtf8() +
        "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + base.path().toUtf8() + "/\r\n");
    ini.close();
    DefinePastaPrograma(programa.path() + QLatin1Char('/'));

    EXPECT_EQ(ExerciciosDaInstalacao(), QList<int>({2018, 2019}));
    {
        Tdm tdm;
        EXPECT_EQ(AbreExercicio(tdm, 2018), QString());
        EXPECT_EQ(tdm.Conexao.params().database, bancos.first().database);
        EXPECT_EQ(tdm.cliente(QStringLiteral("MEXER")).trimmed(), QStringLiteral("2018"));
        EXPECT_ANY_THROW(tdm.executaAtualiza(QStringLiteral("UPDATE CADCLI SET MEXER = '2020'")));
    }
    {
        Tdm tdm;
        EXPECT_TRUE(AbreExercicio(tdm, 2017).contains(QStringLiteral(" não pôde ser aberta: ")));
    }
    DefinePastaPrograma(QString());
    for (const db::ConnectionParams &p : bancos)
        db::Connection::dropDatabase(p);
}
