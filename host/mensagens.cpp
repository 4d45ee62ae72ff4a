#include "host/mensagens.h"

#include "host/interacao.h"

#include <QCoreApplication>

QString TituloAplicacao() {
    return QCoreApplication::applicationName();
}

void ShowMessage(const QString &texto) {
    interacao().mensagem(TituloAplicacao(), texto, Icone::Nenhum);
}

void MostraErro(const std::exception &erro) {
    // Every error of the program carries its message as UTF-8.
    interacao().mensagem(TituloAplicacao(), QString::fromUtf8(erro.what()), Icone::Erro);
}
