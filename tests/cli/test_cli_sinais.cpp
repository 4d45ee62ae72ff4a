// The batch tool asked to end (SIGTERM, SIGINT) while it waits on the database: it ends at
// once in order, with 128 + the signal, rolling back, and leaves no output file, whole or not.
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_teste.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using testsupport::InstalacaoTeste;

TEST(CliSinais, ASignalWhileWaitingOnTheDatabaseEndsTheRunInOrder) {
    struct Caso {
        const char *nome;
        int sinal;
        int status;
    };
    const Caso casos[] = {{"SIGTERM", SIGTERM, 128 + SIGTERM}, {"SIGINT", SIGINT, 128 + SIGINT}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        InstalacaoTeste inst;
        testecli::preencheUmImposto(inst);
        // Another program holds the revenue row that Statement 1 rewrites: the run waits.
        db::Connection &outro = inst.conexao();
        outro.startTransaction();
        outro.execute(QStringLiteral("UPDATE RECTAB SET CODRENUMERO = 'OUTRO'"));

        QTemporaryDir dir;
        const QString destino = dir.filePath(QStringLiteral("q1.pdf"));
        QProcess p;
        testecli::inicia(p, {QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                             QStringLiteral("1"), QStringLiteral("--de"),
                             QStringLiteral("01/01/2019"), QStringLiteral("--ate"),
                             QStringLiteral("28/02/2019"), QStringLiteral("--saida"), destino});
        p.setReadChannel(QProcess::StandardError);
        QByteArray erros;
        while (!erros.contains("Aguarde...") && p.waitForReadyRead(60000))
            erros += p.readAllStandardError();
        ASSERT_TRUE(erros.contains("Aguarde...")) << erros.toStdString();
        // Time to reach the locked row; the outcome is the same if it has not yet.
        QThread::msleep(500);
        ASSERT_EQ(p.state(), QProcess::Running) << "the run did not wait on the row";
        ::kill(static_cast<pid_t>(p.processId()), c.sinal);
        ASSERT_TRUE(p.waitForFinished(30000));
        erros += p.readAllStandardError();
        outro.rollback();

        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.status) << erros.toStdString();
        const QByteArray interrompido = QByteArray("Interrompido (") + c.nome + QByteArray(").");
        EXPECT_TRUE(erros.contains(interrompido)) << erros.toStdString();
        EXPECT_FALSE(erros.contains("Encerrado à força")) << erros.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The revenue row was left as the other program put it back.
        EXPECT_TRUE(outro.query(QStringLiteral("SELECT CODRENUMERO FROM RECTAB"))
                        .value(0, QStringLiteral("CODRENUMERO"))
                        .isNull());
        outro.close();
    }
}
