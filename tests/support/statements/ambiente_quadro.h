#pragma once

#include "engine/relatorio_base.h"
#include "engine/saida_relatorio.h"
#include "host/interacao.h"
#include "host/tdm.h"
#include "tests/support/lancamentos.h"
#include "tests/support/test_database.h"

#include <QStringList>

#include <memory>

namespace testsupport {

// What the print path asked of the person: messages, notices, wait-window opens and closes; a
// report printed goes to `saida` (nowhere without one).
class InteracaoGravada : public Interacao, public SaidaRelatorio {
public:
    SaidaRelatorio *saida = nullptr;
    void apresenta(TdmRelatorio &modulo) override {
        if (saida)
            saida->apresenta(modulo);
    }
    QStringList mensagens;
    QStringList avisos;
    int aguardeAbertos = 0;
    int aguardeFechados = 0;
    bool respostaPergunta = false;
    void mensagem(const QString &titulo, const QString &texto, Icone) override {
        mensagens.append(titulo + QStringLiteral(": ") + texto);
    }
    void aviso(const QString &texto) override { avisos.append(texto); }
    bool pergunta(const QString &, const QString &texto, bool) override {
        mensagens.append(texto);
        return respostaPergunta;
    }
    void mostraAguarde() override { ++aguardeAbertos; }
    void fechaAguarde() override { ++aguardeFechados; }
};

// Counts the reports handed to the output step (the preview, in the program).
class SaidaGravada : public SaidaRelatorio {
public:
    int apresentados = 0;
    void apresenta(TdmRelatorio &) override { ++apresentados; }
};

// A statement test's world: a throwaway host database with the client record of the given
// year, the shared data module connected to it as the program's user, and the interaction and
// output step recorded. Every statement's period variables start blank.
class AmbienteQuadro {
public:
    explicit AmbienteQuadro(const QString &ano = QStringLiteral("2019"));
    ~AmbienteQuadro();

    db::Connection &banco() { return m_banco.connection(); }
    Tdm &tdm() { return *m_tdm; }
    void insere(const Lancamento &l) { testsupport::insere(banco(), l); }

    InteracaoGravada interacao;
    SaidaGravada saida;

private:
    TestDatabase m_banco;
    std::unique_ptr<Tdm> m_tdm;
};

} // namespace testsupport
