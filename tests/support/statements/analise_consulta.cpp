#include "tests/support/statements/analise_consulta.h"

#include "engine/plano_leitura.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

enum class Tipo { Nome, NomeCitado, Texto, Parametro, Simbolo, Numero };

struct Token {
    Tipo tipo;
    QString texto; // a name upper-cased, a literal without its quotes, a symbol as written
    int parametro = -1;
};

bool inicioDeNome(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool parteDeNome(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The text cut into names, literals, parameters and symbols; nothing when it holds what the
// reading below does not follow (comments, an unterminated literal or quoted name).
std::optional<QList<Token>> tokens(const QString &sql) {
    QList<Token> out;
    int parametros = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (inicioDeNome(c)) {
            qsizetype j = i;
            while (j < n && parteDeNome(sql[j]))
                ++j;
            out.append({Tipo::Nome, sql.mid(i, j - i).toUpper()});
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && (sql[j].isDigit() || sql[j] == QLatin1Char('.')))
                ++j;
            out.append({Tipo::Numero, sql.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('\'')) {
            QString literal;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    return std::nullopt;
                if (sql[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) {
                        literal += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += sql[j++];
            }
            out.append({Tipo::Texto, literal});
            i = j + 1;
        } else if (c == QLatin1Char('?')) {
            out.append({Tipo::Parametro, QStringLiteral("?"), parametros++});
            ++i;
        } else if (c == QLatin1Char('"')) {
            // A quoted name ("SALDO") is a name as written, never a key word.
            const qsizetype fim = sql.indexOf(QLatin1Char('"'), i + 1);
            if (fim < 0)
                return std::nullopt;
            out.append({Tipo::NomeCitado, sql.mid(i + 1, fim - i - 1)});
            i = fim + 1;
        } else {
            const QString dois = sql.mid(i, 2);
            if (dois == QStringLiteral("--") || dois == QStringLiteral("/*"))
                return std::nullopt;
            if (dois == QStringLiteral("<=") || dois == QStringLiteral(">=") ||
                dois == QStringLiteral("<>") || dois == QStringLiteral("!=") ||
                dois == QStringLiteral("^=") || dois == QStringLiteral("||")) {
                out.append({Tipo::Simbolo, dois});
                i += 2;
            } else {
                out.append({Tipo::Simbolo, QString(c)});
                ++i;
            }
        }
    }
    return out;
}

const QSet<QString> &palavrasApos() {
    static const QSet<QString> p = {
        QStringLiteral("WHERE"),  QStringLiteral("LEFT"),    QStringLiteral("RIGHT"),
        QStringLiteral("FULL"),   QStringLiteral("INNER"),   QStringLiteral("JOIN"),
        QStringLiteral("ON"),     QStringLiteral("GROUP"),   QStringLiteral("ORDER"),
        QStringLiteral("HAVING"), QStringLiteral("PLAN"),    QStringLiteral("ROWS"),
        QStringLiteral("CROSS"),  QStringLiteral("NATURAL"), QStringLiteral("OUTER"),
        QStringLiteral("UNION")};
    return p;
}

bool comparacao(const Token &t) {
    static const QSet<QString> ops = {
        QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">="),
        QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("^=")};
    return t.tipo == Tipo::Simbolo && ops.contains(t.texto);
}

// What may stand before a comparison of its own: the start of a condition.
bool inicioDeCondicao(const Token &t) {
    static const QSet<QString> antes = {QStringLiteral("("),     QStringLiteral("AND"),
                                        QStringLiteral("OR"),    QStringLiteral("NOT"),
                                        QStringLiteral("WHERE"), QStringLiteral("ON"),
                                        QStringLiteral("WHEN"),  QStringLiteral("HAVING")};
    return (t.tipo == Tipo::Nome || t.tipo == Tipo::Simbolo) && antes.contains(t.texto);
}

// What may follow a comparison's operand: the end of the condition.
bool fimDeCondicao(const Token &t) {
    static const QSet<QString> depois = {
        QStringLiteral(")"),      QStringLiteral("AND"),   QStringLiteral("OR"),
        QStringLiteral("GROUP"),  QStringLiteral("ORDER"), QStringLiteral("THEN"),
        QStringLiteral("HAVING"), QStringLiteral("LEFT"),  QStringLiteral("INNER"),
        QStringLiteral("JOIN"),   QStringLiteral("WHERE")};
    return (t.tipo == Tipo::Nome || t.tipo == Tipo::Simbolo) && depois.contains(t.texto);
}

std::optional<QDate> dataDoLiteral(const QString &s) {
    // The engine reads 'dd.mm.yyyy' day first.
    if (s.size() != 10 || s[2] != QLatin1Char('.') || s[5] != QLatin1Char('.'))
        return std::nullopt;
    const QDate d = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QDate> dataDoParametro(const QVariant &v) {
    if (v.metaType().id() == QMetaType::QDate && v.toDate().isValid())
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime && v.toDateTime().time() == QTime(0, 0))
        return v.toDateTime().date();
    return std::nullopt;
}

// Whether token i of `t` is the key word or name `s`, or the symbol `s`; false outside `t`.
bool ehNome(const QList<Token> &t, qsizetype i, const char *s) {
    return i >= 0 && i < t.size() && t[i].tipo == Tipo::Nome && t[i].texto == QLatin1String(s);
}
bool ehSimbolo(const QList<Token> &t, qsizetype i, const char *s) {
    return i >= 0 && i < t.size() && t[i].tipo == Tipo::Simbolo && t[i].texto == QLatin1String(s);
}

// Whether every row for which the condition t[inicio, fim) is true has an account (the
// postings' `alias`.BALCO) starting with one of `contas`. The condition is read as the engine
// does, OR below AND: an OR holds it when each of its terms does, an AND when any of its terms
// does, a term in parentheses as its contents; a term `alias.BALCO LIKE 'text'` when the text
// before its first wildcard starts with one of them. Anything else (NOT, BETWEEN, CASE, an
// ESCAPE, another column) proves nothing.
bool soDasContas(const QList<Token> &t, qsizetype inicio, qsizetype fim, const QString &alias,
                 const QStringList &contas) {
    if (inicio >= fim)
        return false;
    // The terms of the condition's top level joined by `juncao`.
    const auto termos =
        [&](const char *juncao) -> std::optional<QList<std::pair<qsizetype, qsizetype>>> {
        QList<std::pair<qsizetype, qsizetype>> out;
        int nivel = 0;
        qsizetype comeco = inicio;
        for (qsizetype i = inicio; i < fim; ++i) {
            if (ehSimbolo(t, i, "("))
                ++nivel;
            else if (ehSimbolo(t, i, ")") && --nivel < 0)
                return std::nullopt;
            else if (nivel == 0 && (ehNome(t, i, "BETWEEN") || ehNome(t, i, "CASE")))
                return std::nullopt; // an AND or OR there is not a junction of conditions
            else if (nivel == 0 && ehNome(t, i, juncao)) {
                out.append({comeco, i});
                comeco = i + 1;
            }
        }
        if (nivel != 0)
            return std::nullopt;
        out.append({comeco, fim});
        return out;
    };
    const auto prova = [&](const std::pair<qsizetype, qsizetype> &r) {
        return soDasContas(t, r.first, r.second, alias, contas);
    };
    for (const bool ou : {true, false}) {
        const auto partes = termos(ou ? "OR" : "AND");
        if (!partes)
            return false;
        if (partes->size() > 1)
            return ou ? std::all_of(partes->begin(), partes->end(), prova)
                      : std::any_of(partes->begin(), partes->end(), prova);
    }
    // One term: in parentheses that close at its end, or a comparison of the account.
    if (ehSimbolo(t, inicio, "(") && ehSimbolo(t, fim - 1, ")")) {
        int nivel = 0;
        for (qsizetype i = inicio; i < fim - 1; ++i) {
            if (ehSimbolo(t, i, "("))
                ++nivel;
            else if (ehSimbolo(t, i, ")") && --nivel == 0)
                return false; // "(a) AND (b)" was split above; this is "(a) x (b)"
        }
        return soDasContas(t, inicio + 1, fim - 1, alias, contas);
    }
    if (fim - inicio != 5 || t[inicio].tipo != Tipo::Nome || t[inicio].texto != alias ||
        !ehSimbolo(t, inicio + 1, ".") || !ehNome(t, inicio + 2, "BALCO") ||
        !ehNome(t, inicio + 3, "LIKE") || t[inicio + 4].tipo != Tipo::Texto)
        return false;
    const QString &padrao = t[inicio + 4].texto;
    qsizetype curinga = 0;
    while (curinga < padrao.size() && padrao[curinga] != QLatin1Char('%') &&
           padrao[curinga] != QLatin1Char('_'))
        ++curinga;
    const QString fixo = padrao.left(curinga);
    return std::any_of(contas.begin(), contas.end(),
                       [&](const QString &c) { return !c.isEmpty() && fixo.startsWith(c); });
}

AnaliseConsulta recusa(const QString &motivo) {
    AnaliseConsulta a;
    a.motivo = motivo;
    return a;
}

} // namespace

AnaliseConsulta analisaConsulta(const QString &sql, const QVariantList &parametros,
                                const QStringList &tabelasCopiaveis,
                                const QStringList &colunasNaoLidas,
                                const QStringList &contasLidas) {
    const std::optional<QList<Token>> lidos = tokens(sql);
    if (!lidos)
        return recusa(QStringLiteral("texto fora do que se lê"));
    const QList<Token> &t = *lidos;
    const qsizetype n = t.size();
    const auto nome = [&](qsizetype i, const char *s) { return ehNome(t, i, s); };
    const auto simbolo = [&](qsizetype i, const char *s) { return ehSimbolo(t, i, s); };

    AnaliseConsulta a;
    QString alias;
    int selects = 0, lancamentos = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (t[i].tipo != Tipo::Nome)
            continue;
        const QString &w = t[i].texto;
        if (w == QStringLiteral("SELECT"))
            ++selects;
        else if (w == QStringLiteral("UNION") || w == QStringLiteral("DISTINCT") ||
                 w == QStringLiteral("COUNT") || w == QStringLiteral("AVG") ||
                 w == QStringLiteral("MIN") || w == QStringLiteral("MAX") ||
                 w == QStringLiteral("LIST") || w == QStringLiteral("RIGHT") ||
                 w == QStringLiteral("FULL") || w == QStringLiteral("CROSS") ||
                 w == QStringLiteral("NATURAL") || w == QStringLiteral("EXISTS") ||
                 w == QStringLiteral("ROWS") || w == QStringLiteral("FIRST") ||
                 w == QStringLiteral("OVER") || w == QStringLiteral("PARTITION"))
            return recusa(QStringLiteral("palavra não acompanhada: ") + w);
        else if (w == QStringLiteral("CONDIA_TCE"))
            ++lancamentos;
        else if (w == QStringLiteral("FROM") || w == QStringLiteral("JOIN")) {
            // SUBSTRING(x FROM 1 FOR 2) and the like: a FROM inside an expression.
            if (w == QStringLiteral("FROM") && i + 1 < n &&
                (t[i + 1].tipo == Tipo::Numero || simbolo(i + 2, ".")))
                continue;
            if (i + 1 >= n || t[i + 1].tipo != Tipo::Nome)
                return recusa(QStringLiteral("origem que não é uma tabela"));
            const QString &tabela = t[i + 1].texto;
            if (tabela == QStringLiteral("CONDIA_TCE")) {
                if (w != QStringLiteral("FROM"))
                    return recusa(QStringLiteral("lançamentos numa junção"));
                qsizetype j = i + 2;
                if (nome(j, "AS"))
                    ++j;
                if (j < n && t[j].tipo == Tipo::Nome && !palavrasApos().contains(t[j].texto))
                    alias = t[j].texto;
                else
                    alias = tabela;
            } else if (tabelasCopiaveis.contains(tabela)) {
                a.tabelas.insert(tabela);
            } else {
                return recusa(QStringLiteral("tabela não copiada: ") + tabela);
            }
        }
    }
    if (selects != 1 || lancamentos != 1 || alias.isEmpty())
        return recusa(QStringLiteral("não é uma consulta única dos lançamentos"));

    // A quoted name escapes every rule below ("DATAE" is DATAE): only a result's own name,
    // after AS, may be quoted.
    for (qsizetype i = 0; i < n; ++i)
        if (t[i].tipo == Tipo::NomeCitado && !nome(i - 1, "AS"))
            return recusa(QStringLiteral("nome entre aspas: ") + t[i].texto);

    // The tables of the query's own FROM, up to its WHERE or what follows it: joins only, never
    // a list (a table after a comma is joined to every posting, unseen by the rules above).
    bool agrupada = false, soma = false;
    {
        int nivel = 0;
        bool naOrigem = false;
        for (qsizetype i = 0; i < n; ++i) {
            if (simbolo(i, "("))
                ++nivel;
            else if (simbolo(i, ")"))
                --nivel;
            else if (nivel == 0 && nome(i, "FROM"))
                naOrigem = true;
            else if (nivel == 0 && (nome(i, "WHERE") || nome(i, "GROUP") || nome(i, "ORDER") ||
                                    nome(i, "HAVING") || nome(i, "PLAN")))
                naOrigem = false;
            if (naOrigem && nivel == 0 && simbolo(i, ","))
                return recusa(QStringLiteral("tabelas separadas por vírgula"));
            agrupada = agrupada || (nivel == 0 && nome(i, "GROUP"));
            soma = soma || nome(i, "SUM");
        }
    }
    // Without groups or sums each posting is a row of the answer, each summed line one.
    if (!agrupada && !soma)
        return recusa(QStringLiteral("consulta que não agrega os lançamentos"));

    // alias . COLUMN at i (the column's token), the alias two tokens before.
    const auto qualificada = [&](qsizetype i) {
        return i >= 2 && simbolo(i - 1, ".") && t[i - 2].tipo == Tipo::Nome &&
               t[i - 2].texto == alias;
    };
    // The columns the summed lines have: the key columns, the date class and the two sums.
    QStringList conhecidas = PlanoDeLeitura::colunasChave();
    conhecidas << QStringLiteral("DATAE") << QStringLiteral("DEBIT") << QStringLiteral("CREDI");
    for (qsizetype i = 0; i < n; ++i) {
        if (t[i].tipo != Tipo::Nome)
            continue;
        const QString &w = t[i].texto;
        if (qualificada(i) && !conhecidas.contains(w))
            return recusa(QStringLiteral("coluna que as somas não têm: ") + w);
        // A column of the postings the reading left out, named as the postings' own or with
        // no table at all (a name given with AS is the query's own).
        if (colunasNaoLidas.contains(w) && !nome(i - 1, "AS") &&
            (!simbolo(i - 1, ".") || qualificada(i))) {
            AnaliseConsulta r = recusa(QStringLiteral("coluna não lida: ") + w);
            r.colunaNaoLida = true;
            return r;
        }
        if (w == QStringLiteral("SUM")) {
            if (!(simbolo(i + 1, "(") && i + 5 < n && t[i + 2].tipo == Tipo::Nome &&
                  t[i + 2].texto == alias && simbolo(i + 3, ".") &&
                  (nome(i + 4, "DEBIT") || nome(i + 4, "CREDI")) && simbolo(i + 5, ")")))
                return recusa(QStringLiteral("soma que não é de DEBIT ou CREDI"));
        } else if (w == QStringLiteral("DEBIT") || w == QStringLiteral("CREDI")) {
            if (!(qualificada(i) && simbolo(i - 3, "(") && nome(i - 4, "SUM")))
                return recusa(QStringLiteral("valor fora de uma soma"));
        } else if (w == QStringLiteral("DATAE")) {
            if (!qualificada(i) || i < 3 || !inicioDeCondicao(t[i - 3]) || i + 2 >= n ||
                !comparacao(t[i + 1]))
                return recusa(QStringLiteral("DATAE fora de uma comparação"));
            const Token &operando = t[i + 2];
            std::optional<QDate> data;
            if (operando.tipo == Tipo::Texto)
                data = dataDoLiteral(operando.texto);
            else if (operando.tipo == Tipo::Parametro && operando.parametro < parametros.size())
                data = dataDoParametro(parametros[operando.parametro]);
            if (!data)
                return recusa(QStringLiteral("DATAE comparada com o que não é uma data"));
            if (i + 3 < n && !fimDeCondicao(t[i + 3]))
                return recusa(QStringLiteral("comparação de DATAE dentro de uma expressão"));
            a.datas.append(*data);
        } else if (w == QStringLiteral("MES")) {
            if (!qualificada(i) || i < 3 || !inicioDeCondicao(t[i - 3]) || i + 2 >= n ||
                !comparacao(t[i + 1]) || t[i + 2].tipo != Tipo::Texto ||
                (i + 3 < n && !fimDeCondicao(t[i + 3])))
                return recusa(QStringLiteral("MES fora de uma comparação com um texto"));
            a.meses.append(t[i + 2].texto);
        }
    }
    if (!contasLidas.isEmpty()) {
        // The query's own WHERE, up to what follows it at its level.
        qsizetype where = -1, fimWhere = n;
        int nivel = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (simbolo(i, "("))
                ++nivel;
            else if (simbolo(i, ")"))
                --nivel;
            else if (nivel == 0 && where < 0 && nome(i, "WHERE"))
                where = i;
            else if (nivel == 0 && where >= 0 &&
                     (nome(i, "GROUP") || nome(i, "ORDER") || nome(i, "HAVING") ||
                      nome(i, "PLAN"))) {
                fimWhere = i;
                break;
            }
        }
        if (where < 0 || !soDasContas(t, where + 1, fimWhere, alias, contasLidas)) {
            AnaliseConsulta r = recusa(QStringLiteral("contas fora das lidas"));
            r.contaNaoLida = true;
            return r;
        }
    }
    a.suportada = true;
    return a;
}
