#pragma once

// What the window tests share: a recorder of the messages with their icons, a program folder
// of their own, a way to look at (and close) the next modal window, and a table row's texts.
#include "engine/saida_relatorio.h"
#include "host/interacao.h"
#include "host/pasta_programa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

namespace uitest {

struct Mensagem {
    QString titulo;
    QString texto;
    Icone icone;
};

class MensagensGravadas : public Interacao, public SaidaRelatorio {
public:
    MensagensGravadas() : m_anterior(&interacao()) { defineInteracao(this); }
    ~MensagensGravadas() override { defineInteracao(m_anterior); }
    // A report printed goes where the interaction it stands in for sends it.
    void apresenta(TdmRelatorio &modulo) override {
        if (auto *saida = dynamic_cast<SaidaRelatorio *>(m_anterior))
            saida->apresenta(modulo);
    }
    std::vector<Mensagem> mensagens;
    void mensagem(const QString &titulo, const QString &texto, Icone icone) override {
        mensagens.push_back({titulo, texto, icone});
    }
    // Questions are recorded and answered with `resposta` (No unless a test says otherwise).
    std::vector<QString> perguntas;
    bool resposta = false;
    bool pergunta(const QString &, const QString &texto, bool) override {
        perguntas.push_back(texto);
        return resposta;
    }
    void mostraAguarde() override {}
    void fechaAguarde() override {}

private:
    Interacao *m_anterior;
};

// The program's folder (where NORV.INI, the help file and the updater are looked for) is a
// temporary one while the object lives.
class PastaProgramaTemporaria {
public:
    explicit PastaProgramaTemporaria(const QByteArray &norvIni = {}) {
        DefinePastaPrograma(m_dir.path());
        if (!norvIni.isEmpty())
            cria(QStringLiteral("NORV.INI"), norvIni);
    }
    ~PastaProgramaTemporaria() { DefinePastaPrograma(QString()); }
    QString cria(const QString &nome, const QByteArray &conteudo = {}) {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(conteudo);
        return caminho;
    }

private:
    QTemporaryDir m_dir;
};

// Runs `faz` on the next modal window that opens (while the caller's exec() runs), then
// closes it; a window that never comes leaves `faz` uncalled.
inline void aoAbrirModal(std::function<void(QWidget *)> faz) {
    auto *espera = new QTimer;
    auto *relogio = new QElapsedTimer;
    relogio->start();
    QObject::connect(espera, &QTimer::timeout, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal && relogio->elapsed() < 10000)
            return;
        espera->stop();
        espera->deleteLater();
        delete relogio;
        if (!modal)
            return;
        faz(modal);
        modal->close();
    });
    espera->start(5);
}

// The texts of row `linha` of `tabela` in the columns given, in that order; every column when
// none is given. A cell without an item reads as empty.
inline QStringList textosDaLinha(const QTableWidget &tabela, int linha,
                                 std::initializer_list<int> colunas = {}) {
    QList<int> quais(colunas);
    if (quais.isEmpty()) {
        for (int c = 0; c < tabela.columnCount(); ++c)
            quais.append(c);
    }
    QStringList textos;
    for (const int c : quais) {
        const QTableWidgetItem *item = tabela.item(linha, c);
        textos.append(item ? item->text() : QString());
    }
    return textos;
}

} // namespace uitest
