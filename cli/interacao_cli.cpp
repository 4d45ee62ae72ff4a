/*
 * Writes the batch tool's messages, warnings, questions and wait notice to stderr, since nobody is
 * at a screen to see them. Warnings are shown once per text for the life of the object, and every
 * question prints its text and answers no.
 */
#include "cli/interacao_cli.h"

#include <QTextStream>

namespace {
// A lone carriage return becomes a line break, and so does each half of CRLF: "a\r\nb" prints as
// "a", a blank line, then "b".
QString linhas(QString texto) {
    return texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
} // namespace

// The aviso prefix makes warnings from this path look like the ones aviso() prints, though only
// aviso() skips repeats.
void InteracaoCli::mensagem(const QString &titulo, const QString &texto, Icone icone) {
    // A warning goes on as the tool's own warnings do, whatever the window would title it.
    if (icone == Icone::Aviso)
        QTextStream(stderr) << "aviso: " << linhas(texto) << Qt::endl;
    else
        QTextStream(stderr) << titulo << ": " << linhas(texto) << Qt::endl;
}

void InteracaoCli::mensagemComDetalhe(const QString &titulo, const QString &texto,
                                      const QString &detalhe, Icone icone) {
    mensagem(titulo, texto, icone);
    if (!detalhe.isEmpty())
        QTextStream(stderr) << linhas(detalhe) << Qt::endl;
}

void InteracaoCli::aviso(const QString &texto) {
    if (m_avisados.contains(texto))
        return;
    m_avisados.insert(texto);
    QTextStream(stderr) << "aviso: " << linhas(texto) << Qt::endl;
}

// The default answer is ignored, so a question always takes its No branch.
bool InteracaoCli::pergunta(const QString &titulo, const QString &texto, bool) {
    QTextStream(stderr) << titulo << ": " << linhas(texto) << " -> Não" << Qt::endl;
    return false;
}

void InteracaoCli::mostraAguarde() {
    QTextStream(stderr) << "Aguarde..." << Qt::endl;
}

// Nothing to close: the wait notice is one line that is already written.
void InteracaoCli::fechaAguarde() {}
