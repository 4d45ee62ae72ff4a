#include "host/mensagens.h"

#include "host/interacao.h"
#include "platform/process/termination_request.h"

#include <QCoreApplication>

QString TituloAplicacao() {
    return QCoreApplication::applicationName();
}

void ShowMessage(const QString &texto) {
    interacao().mensagem(TituloAplicacao(), texto, Icone::Nenhum);
}

void MostraErro(const std::exception &erro) {
    // A program asked to end unwinds through the operation in progress: its cancellation is
    // nothing to tell anyone about.
    if (proc::terminationRequested())
        return;
    // Neither is work that the person cancelled.
    if (dynamic_cast<const TrabalhoCancelado *>(&erro))
        return;
    // Every error of the program carries its message as UTF-8.
    interacao().mensagem(TituloAplicacao(), QString::fromUtf8(erro.what()), Icone::Erro);
}
