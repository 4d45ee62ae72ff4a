// The installation's fiscal years: which databases are there, and opening one read-only with
// its own client record.
#include "host/exercicios_instalacao.h"
#include "host/pasta_programa.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"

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
        EXPECT_TRUE(AbreExercicio(tdm, 2017).startsWith(
            QStringLiteral("base de dados não encontrada: ")));
    }
    DefinePastaPrograma(QString());
}
