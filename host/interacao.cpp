/*
 * Keeps one process-wide Interacao pointer, set by defineInteracao. interacao() returns it or,
 * when it is null, a silent fallback that prints messages to stderr and answers every question
 * with false. AguardeAberto shows the wait indicator when made and closes it once, through fecha
 * or its destructor.
 */
#include "host/interacao.h"

#include "host/progresso_trabalho.h"

#include <QTextStream>

namespace {

class InteracaoSilenciosa : public Interacao {
public:
    void mensagem(const QString &titulo, const QString &texto, Icone) override {
        QTextStream(stderr) << titulo << ": " << texto << Qt::endl;
    }
    bool pergunta(const QString &, const QString &, bool) override { return false; }
    void mostraAguarde() override {}
    void fechaAguarde() override {}
};

Interacao *g_interacao = nullptr;

} // namespace

void Interacao::mensagemComDetalhe(const QString &titulo, const QString &texto,
                                   const QString &detalhe, Icone icone) {
    mensagem(titulo, detalhe.isEmpty() ? texto : texto + QLatin1Char('\n') + detalhe, icone);
}

void Interacao::aviso(const QString &texto) {
    QTextStream(stderr) << "aviso: " << texto << Qt::endl;
}

// The step is reported before the wait indicator opens; the guard closes the indicator even when
// trabalho throws.
void Interacao::aguarda(const QString &tarefa, const std::function<void()> &trabalho) {
    ProgressoTrabalho::etapa(tarefa);
    AguardeAberto aguarde;
    trabalho();
}

Interacao &interacao() {
    static InteracaoSilenciosa silenciosa;
    return g_interacao ? *g_interacao : silenciosa;
}

void defineInteracao(Interacao *i) {
    g_interacao = i;
}

AguardeAberto::AguardeAberto() {
    interacao().mostraAguarde();
}

AguardeAberto::~AguardeAberto() {
    fecha();
}

// After the first close m_aberto is false, so a later call, such as the destructor after an
// explicit fecha, does nothing.
void AguardeAberto::fecha() {
    if (!m_aberto)
        return;
    m_aberto = false;
    interacao().fechaAguarde();
}
