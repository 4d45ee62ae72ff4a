#pragma once

#include "engine/saida_relatorio.h"
#include "host/interacao.h"

#include <QSet>

// The batch tool's side of the interaction: messages and progress on stderr (a warning as
// "aviso: ..."); questions are answered No (nobody is there to answer them); a report goes to
// the files of the statement being printed (`saida`; nothing is written without one).
class InteracaoCli : public Interacao, public SaidaRelatorio {
public:
    SaidaRelatorio *saida = nullptr;
    void apresenta(TdmRelatorio &modulo) override {
        if (saida)
            saida->apresenta(modulo);
    }

    void mensagem(const QString &titulo, const QString &texto, Icone icone) override;
    // The message on its own line first, then the detail's lines.
    void mensagemComDetalhe(const QString &titulo, const QString &texto, const QString &detalhe,
                            Icone icone) override;
    // "aviso: TEXT" on stderr, each text once in a run.
    void aviso(const QString &texto) override;
    bool pergunta(const QString &titulo, const QString &texto, bool padraoSim) override;
    void mostraAguarde() override;
    void fechaAguarde() override;

private:
    QSet<QString> m_avisados;
};
