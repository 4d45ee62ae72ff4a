#pragma once

#include "engine/saida_relatorio.h"
#include "host/interacao.h"

#include <QStringList>

#include <memory>

class TfrmAguardeVista;

// The desktop program's side of the interaction: message boxes, Yes/No questions, the wait
// window and the preview of a report printed. Texts of the core break lines with "\r" (or
// "\r\n"); they are shown as line breaks.
class InteracaoJanelas : public Interacao, public SaidaRelatorio {
public:
    InteracaoJanelas();
    ~InteracaoJanelas() override;

    void mensagem(const QString &titulo, const QString &texto, Icone icone) override;
    // The detail goes to the box's "Mostrar detalhes..." part.
    void mensagemComDetalhe(const QString &titulo, const QString &texto, const QString &detalhe,
                            Icone icone) override;
    // Kept for the print's preview, which shows it in its status bar (each text once); a new
    // print starts without any.
    void aviso(const QString &texto) override;
    bool pergunta(const QString &titulo, const QString &texto, bool padraoSim) override;
    void mostraAguarde() override;
    void fechaAguarde() override;
    // The preview (MostraPreview), with the notices of the print.
    void apresenta(TdmRelatorio &modulo) override;

    static QString quebrasDeLinha(const QString &texto);
    // The notices of the print under way, taken: the next call gives none.
    QStringList retiraAvisos();

private:
    std::unique_ptr<TfrmAguardeVista> m_aguarde;
    int m_aguardeAbertos = 0; // nested waits share one window
    QStringList m_avisos;
};
