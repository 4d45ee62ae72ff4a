#include "host/ini_com_valor.h"

#include <QList>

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

// The lines of an INI file as the reader and the writer both take them: a section header is
// "[" name "]" on one line; a header without "]" leaves the section (its keys belong to none
// that can be named); a key line is name "=" value; lines starting with ";" or "#" and lines
// without "=" are neither. Names and values lose the blanks around them.
struct LinhaIni {
    enum class Tipo { Secao, SecaoInvalida, Chave, Outra };
    Tipo tipo = Tipo::Outra;
    QByteArray nome;
    Trecho valor;
    qsizetype proxima = 0; // where the next line starts
};

QList<LinhaIni> linhasIni(const QByteArray &conteudo) {
    QList<LinhaIni> linhas;
    // A file an editor saved as UTF-8 may start with its byte-order mark.
    qsizetype inicio = conteudo.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (inicio < conteudo.size()) {
        qsizetype fim = inicio;
        while (fim < conteudo.size() && !ehFimDeLinha(conteudo[fim]))
            ++fim;
        qsizetype proxima = fim;
        if (proxima < conteudo.size() && conteudo[proxima] == '\r')
            ++proxima;
        if (proxima < conteudo.size() && conteudo[proxima] == '\n')
            ++proxima;

        LinhaIni linha;
        linha.proxima = proxima;
        qsizetype p = inicio;
        while (p < fim && ehBranco(conteudo[p]))
            ++p;
        if (p < fim && conteudo[p] == '[') {
            const qsizetype fecha = conteudo.indexOf(']', p);
            if (fecha >= 0 && fecha < fim) {
                linha.tipo = LinhaIni::Tipo::Secao;
                linha.nome = aparado(conteudo, p + 1, fecha);
            } else {
                linha.tipo = LinhaIni::Tipo::SecaoInvalida;
            }
        } else if (p < fim && conteudo[p] != ';' && conteudo[p] != '#') {
            const qsizetype igual = conteudo.indexOf('=', p);
            if (igual > p && igual < fim) {
                linha.tipo = LinhaIni::Tipo::Chave;
                linha.nome = aparado(conteudo, p, igual);
                qsizetype v = igual + 1;
                while (v < fim && ehBranco(conteudo[v]))
                    ++v;
                qsizetype vf = fim;
                while (vf > v && ehBranco(conteudo[vf - 1]))
                    --vf;
                linha.valor = Trecho{v, vf};
            }
        }
        linhas.append(linha);
        inicio = proxima;
    }
    return linhas;
}

} // namespace

std::optional<QByteArray> ValorIni(const QByteArray &conteudo, const QByteArray &secao,
                                   const QByteArray &chave) {
    const QByteArray nomeSecao = aparado(secao, 0, secao.size());
    const QByteArray nomeChave = aparado(chave, 0, chave.size());
    bool naSecao = nomeSecao.isEmpty();
    std::optional<QByteArray> valor;
    for (const LinhaIni &linha : linhasIni(conteudo)) {
        switch (linha.tipo) {
        case LinhaIni::Tipo::Secao:
            naSecao = mesmoNome(linha.nome, nomeSecao);
            break;
        case LinhaIni::Tipo::SecaoInvalida:
            naSecao = false;
            break;
        case LinhaIni::Tipo::Chave:
            // The last occurrence wins.
            if (naSecao && mesmoNome(linha.nome, nomeChave))
                valor = conteudo.mid(linha.valor.inicio, linha.valor.fim - linha.valor.inicio);
            break;
        case LinhaIni::Tipo::Outra:
            break;
        }
    }
    return valor;
}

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

    for (const LinhaIni &linha : linhasIni(conteudo)) {
        switch (linha.tipo) {
        case LinhaIni::Tipo::Secao:
            naSecao = mesmoNome(linha.nome, nomeSecao);
            if (naSecao) {
                secaoExiste = true;
                fimDaSecao = linha.proxima;
            }
            break;
        case LinhaIni::Tipo::SecaoInvalida:
            naSecao = false;
            break;
        case LinhaIni::Tipo::Chave:
            if (naSecao) {
                fimDaSecao = linha.proxima;
                if (mesmoNome(linha.nome, nomeChave))
                    valorAtual = linha.valor;
            }
            break;
        case LinhaIni::Tipo::Outra:
            break;
        }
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
