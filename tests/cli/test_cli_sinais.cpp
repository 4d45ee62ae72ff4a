// The batch tool asked to end (SIGTERM, SIGINT) while it waits on the database or while it
// attaches to it: it ends at once in order, with 128 + the signal, rolling back, and leaves no
// output file, whole or not. A SIGINT it was started to ignore stays ignored.
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_teste.h"

#include <QDir>
#include <QFileInfo>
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

// The signal lands while the tool attaches to the database for the first time: the engine has
// its own signal handlers then (the test hook holds the attachment open until the signal came).
TEST(CliSinais, ASignalDuringTheFirstAttachmentEndsTheRunWithItsStatus) {
    struct Caso {
        const char *nome;
        int sinal;
        bool ignorado; // started as a background job, with SIGINT ignored
        int status;
    };
    const Caso casos[] = {{"SIGTERM", SIGTERM, false, 128 + SIGTERM},
                          {"SIGINT", SIGINT, false, 128 + SIGINT},
                          {"SIGINT ignorado", SIGINT, true, 0}};
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString marca = dir.filePath(QStringLiteral("anexando"));
        const QString destino = dir.filePath(QStringLiteral("q1.json"));
        testecli::Ambiente ambiente;
        ambiente.extra.insert(QStringLiteral("NORV_ENSINO_TESTE_PAUSA_ANEXACAO"), marca);
        if (c.ignorado)
            ambiente.noFilho = [] { signal(SIGINT, SIG_IGN); };
        QProcess p;
        testecli::inicia(p,
                         {QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                          QStringLiteral("1"), QStringLiteral("--de"), QStringLiteral("01/01/2019"),
                          QStringLiteral("--ate"), QStringLiteral("28/02/2019"),
                          QStringLiteral("--saida"), destino},
                         ambiente);
        for (int espera = 0; espera < 6000 && !QFileInfo::exists(marca); ++espera)
            QThread::msleep(10);
        ASSERT_TRUE(QFileInfo::exists(marca)) << p.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(p.processId()), c.sinal);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString erros = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.status) << erros.toStdString();
        EXPECT_FALSE(erros.contains(QStringLiteral("Base de Dados do sistema")))
            << erros.toStdString();
        EXPECT_FALSE(erros.contains(QStringLiteral("shutdown"))) << erros.toStdString();
        if (c.status == 0) {
            EXPECT_TRUE(QFileInfo::exists(destino));
            EXPECT_FALSE(erros.contains(QStringLiteral("Interrompido"))) << erros.toStdString();
        } else {
            EXPECT_TRUE(erros.contains(QStringLiteral("Interrompido (") +
                                       QString::fromLatin1(c.nome) + QStringLiteral(").")))
                << erros.toStdString();
            EXPECT_FALSE(QFileInfo::exists(destino));
        }
    }
}
