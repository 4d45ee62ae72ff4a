#include "cli/interacao_cli.h"

#include <QTextStream>

namespace {
QString linhas(QString texto) {
    return texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
} // namespace

void InteracaoCli::mensagem(const QString &titulo, const QString &texto, Icone) {
    QTextStream(stderr) << titulo << ": " << linhas(texto) << Qt::endl;
}

bool InteracaoCli::pergunta(const QString &titulo, const QString &texto, bool) {
    QTextStream(stderr) << titulo << ": " << linhas(texto) << " -> Não" << Qt::endl;
    return false;
}

void InteracaoCli::mostraAguarde() {
    QTextStream(stderr) << "Aguarde..." << Qt::endl;
}

void InteracaoCli::fechaAguarde() {}
