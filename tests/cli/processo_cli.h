#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {
class InstalacaoTeste;
}

namespace testecli {

// One run of the batch tool: its exit status (-1 when it crashed or did not end), standard
// output and standard error.
struct Execucao {
    int status = -1;
    QByteArray saida;
    QString erros;
    QString primeiraLinhaDeErro() const { return erros.section(QLatin1Char('\n'), 0, 0); }
};

// The environment a test changes: the user's LANG and LC_ALL, variables set or removed.
struct Ambiente {
    QString locale;
    QProcessEnvironment extra;
    QStringList sem;
    // Runs in the child before the program starts (a change of user, say).
    std::function<void()> noFilho;
};

QString programa();
// The tool as a user starts it; ends with the tool or after two minutes.
Execucao executa(const QStringList &args, const Ambiente &ambiente = {});
// The run's standard output read as a JSON object; a test failure (with the output) when it
// is not JSON.
QJsonObject json(const Execucao &e);
// The tool started and left running, for the tests that signal it.
void inicia(QProcess &p, const QStringList &args, const Ambiente &ambiente = {});

// The client record of 2019, a revenue name with accents and one tax posting of 1234,56
// collected on 10/02/2019; the owner's connection is closed afterwards.
void preencheUmImposto(testsupport::InstalacaoTeste &inst);

} // namespace testecli
