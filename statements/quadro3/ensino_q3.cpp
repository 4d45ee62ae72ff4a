/*
 * Builds statement 3, education spending, into a dataset: two parts, the typical and atypical
 * subfunctions of function 12, each filled from five value columns. filtro assembles each column's
 * WHERE from the account condition, the function and subfunction test and the end date; the
 * spending columns also get the application-group test and the exclusion clause. GeraQuadro hands
 * these filters to IncluiLinhas and then indexes the rows for the report. consultasSemModalidade
 * and DespesaSemModalidade count and sum the committed postings that clause neither keeps nor
 * drops.
 */
#include "statements/quadro3/ensino_q3.h"

#include "engine/expressoes_despesa.h"
#include "engine/impressao.h"
#include "host/tdm.h"
#include "platform/db/numeric.h"

VariaveisPeriodo TEnsinoQ3::periodo;

namespace {

const QString &kFuncao = kExpressaoFuncao;
const QString &kSubfuncao = kExpressaoSubfuncao;

// Part 1 takes subfunctions 361 to 368; any other part takes 122, 128 or 306.
QString subfuncoes(int quadro) {
    if (quadro == 1)
        return QLatin1Char('(') + kSubfuncao + QStringLiteral(" >= 361) AND (") + kSubfuncao +
               QStringLiteral(" <= 368)");
    return QLatin1Char('(') + kSubfuncao + QStringLiteral(" = 122) OR (") + kSubfuncao +
           QStringLiteral(" = 128) OR (") + kSubfuncao + QStringLiteral(" = 306)");
}

// The account prefixes every account of a value column starts with.
QStringList prefixos(ColunaDespesa coluna) {
    // The budget columns read accounts under 5221, the spending columns under 62213 or 8532; these
    // become the filter's account list beside its WHERE text.
    if (coluna == ColunaDespesa::Inicial || coluna == ColunaDespesa::Atualizado)
        return {QStringLiteral("5221")};
    return {QStringLiteral("62213"), QStringLiteral("8532")};
}

// A LIKE with no wildcard matches only that exact account, so the initial column reads account
// 522110100 alone, while the updated column reads all of 5221 except 52213.
QString contas(ColunaDespesa coluna) {
    switch (coluna) {
    case ColunaDespesa::Inicial:
        return QStringLiteral("P.BALCO LIKE '522110100'");
    case ColunaDespesa::Atualizado:
        return QStringLiteral("(P.BALCO LIKE '5221%') AND (P.BALCO NOT LIKE '52213%')");
    case ColunaDespesa::Empenhado:
        return QStringLiteral("(P.BALCO LIKE '62213%') OR (P.BALCO LIKE '853210000') OR "
                              "(P.BALCO LIKE '853220000') OR (P.BALCO LIKE '853230000') OR "
                              "(P.BALCO LIKE '853240000')");
    case ColunaDespesa::Liquidado:
        return QStringLiteral("(P.BALCO LIKE '622130300') OR (P.BALCO LIKE '622130400') OR "
                              "(P.BALCO LIKE '853230000') OR (P.BALCO LIKE '853240000')");
    case ColunaDespesa::Pago:
        return QStringLiteral("(P.BALCO LIKE '622130400') OR (P.BALCO LIKE '853240000')");
    }
    return {};
}

struct Parte {
    int quadro;
    int seq;
    const char *titulo;
};

// The section numbers 1 and 3 are what the dataset's SEQ column receives for each part.
const Parte kPartes[] = {
    {1, 1, "FUNÇÃO: 12 - EDUCAÇÃO / SUBFUNÇÕES TÍPICAS DE EDUCAÇÃO"},
    {2, 3, "FUNÇÃO: 12 - EDUCAÇÃO / SUBFUNÇÕES ATÍPICAS DE EDUCAÇÃO"},
};

constexpr ColunaDespesa kColunasDespesa[] = {ColunaDespesa::Inicial, ColunaDespesa::Atualizado,
                                             ColunaDespesa::Empenhado, ColunaDespesa::Liquidado,
                                             ColunaDespesa::Pago};

} // namespace

QString TEnsinoQ3::clausulaExclusao(const QString &origem) {
    // Only origin "3" excludes modalities 71, 73 and 74 and categories starting 3.3.90.47.12; any
    // other origin gets an empty clause and keeps them.
    if (origem != QStringLiteral("3"))
        return {};
    return QStringLiteral(
        "  AND ((D.MODALIDADE <> 71) AND (D.MODALIDADE <> 73) AND (D.MODALIDADE <> 74))  AND "
        "(COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) not like '3.3.90.47.12%')");
}

FiltroConsulta TEnsinoQ3::filtro(ColunaDespesa coluna, int quadro, const QString &exclusao,
                                 const VariaveisPeriodo &p) {
    // The three spending columns also need an application group starting with 2 and take the
    // exclusion clause; the two budget columns take neither.
    const bool despesa = coluna != ColunaDespesa::Inicial && coluna != ColunaDespesa::Atualizado;
    QString texto = QStringLiteral("WHERE (") + contas(coluna) + QLatin1Char(')');
    if (despesa)
        texto += QStringLiteral(" AND (P.VINGRUPO LIKE '2%')");
    // For the initial column of part 1 this gives WHERE (P.BALCO LIKE '522110100') AND (function =
    // 12) AND ((subfunction >= 361) AND (subfunction <= 368)) AND (P.DATAE <= end date).
    texto += QStringLiteral(" AND (") + kFuncao + QStringLiteral(" = 12) AND (") +
             subfuncoes(quadro) + QStringLiteral(") AND (P.DATAE <= ") + p.literalFinal() +
             QLatin1Char(')');
    if (despesa)
        texto += exclusao;
    return {texto,
            {.colunas = {QStringLiteral("BALCO"), QStringLiteral("VINGRUPO"),
                         QStringLiteral("CDFUNCAO"), QStringLiteral("CDSUBFUNCAO"),
                         QStringLiteral("CDCATEC")},
             .contas = prefixos(coluna),
             .datas = {p.dataFinal}}};
}

void TEnsinoQ3::IncluiLinhas(Impressao &impressao, int QUADRO, int SEQ, const QString &titulo,
                             const FiltroConsulta &filtroInicial,
                             const FiltroConsulta &filtroAtualizado,
                             const FiltroConsulta &filtroEmpenhado,
                             const FiltroConsulta &filtroLiquidado,
                             const FiltroConsulta &filtroPago, ds::ClientDataSet &CDS) {
    IncluiLinhasDespesas(impressao, QUADRO, SEQ, titulo, filtroInicial, filtroAtualizado,
                         filtroEmpenhado, filtroLiquidado, filtroPago, CDS, periodo.DivisorUnidade);
}

// Two parts by five columns give ten queries, in the order GeraQuadro asks them.
QList<ConsultaAgrupada> TEnsinoQ3::consultas(const VariaveisPeriodo &p, const QString &origem) {
    const QString exclusao = clausulaExclusao(origem);
    QList<ConsultaAgrupada> out;
    for (const Parte &parte : kPartes)
        for (const ColunaDespesa coluna : kColunasDespesa)
            out.append(ConsultaDespesa(coluna, filtro(coluna, parte.quadro, exclusao, p)));
    return out;
}

void TEnsinoQ3::GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS, const QString &origem) {
    const QString exclusao = clausulaExclusao(origem);
    CDS.close();
    CriaLayoutDespesas(CDS);
    CDS.open();

    for (const Parte &p : kPartes) {
        using C = ColunaDespesa;
        IncluiLinhas(impressao, p.quadro, p.seq, QString::fromUtf8(p.titulo),
                     filtro(C::Inicial, p.quadro, exclusao, periodo),
                     filtro(C::Atualizado, p.quadro, exclusao, periodo),
                     filtro(C::Empenhado, p.quadro, exclusao, periodo),
                     filtro(C::Liquidado, p.quadro, exclusao, periodo),
                     filtro(C::Pago, p.quadro, exclusao, periodo), CDS);
    }

    // The rows are indexed in the order the report groups them, with CATEC last.
    CDS.setIndexFieldNames(
        QStringLiteral("QUADRO;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC"));
    CDS.close();
    CDS.open();
}

QList<ConsultaAgrupada> TEnsinoQ3::consultasSemModalidade(const VariaveisPeriodo &p) {
    // The exclusion clause neither true nor false: a comparison with a NULL decided it.
    const QString indeterminada = QStringLiteral(
        "  AND (((D.MODALIDADE <> 71) AND (D.MODALIDADE <> 73) AND (D.MODALIDADE <> 74)) AND "
        "(COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) not like '3.3.90.47.12%')) "
        "IS UNKNOWN");
    QList<ConsultaAgrupada> out;
    for (const Parte &parte : kPartes) {
        // The committed column's query without its groups: how many postings, and their sum.
        ConsultaAgrupada c =
            ConsultaDespesa(ColunaDespesa::Empenhado,
                            filtro(ColunaDespesa::Empenhado, parte.quadro, indeterminada, p));
        // With no selection or grouping, each part yields one aggregate row; DespesaSemModalidade
        // reads the posting count from its first column and the sum from its second.
        c.selecao.clear();
        c.agrupamento.clear();
        c.contaLancamentos = true;
        out.append(c);
    }
    return out;
}

TEnsinoQ3::DespesaDeixada TEnsinoQ3::DespesaSemModalidade(Impressao *impressao) {
    DespesaDeixada d;
    for (const ConsultaAgrupada &c : consultasSemModalidade(periodo)) {
        // Without a print the queries go straight to the database module, so the warning can be
        // computed outside a print run.
        const db::QueryResult r =
            impressao ? impressao->executa(c) : dm->qrAtualiza(c.texto(), c.parametros);
        // A part with no result row adds nothing.
        if (r.isEmpty())
            continue;
        d.lancamentos += r.rows[0][0].toLongLong();
        d.valor += db::toDouble(r.rows[0][1]);
    }
    return d;
}
