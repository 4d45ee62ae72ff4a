#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// What the core asks of the person in front of the program: messages, questions and the
// wait window. The desktop program answers with windows, the batch tool with lines on
// stderr, the tests with a recorder; the core never creates a window itself.
enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };

class Interacao {
public:
    virtual ~Interacao() = default;
    virtual void mensagem(const QString &titulo, const QString &texto, Icone icone) = 0;
    // A message and the reason behind it (a file, the engine's text): the text stays as the
    // user knows it, the detail comes under it. Without a place of its own for the detail,
    // it follows the text.
    virtual void mensagemComDetalhe(const QString &titulo, const QString &texto,
                                    const QString &detalhe, Icone icone);
    // A notice that does not stop the work (a print that takes the slow road, a file it left
    // out), with its reason: said once per print, where the user sees it without having to
    // answer it. Without a place of its own, it goes to stderr.
    virtual void aviso(const QString &texto);
    // Yes/No; `padraoSim` says which button is the default.
    virtual bool pergunta(const QString &titulo, const QString &texto, bool padraoSim) = 0;
    virtual void mostraAguarde() = 0;
    virtual void fechaAguarde() = 0;
    // Runs `trabalho`, database work that shows no window and asks nothing, while the wait
    // window says what it does (`tarefa`, then the stages of ProgressoTrabalho). Its errors
    // reach the caller. The desktop program runs it off the window's thread, so that the
    // windows keep painting, and lets the person cancel it: the database work then stops and
    // rolls back, and TrabalhoCancelado reaches the caller. By default it runs here, between
    // mostraAguarde and fechaAguarde.
    virtual void aguarda(const QString &tarefa, const std::function<void()> &trabalho);
};

// Work that the person cancelled in the wait window: it stopped and rolled back what it had
// begun. Nothing to tell anyone about (MostraErro shows nothing for it).
class TrabalhoCancelado : public std::runtime_error {
public:
    TrabalhoCancelado() : std::runtime_error("Operação cancelada pelo usuário.") {}
};

// The interaction in force; without one set, messages go to stderr and questions answer No.
Interacao &interacao();
// Sets (or, with nullptr, clears) the interaction in force; the caller keeps ownership.
void defineInteracao(Interacao *i);

// Shows the wait window for the life of the object: it is closed on every way out.
class AguardeAberto {
public:
    AguardeAberto();
    ~AguardeAberto();
    AguardeAberto(const AguardeAberto &) = delete;
    AguardeAberto &operator=(const AguardeAberto &) = delete;
    void fecha(); // closes it early; the destructor then does nothing
private:
    bool m_aberto = true;
};
