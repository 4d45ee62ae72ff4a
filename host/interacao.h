#pragma once

#include <QString>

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
