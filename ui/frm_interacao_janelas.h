#pragma once

#include "engine/saida_relatorio.h"
#include "host/interacao.h"

#include <QStringList>

#include <memory>
#include <mutex>

class TfrmAguardeVista;

// The desktop program's side of the interaction: message boxes, Yes/No questions, the wait
// window and the preview of a report printed. Texts of the core break lines with "\r" (or
// "\r\n"); they are shown as line breaks. Long work runs on a thread of its own while the wait
// window, with "Cancelar", keeps the windows painting; what that work tells or asks is shown on
// the windows' thread.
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
    // The work runs on a thread of its own; "Cancelar" (or Esc) cancels the database statement
    // it is running and every one it would start, so that it unwinds and rolls back. Work
    // that failed after a cancel gives TrabalhoCancelado; work that ended anyway stands.
    void aguarda(const QString &tarefa, const std::function<void()> &trabalho) override;

    static QString quebrasDeLinha(const QString &texto);
    // The notices of the print under way, taken: the next call gives none.
    QStringList retiraAvisos();

private:
    std::unique_ptr<TfrmAguardeVista> m_aguarde;
    int m_aguardeAbertos = 0; // nested waits share one window
    std::mutex m_mutexAvisos; // the work's thread adds notices
    QStringList m_avisos;
};
