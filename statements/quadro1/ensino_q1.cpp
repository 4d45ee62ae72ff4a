/*
 * Builds statement 1, tax revenues, as a fixed list of steps: title rows, detail rows filled by
 * one filtered query per value column, and formulas that total rows. contas picks the account
 * condition and sum prefix for a value column and row, and receitas picks the revenue-code
 * condition for the row. filtro joins both with the period's end date into a WHERE clause.
 * consultas walks the detail steps to list grouped queries for the period passed in. GeraQuadro
 * walks every step in order into the dataset, using the shared static periodo, and both branch on
 * UsaCodificacao2018 to pick one of two code sets.
 */
#include "statements/quadro1/ensino_q1.h"

#include "engine/funcoes.h"
#include "engine/inclui_linhas.h"

#include <QStringList>

#include <iterator>
#include <utility>

// Shared period variables that GeraQuadro reads, whereas consultas builds its filters from the
// period passed to it.
VariaveisPeriodo TEnsinoQ1::periodo;

namespace {

// Joins one LIKE test per pattern with OR. For example, {"171801%", "171806%"} gives "P.CODRE LIKE
// '171801%' OR P.CODRE LIKE '171806%'", and an empty list gives an empty string. filtro wraps the
// result in parentheses so the ORs stay apart from the surrounding ANDs.
QString codigos(const QStringList &padroes) {
    QStringList partes;
    for (const QString &p : padroes)
        partes.append(QStringLiteral("P.CODRE LIKE '") + p + QLatin1Char('\''));
    return partes.join(QStringLiteral(" OR "));
}

// Keeps codes matching `padrao` and drops any matching an excluded pattern: one LIKE followed by
// one AND NOT LIKE per exclusion, with no OR inside. It needs its own parentheses only when it is
// ORed with other terms, as row 21 does.
QString exceto(const QString &padrao, const QStringList &excluidos) {
    QString texto = QStringLiteral("P.CODRE LIKE '") + padrao + QLatin1Char('\'');
    for (const QString &e : excluidos)
        texto += QStringLiteral(" AND P.CODRE NOT LIKE '") + e + QLatin1Char('\'');
    return texto;
}

// Rows 63 and 71 are the two detail rows of part 2 in kPassos; they read other accounts and have
// no deduction column.
bool parte2(int seq) {
    return seq == 63 || seq == 71;
}

// Revenue-code condition of a detail row, built as an OR of LIKE tests. In each coding, rows 32
// and 63 share codes, and so do rows 41 and 71, so part 2 filters the same revenues as the part-1
// transfer rows through other accounts. Every detail row in kPassos has a case here; any other row
// gets an empty string.
QString receitas(int seq, bool codificacao2018) {
    if (codificacao2018) {
        switch (seq) {
        case 4:
            return codigos({QStringLiteral("11120111"), QStringLiteral("11120112%"),
                            QStringLiteral("11120118%"), QStringLiteral("11130311%"),
                            QStringLiteral("11130312%"), QStringLiteral("11130318%"),
                            QStringLiteral("11130341"), QStringLiteral("11130342%"),
                            QStringLiteral("11130348%"), QStringLiteral("11180111"),
                            QStringLiteral("11180112"), QStringLiteral("11180118"),
                            QStringLiteral("11180141"), QStringLiteral("11180142"),
                            QStringLiteral("11180148"), QStringLiteral("11180231"),
                            QStringLiteral("11180232"), QStringLiteral("11180238")});
        case 11:
            return codigos({QStringLiteral("11120113"), QStringLiteral("11120119"),
                            QStringLiteral("11130313"), QStringLiteral("11130319"),
                            QStringLiteral("11180113"), QStringLiteral("11180119"),
                            QStringLiteral("11180143"), QStringLiteral("11180149"),
                            QStringLiteral("11180233"), QStringLiteral("11180239")});
        case 21:
            return codigos({QStringLiteral("11120114"), QStringLiteral("11130314"),
                            QStringLiteral("11180114"), QStringLiteral("11180144"),
                            QStringLiteral("11180234")});
        case 32:
        case 63:
            return codigos({QStringLiteral("171801%"), QStringLiteral("171806%")});
        case 41:
        case 71:
            return codigos({QStringLiteral("17280111"), QStringLiteral("17280121"),
                            QStringLiteral("17280131")});
        }
        return {};
    }
    switch (seq) {
    case 4:
        return codigos({QStringLiteral("1112%"), QStringLiteral("1113%")});
    case 11:
        return codigos(
            {QStringLiteral("193111%"), QStringLiteral("193112%"), QStringLiteral("193113%")});
    case 21:
        // Row 21 ORs two exclusion groups, each in its own parentheses so its ANDs stay together,
        // followed by six more prefixes.
        return QLatin1Char('(') +
               exceto(QStringLiteral("1911%"),
                      {QStringLiteral("191135%"), QStringLiteral("191136%"),
                       QStringLiteral("191198%"), QStringLiteral("191199%")}) +
               QStringLiteral(") OR (") +
               exceto(QStringLiteral("1913%"),
                      {QStringLiteral("191335%"), QStringLiteral("191336%"),
                       QStringLiteral("191398%"), QStringLiteral("191399%")}) +
               QStringLiteral(") OR ") +
               codigos({QStringLiteral("19909951%"), QStringLiteral("19909952%"),
                        QStringLiteral("19909953%"), QStringLiteral("19909957%"),
                        QStringLiteral("19909958%"), QStringLiteral("19909959%")});
    case 32:
    case 63:
        return codigos({QStringLiteral("172101%"), QStringLiteral("172136%")});
    case 41:
    case 71:
        return exceto(QStringLiteral("172201%"),
                      {QStringLiteral("17220113%"), QStringLiteral("17220199%")});
    }
    return {};
}

// The condition on the account of one value column, and the prefix every account it keeps
// starts with.
std::pair<QString, QString> contas(TEnsinoQ1::Coluna coluna, int seq, bool codificacao2018) {
    using C = TEnsinoQ1::Coluna;
    // An empty pair means the column has no filter for this row, and filtro turns it into an empty
    // FiltroConsulta. The second member is the account prefix the sums group under: 521 for both
    // forecast columns, and 6212 or 6213 for the collected and deducted ones.
    const bool p2 = parte2(seq);
    const QString previsao = QStringLiteral("521");
    if (codificacao2018) {
        switch (coluna) {
        case C::Previsao:
            return {
                p2 ? QStringLiteral("P.BALCO LIKE '521120101'")
                   : QStringLiteral("(P.BALCO like '5211%') AND (P.BALCO not like '521120101')"),
                previsao};
        case C::Atualizado:
            return {
                p2 ? QStringLiteral("(P.BALCO LIKE '521120101') OR (P.BALCO LIKE '521210301')")
                   : QStringLiteral("(P.BALCO like '521%') AND (P.BALCO not like '521120101') AND "
                                    "(P.BALCO not like '521210301')"),
                previsao};
        case C::Realizado:
            return p2 ? std::pair{QStringLiteral("P.BALCO LIKE '621310100'"),
                                  QStringLiteral("6213")}
                      : std::pair{QStringLiteral("P.BALCO like '621200000'"),
                                  QStringLiteral("6212")};
        // In both codings part 2 has no deduction column, so consultas adds no query for it and
        // IncluiLinhas receives an empty filter.
        case C::Deducao:
            if (p2)
                return {};
            return {QStringLiteral("(P.BALCO like '621320000') OR (P.BALCO like '621390000')"),
                    QStringLiteral("6213")};
        }
        return {};
    }
    switch (coluna) {
    case C::Previsao:
        return {p2 ? QStringLiteral("P.BALCO LIKE '521120101%'")
                   : QStringLiteral("P.BALCO LIKE '52111%'"),
                previsao};
    case C::Atualizado:
        if (p2)
            return {QStringLiteral("P.BALCO LIKE '521120101%'"), previsao};
        // Rows 32 and 41 exclude the broader prefix 5211201%, while the other part-1 rows exclude
        // only 521120101%.
        if (seq == 32 || seq == 41)
            return {QStringLiteral("(P.BALCO LIKE '521%') AND (P.BALCO NOT LIKE '5211201%')"),
                    previsao};
        return {QStringLiteral("(P.BALCO LIKE '521%') AND (P.BALCO NOT LIKE '521120101%')"),
                previsao};
    case C::Realizado:
        return p2 ? std::pair{QStringLiteral("P.BALCO LIKE '6213101%'"), QStringLiteral("6213")}
                  : std::pair{QStringLiteral("P.BALCO LIKE '6212%'"), QStringLiteral("6212")};
    case C::Deducao:
        if (p2)
            return {};
        return {QStringLiteral("(P.BALCO LIKE '62132%') OR (P.BALCO LIKE '62139%')"),
                QStringLiteral("6213")};
    }
    return {};
}

// The statement from top to bottom: title rows, detail groups (one query per value column) and
// the formulas that total them, in the order they run.
struct Passo {
    enum Tipo { Titulo, Detalhe, Formula } tipo;
    int quadro;
    int seq;           // the row; for a formula the row it writes
    const char *texto; // a title, or a formula (UTF-8)
};

// Order matters: each formula comes after the steps that write the rows it names. For example,
// "3+10+20+" for row 2 follows the formulas writing rows 3, 10 and 20. A title and its formula
// share a seq, so the formula writes into the title's own row, and each row in a formula text is
// followed by '+'.
const Passo kPassos[] = {
    {Passo::Titulo, 1, 1, "A) RECEITAS TOTAIS DE IMPOSTOS E TRANSFERÊNCIAS"},
    {Passo::Titulo, 1, 2, "    PROPRIOS"},
    {Passo::Titulo, 1, 3, "       IMPOSTOS"},
    {Passo::Detalhe, 1, 4, nullptr},
    {Passo::Formula, 1, 3, "4+"},
    {Passo::Titulo, 1, 10, "       DÍVIDA ATIVA DE IMPOSTOS"},
    {Passo::Detalhe, 1, 11, nullptr},
    {Passo::Formula, 1, 10, "11+"},
    {Passo::Titulo, 1, 20, "       JUROS E MULTAS DE IMPOSTOS E DE DÍVIDA ATIVA DE IMPOSTOS"},
    {Passo::Detalhe, 1, 21, nullptr},
    {Passo::Formula, 1, 20, "21+"},
    {Passo::Formula, 1, 2, "3+10+20+"},
    {Passo::Titulo, 1, 30, "    TRANSFERÊNCIAS"},
    {Passo::Titulo, 1, 31, "       FEDERAIS"},
    {Passo::Detalhe, 1, 32, nullptr},
    {Passo::Formula, 1, 31, "32+"},
    {Passo::Titulo, 1, 40, "       ESTADUAIS"},
    {Passo::Detalhe, 1, 41, nullptr},
    {Passo::Formula, 1, 40, "41+"},
    {Passo::Formula, 1, 30, "31+40+"},
    {Passo::Titulo, 1, 50, "TOTAL DE RECEITAS"},
    {Passo::Formula, 1, 50, "2+30+"},
    {Passo::Titulo, 2, 60, "B) DEDUÇÕES PARA FORMAÇÃO DO FUNDEB"},
    {Passo::Titulo, 2, 61, "    REDUÇÕES DE TRANSFERÊNCIAS"},
    {Passo::Titulo, 2, 62, "       FEDERAIS"},
    {Passo::Detalhe, 2, 63, nullptr},
    {Passo::Formula, 2, 62, "63+"},
    {Passo::Titulo, 2, 70, "       ESTADUAIS"},
    {Passo::Detalhe, 2, 71, nullptr},
    {Passo::Formula, 2, 70, "71+"},
    {Passo::Formula, 2, 61, "62+70+"},
};

// kColunas and kPassosReceita are parallel: consultas pairs entry i of one with entry i of the
// other, so both must keep the same length and order.
constexpr TEnsinoQ1::Coluna kColunas[] = {TEnsinoQ1::Coluna::Previsao,
                                          TEnsinoQ1::Coluna::Atualizado,
                                          TEnsinoQ1::Coluna::Realizado, TEnsinoQ1::Coluna::Deducao};
constexpr PassoReceita kPassosReceita[] = {PassoReceita::Previsao, PassoReceita::Atualizado,
                                           PassoReceita::Realizado, PassoReceita::Deducao};

} // namespace

// Worked example: Realizado for row 63 in the 2018 coding gives " WHERE (P.BALCO LIKE '621310100')
// AND (P.CODRE LIKE '171801%' OR P.CODRE LIKE '171806%') AND (P.DATAE <= end)". Its sums group by
// BALCO and CODRE under prefix 6213, up to dataFinal.
FiltroConsulta TEnsinoQ1::filtro(Coluna coluna, int seq, bool codificacao2018,
                                 const VariaveisPeriodo &p) {
    const auto [conta, prefixo] = contas(coluna, seq, codificacao2018);
    // Deducao on rows 63 and 71 lands here; no WHERE is built, and callers test isEmpty.
    if (conta.isEmpty())
        return {};
    return {QStringLiteral(" WHERE (") + conta + QStringLiteral(") AND (") +
                receitas(seq, codificacao2018) + QStringLiteral(") AND (P.DATAE <= ") +
                p.literalFinal() + QLatin1Char(')'),
            {.colunas = {QStringLiteral("BALCO"), QStringLiteral("CODRE")},
             .contas = {prefixo},
             .datas = {p.dataFinal}}};
}

// Only detail steps run queries, one per non-empty column filter. The seven detail rows therefore
// give 26 queries in either coding, because rows 63 and 71 have no deduction.
QList<ConsultaAgrupada> TEnsinoQ1::consultas(const VariaveisPeriodo &p) {
    const bool cod2018 = UsaCodificacao2018();
    QList<ConsultaAgrupada> out;
    for (const Passo &passo : kPassos) {
        if (passo.tipo != Passo::Detalhe)
            continue;
        for (size_t i = 0; i < std::size(kColunas); ++i) {
            const FiltroConsulta f = filtro(kColunas[i], passo.seq, cod2018, p);
            if (!f.isEmpty())
                out.append(ConsultaReceitas(kPassosReceita[i], f));
        }
    }
    return out;
}

// CriaLayoutReceitas runs before any row is added. Title rows get no filters, while detail rows
// get all four filters, empty ones included, with the blank prefix as their text. Formula rows are
// computed by CalculaFormula keyed on SEQ. The final index orders rows by part, row and revenue;
// the dataset is then opened if needed and moved to its first row.
void TEnsinoQ1::GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS) {
    CriaLayoutReceitas(CDS);
    const bool cod2018 = UsaCodificacao2018();
    const QString prefixo = QStringLiteral("           "); // eleven blanks before a revenue code
    for (const Passo &passo : kPassos) {
        // Detail steps carry a null texto and use prefixo instead.
        const QString texto = QString::fromUtf8(passo.texto);
        switch (passo.tipo) {
        case Passo::Titulo:
            IncluiLinhas(impressao, passo.quadro, passo.seq, texto, {}, {}, {}, {}, CDS,
                         periodo.DivisorUnidade);
            break;
        case Passo::Detalhe: {
            using C = Coluna;
            const int s = passo.seq;
            IncluiLinhas(impressao, passo.quadro, s, prefixo,
                         filtro(C::Previsao, s, cod2018, periodo),
                         filtro(C::Atualizado, s, cod2018, periodo),
                         filtro(C::Realizado, s, cod2018, periodo),
                         filtro(C::Deducao, s, cod2018, periodo), CDS, periodo.DivisorUnidade);
            break;
        }
        case Passo::Formula:
            CalculaFormula(impressao, QStringLiteral("SEQ"), passo.seq, CDS, texto);
            break;
        }
    }
    CDS.setIndexFieldNames(QStringLiteral("QUADRO;SEQ;RECEITA"));
    if (!CDS.isOpen())
        CDS.open();
    CDS.first();
}
