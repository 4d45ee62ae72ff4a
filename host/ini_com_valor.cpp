#include "host/ini_com_valor.h"

#include <optional>

namespace {

bool ehBranco(char c) {
    return c == ' ' || c == '\t';
}
bool ehFimDeLinha(char c) {
    return c == '\r' || c == '\n';
}

// Blanks cut from both ends of [inicio, fim) of the content.
QByteArray aparado(const QByteArray &conteudo, qsizetype inicio, qsizetype fim) {
    while (inicio < fim && ehBranco(conteudo[inicio]))
        ++inicio;
    while (fim > inicio && ehBranco(conteudo[fim - 1]))
        --fim;
    return conteudo.mid(inicio, fim - inicio);
}

bool mesmoNome(const QByteArray &a, const QByteArray &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray quebraDeLinha(const QByteArray &conteudo) {
    const qsizetype lf = conteudo.indexOf('\n');
    if (lf > 0 && conteudo[lf - 1] == '\r')
        return "\r\n";
    if (lf >= 0)
        return "\n";
    // A file without lines yet is a Windows host's file.
    return "\r\n";
}

struct Trecho {
    qsizetype inicio = 0;
    qsizetype fim = 0;
};

} // namespace

QByteArray IniComValor(const QByteArray &conteudo, const QByteArray &secao, const QByteArray &chave,
                       const QByteArray &valor) {
    const QByteArray quebra = quebraDeLinha(conteudo);
    const QByteArray nomeSecao = aparado(secao, 0, secao.size());
    const QByteArray nomeChave = aparado(chave, 0, chave.size());

    // Keys before the first section header belong to the section without a name.
    bool naSecao = nomeSecao.isEmpty();
    bool secaoExiste = naSecao;
    qsizetype fimDaSecao = 0; // where a new key of the section goes
    std::optional<Trecho> valorAtual;

    qsizetype inicio = 0;
    while (inicio < conteudo.size()) {
        qsizetype fim = inicio;
        while (fim < conteudo.size() && !ehFimDeLinha(conteudo[fim]))
            ++fim;
        qsizetype proxima = fim;
        if (proxima < conteudo.size() && conteudo[proxima] == '\r')
            ++proxima;
        if (proxima < conteudo.size() && conteudo[proxima] == '\n')
            ++proxima;

        qsizetype p = inicio;
        while (p < fim && ehBranco(conteudo[p]))
            ++p;
        if (p < fim && conteudo[p] == '[') {
            const qsizetype fecha = conteudo.indexOf(']', p);
            if (fecha >= 0 && fecha < fim) {
                naSecao = mesmoNome(aparado(conteudo, p + 1, fecha), nomeSecao);
                if (naSecao) {
                    secaoExiste = true;
                    fimDaSecao = proxima;
                }
            } else {
                // The reader leaves the section at a header without "]" too: the keys after
                // it are in none it can name (found by fuzzing: a key written there was not
                // read back).
                naSecao = false;
            }
        } else if (p < fim && conteudo[p] != ';' && conteudo[p] != '#') {
            const qsizetype igual = conteudo.indexOf('=', p);
            if (igual > p && igual < fim && naSecao) {
                fimDaSecao = proxima;
                if (mesmoNome(aparado(conteudo, p, igual), nomeChave)) {
                    qsizetype v = igual + 1;
                    while (v < fim && ehBranco(conteudo[v]))
                        ++v;
                    qsizetype vf = fim;
                    while (vf > v && ehBranco(conteudo[vf - 1]))
                        --vf;
                    valorAtual = Trecho{v, vf};
                }
            }
        }
        inicio = proxima;
    }

    QByteArray resultado = conteudo;
    if (valorAtual) {
        resultado.replace(valorAtual->inicio, valorAtual->fim - valorAtual->inicio, valor);
        return resultado;
    }

    QByteArray linhaChave = nomeChave;
    linhaChave.append('=').append(valor).append(quebra);
    if (secaoExiste) {
        // The last line of the file may lack its line ending.
        const bool semQuebra = fimDaSecao > 0 && !ehFimDeLinha(resultado[fimDaSecao - 1]);
        if (semQuebra)
            linhaChave.prepend(quebra);
        resultado.insert(fimDaSecao, linhaChave);
        return resultado;
    }

    if (!resultado.isEmpty()) {
        if (!ehFimDeLinha(resultado.back()))
            resultado += quebra;
        if (!resultado.endsWith(QByteArray(quebra).append(quebra)) && resultado != quebra)
            resultado += quebra;
    }
    resultado.append('[').append(nomeSecao).append(']').append(quebra).append(linhaChave);
    return resultado;
}
