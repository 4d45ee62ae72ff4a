/*
 * Starts the batch tool as a child process with an adjusted environment, either left running for
 * tests that signal it (inicia) or waited on and captured (executa). executa builds on inicia for
 * the environment, and json reads executa's standard output. preencheUmImposto seeds an
 * installation with the data the command-line tests query.
 */
#include "tests/cli/processo_cli.h"

#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace testecli {

QString programa() {
    return QStringLiteral(ENSINO_BINARY_DIR "/cli/norv-ensino-cli");
}

void inicia(QProcess &p, const QStringList &args, const Ambiente &ambiente) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty locale keeps the inherited LANG and LC_ALL; a set one overrides both, so LC_ALL
    // cannot mask it.
    if (!ambiente.locale.isEmpty()) {
        env.insert(QStringLiteral("LANG"), ambiente.locale);
        env.insert(QStringLiteral("LC_ALL"), ambiente.locale);
    }
    for (const QString &nome : ambiente.extra.keys())
        env.insert(nome, ambiente.extra.value(nome));
    // Removals come after the inserts, so a name listed in both `sem` and `extra` ends up absent.
    for (const QString &nome : ambiente.sem)
        env.remove(nome);
    p.setProcessEnvironment(env);
    if (ambiente.noFilho)
        p.setChildProcessModifier(ambiente.noFilho);
    p.setProgram(programa());
    p.setArguments(args);
    p.start();
}

Execucao executa(const QStringList &args, const Ambiente &ambiente) {
    QProcess p;
    inicia(p, args, ambiente);
    p.waitForFinished(120000);
    // Status is -1 when the tool crashed or was still running after the two-minute wait.
    return {p.exitStatus() == QProcess::NormalExit && p.state() == QProcess::NotRunning
                ? p.exitCode()
                : -1,
            p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

QJsonObject json(const Execucao &e) {
    QJsonParseError erro;
    const QJsonObject raiz = QJsonDocument::fromJson(e.saida, &erro).object();
    // A non-fatal failure, so on bad JSON the caller gets an empty object and the test keeps
    // going.
    EXPECT_EQ(erro.error, QJsonParseError::NoError) << e.saida.toStdString();
    return raiz;
}

void preencheUmImposto(testsupport::InstalacaoTeste &inst) {
    testsupport::insereCliente(inst.conexao(), QStringLiteral("2019"));
    testsupport::insereReceita(inst.conexao(), QStringLiteral("1112.01.11.00"),
                               QStringLiteral("IPTU – Próprio"));
    testsupport::insere(inst.conexao(), {.balco = QStringLiteral("621200000"),
                                         .codre = QStringLiteral("11120111"),
                                         .data = QDate(2019, 2, 10),
                                         .credito = 1234.56});
    inst.conexao().close();
}

} // namespace testecli
