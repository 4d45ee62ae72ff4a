/*
 * Looks for host data that makes the statements' joins count postings more than once, or merge
 * codes, and turns each finding into a warning sentence for the user. AvisosDadosDuvidosos runs
 * the RECTAB and DESCON checks only when some dataset reads that table. It runs the blank-and-null
 * check for a column only when some dataset reads that column. Each check first queries the host
 * through dm for the doubtful codes, then asks whether any posting uses them; quadros, shared by
 * all three checks, names the statements touched.
 */
#include "engine/dados_duvidosos.h"

#include "engine/impressao.h"
#include "engine/lancamentos_celula.h"
#include "engine/leitura_lancamentos.h"
#include "host/tdm.h"

#include <QMap>

namespace {

QString texto(const QVariant &v) {
    // A null value gives an empty text, so a missing code still keys the map and prints as
    // nothing.
    return v.isNull() ? QString() : v.toString();
}

// "a", "a e b", "a, b e c".
QString lista(const QStringList &itens) {
    // With no items this gives an empty text and with one item the item itself; value(0) returns
    // an empty string on an empty list.
    if (itens.size() <= 1)
        return itens.value(0);
    return QStringList(itens.mid(0, itens.size() - 1)).join(QStringLiteral(", ")) +
           QStringLiteral(" e ") + itens.last();
}

// "no QUADRO 1" / "nos QUADROS 1 e 2": the statements of the datasets that read the table, and
// whether the print reads them.
QString quadros(const QStringList &datasets, const QStringList &impressos) {
    // Several datasets may belong to one statement, so each name is kept once, in first order.
    QStringList nomes;
    for (const QString &d : datasets) {
        const QString nome = NomeDoQuadro(d);
        if (!nomes.contains(nome))
            nomes.append(nome);
    }
    bool lidos = false;
    for (const QString &d : datasets)
        lidos = lidos || !impressos.contains(d);
    const QString sufixo = lidos ? QStringLiteral(", que este relatório lê") : QString();
    if (nomes.size() == 1)
        return QStringLiteral("no ") + nomes.first() + sufixo;
    // With several statements only the numbers follow the one plural word: QUADRO 1 and QUADRO 2
    // become "nos QUADROS 1 e 2".
    for (QString &n : nomes)
        n.remove(QStringLiteral("QUADRO "));
    return QStringLiteral("nos QUADROS ") + lista(nomes) + sufixo;
}

QString entreAspas(const QString &codigo) {
    return QLatin1Char('\'') + codigo + QLatin1Char('\'');
}

// The revenue codes whose numeric codes repeat, by numeric code, when some posting uses it.
QStringList receitasRepetidas(const QStringList &datasets, const QStringList &impressos) {
    // Every code whose numeric code is held by more than one RECTAB row, ordered so that the codes
    // of one numeric code come together.
    const db::QueryResult r = dm->qrAtualiza(QStringLiteral(
        "SELECT R.CODRENUMERO, R.CODRE FROM RECTAB R WHERE R.CODRENUMERO IN "
        "(SELECT R2.CODRENUMERO FROM RECTAB R2 GROUP BY R2.CODRENUMERO HAVING COUNT(*) > 1) "
        "ORDER BY R.CODRENUMERO, R.CODRE"));
    QMap<QString, QStringList> porNumero;
    for (const auto &linha : r.rows)
        porNumero[texto(linha[0])].append(texto(linha[1]));
    QStringList avisos;
    for (auto it = porNumero.constBegin(); it != porNumero.constEnd(); ++it) {
        // Postings are joined by their code followed by "00".
        const db::QueryResult usados =
            dm->qrAtualiza(QStringLiteral("SELECT COUNT(*), MIN(P.CODRE) FROM CONDIA_TCE P "
                                          "WHERE (P.CODRE||'00') = ?"),
                           {it.key()});
        // Numeric codes that no posting uses are skipped; MIN(P.CODRE) picks one code the postings
        // do use, to name it in the warning.
        if (usados.isEmpty() || usados.rows[0][0].toLongLong() == 0)
            continue;
        QStringList codigos;
        for (const QString &c : it.value())
            codigos.append(entreAspas(c));
        // Each posting counts as many times as there are codes for its numeric code: two RECTAB
        // codes make it count twice.
        avisos.append(QStringLiteral("os códigos de receita ") + lista(codigos) +
                      QStringLiteral(" da tabela RECTAB dão o mesmo código numérico ") +
                      entreAspas(it.key()) + QStringLiteral(": cada lançamento da receita ") +
                      entreAspas(texto(usados.rows[0][1])) + QStringLiteral(" conta ") +
                      QString::number(it.value().size()) + QStringLiteral(" vezes ") +
                      quadros(datasets, impressos) +
                      QStringLiteral(". Corrija a tabela de receitas no sistema."));
    }
    return avisos;
}

// The bank accounts listed more than once, when some posting uses them.
QStringList contasRepetidas(const QStringList &datasets, const QStringList &impressos) {
    // Accounts held by more than one DESCON row, each with its row count; NULL accounts are left
    // out.
    const db::QueryResult r = dm->qrAtualiza(
        QStringLiteral("SELECT C.CONTA, COUNT(*) FROM DESCON C WHERE C.CONTA IS NOT NULL "
                       "GROUP BY C.CONTA HAVING COUNT(*) > 1 ORDER BY C.CONTA"));
    QStringList avisos;
    for (const auto &linha : r.rows) {
        const QString conta = texto(linha[0]);
        const db::QueryResult usados = dm->qrAtualiza(
            QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P WHERE P.CONTA = ?"), {conta});
        if (usados.isEmpty() || usados.rows[0][0].toLongLong() == 0)
            continue;
        // The DESCON row count gives both how often the account appears and how many times each of
        // its postings counts.
        avisos.append(QStringLiteral("a conta bancária ") + entreAspas(conta) +
                      QStringLiteral(" aparece ") + QString::number(linha[1].toLongLong()) +
                      QStringLiteral(" vezes na tabela DESCON: cada lançamento dela conta ") +
                      QString::number(linha[1].toLongLong()) + QStringLiteral(" vezes ") +
                      quadros(datasets, impressos) +
                      QStringLiteral(". Corrija o cadastro de contas no sistema."));
    }
    return avisos;
}

// Whether `coluna` of CONDIA_TCE holds a blank text in some postings and NULL in others: from
// the print's reading when it read that column, else from the host.
bool temBrancoENulo(const QString &coluna, Impressao *impressao) {
    // The reading answers only for the columns it read; any other column, or no print or no
    // reading, is asked of the host.
    if (impressao && impressao->leitura() && impressao->leitura()->plano().colunas.contains(coluna))
        return impressao->leitura()->colunasComBrancoENulo().contains(coluna);
    // `coluna` is one of this file's own names, never a user's text.
    const db::QueryResult r = dm->qrAtualiza(
        QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM CONDIA_TCE P "
                       "WHERE P.%1 IS NULL) AND EXISTS (SELECT 1 FROM CONDIA_TCE P WHERE "
                       "P.%1 = '')")
            .arg(coluna));
    return !r.isEmpty();
}

// The codes of the postings that the statements group by, left blank in some postings and NULL
// in others.
QStringList brancosENulos(const OrigensDasCelulas &origens, const QStringList &impressos,
                          Impressao *impressao) {
    struct Coluna {
        const char *nome;
        const char *descricao;
    };
    // Each entry pairs a column of CONDIA_TCE with the words that name it in the warning.
    static constexpr Coluna kColunas[] = {{"FONGRUPO", "o grupo da fonte"},
                                          {"VINGRUPO", "o grupo do vínculo"},
                                          {"VINCODIGO", "o código do vínculo"}};
    QStringList avisos;
    for (const Coluna &c : kColunas) {
        const QString coluna = QString::fromLatin1(c.nome);
        const QStringList datasets = origens.datasetsQueLeem(coluna);
        // A column that no dataset reads is not checked at all, which also spares the host query.
        if (datasets.isEmpty() || !temBrancoENulo(coluna, impressao))
            continue;
        avisos.append(QString::fromUtf8(c.descricao) + QStringLiteral(" (coluna ") + coluna +
                      QStringLiteral(" de CONDIA_TCE) está em branco em alguns lançamentos e "
                                     "sem valor (NULL) em outros: os dois contam como um só "
                                     "código em branco ") +
                      quadros(datasets, impressos) +
                      QStringLiteral(". Confira esses lançamentos no sistema."));
    }
    return avisos;
}

} // namespace

QStringList AvisosDadosDuvidosos(const OrigensDasCelulas &origens, const QStringList &impressos,
                                 Impressao *impressao) {
    QStringList avisos;
    // The warnings are joined in a fixed order: RECTAB codes, then DESCON accounts, then blank
    // codes.
    if (const QStringList d = origens.datasetsQueLeem(QStringLiteral(" RECTAB ")); !d.isEmpty())
        avisos.append(receitasRepetidas(d, impressos));
    if (const QStringList d = origens.datasetsQueLeem(QStringLiteral(" DESCON ")); !d.isEmpty())
        avisos.append(contasRepetidas(d, impressos));
    avisos.append(brancosENulos(origens, impressos, impressao));
    return avisos;
}
