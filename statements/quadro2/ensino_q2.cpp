/*
 * Builds statement 2, the education-linked revenues, from four sections split across two parts.
 * For each section and value column, filtro joins an account condition with the section's fund,
 * application and revenue-code tests for the coding in force and with the end-date bound. The
 * result is one WHERE clause plus the columns and prefixes its sums group by. GeraQuadro passes
 * each section's four filters to the row builder through IncluiLinhas, then indexes and reopens
 * the dataset. consultas lists the same sixteen filters as grouped queries for the period passed
 * in.
 */
#include "statements/quadro2/ensino_q2.h"

#include "engine/funcoes.h"
#include "statements/quadro2/linhas_q2.h"

#include <QStringList>

#include <utility>

// Shared period read by GeraQuadro and IncluiLinhas, whereas consultas uses the period passed to
// it.
VariaveisPeriodo TEnsinoQ2::periodo;

namespace {

using Coluna = TEnsinoQ2::Coluna;

// "P.CODRE LIKE 'a' OR P.CODRE LIKE 'b'..."
QString algum(const QString &coluna, const QStringList &padroes) {
    QStringList partes;
    for (const QString &p : padroes)
        partes.append(coluna + QStringLiteral(" LIKE '") + p + QLatin1Char('\''));
    return partes.join(QStringLiteral(" OR "));
}

QString receitas(const QStringList &padroes) {
    return algum(QStringLiteral("P.CODRE"), padroes);
}

// Fund-group conditions reused across sections; the second also admits '01'.
const QString kFontes = QStringLiteral("P.FONGRUPO IN ('02','05')");
const QString kFontesComTesouro = QStringLiteral("P.FONGRUPO IN ('01','02','05')");
// Keeps only postings whose application code does not start with 000.
const QString kAplicacaoInformada = QStringLiteral("P.VINCODIGO NOT LIKE '000%'");

// The account prefix every account of a value column starts with.
QString prefixo(Coluna coluna) {
    // Matches the accounts contas selects in each coding. For example, Realizado uses 6212, and in
    // the 2018 coding its condition is the single account 621200000.
    switch (coluna) {
    case Coluna::Previsao:
    case Coluna::Atualizado:
        return QStringLiteral("521");
    case Coluna::Realizado:
        return QStringLiteral("6212");
    case Coluna::Deducao:
        return QStringLiteral("6213");
    }
    return {};
}

// Several conditions here hold an OR. filtro wraps every condition in its own parentheses, which
// keeps these ORs apart from the ANDs. secao changes the result only for Atualizado in the 2018
// coding.
QString contas(Coluna coluna, int secao, bool cod2018) {
    switch (coluna) {
    case Coluna::Previsao:
        return cod2018 ? QStringLiteral("P.BALCO LIKE '5211%'")
                       : QStringLiteral("P.BALCO LIKE '52111%'");
    case Coluna::Atualizado:
        return cod2018 && secao == 2 ? QStringLiteral("P.BALCO LIKE '521%' OR P.BALCO LIKE '5212%'")
                                     : QStringLiteral("P.BALCO LIKE '521%'");
    case Coluna::Realizado:
        return cod2018 ? QStringLiteral("P.BALCO LIKE '621200000'")
                       : QStringLiteral("P.BALCO LIKE '6212%'");
    case Coluna::Deducao:
        return cod2018 ? QStringLiteral("P.BALCO LIKE '621320000' OR P.BALCO LIKE '621390000'")
                       : QStringLiteral("P.BALCO LIKE '62132%' OR P.BALCO LIKE '62139%'");
    }
    return {};
}

// Section conditions in the 2018 coding, one string per AND term. The two forecast columns take
// other revenue or application tests than the collected and deducted columns. A section outside 1
// to 4 gives an empty list, leaving only the account and date conditions.
QStringList secao2018(Coluna coluna, int secao) {
    const bool previsao = coluna == Coluna::Previsao || coluna == Coluna::Atualizado;
    switch (secao) {
    case 1:
        if (previsao)
            return {receitas({QStringLiteral("171805%"), QStringLiteral("17181021"),
                              QStringLiteral("17281021"), QStringLiteral("17381021"),
                              QStringLiteral("21180111"), QStringLiteral("21280111"),
                              QStringLiteral("24181021"), QStringLiteral("24280511%"),
                              QStringLiteral("24281021"), QStringLiteral("24381021")}),
                    kFontes};
        return {algum(QStringLiteral("P.VINGRUPO"),
                      {QStringLiteral("200%"), QStringLiteral("210%"), QStringLiteral("212%"),
                       QStringLiteral("213%"), QStringLiteral("220%"), QStringLiteral("230%"),
                       QStringLiteral("240%")}),
                kAplicacaoInformada, QStringLiteral("P.CODRE NOT LIKE '1321%'"), kFontes};
    case 2:
        return {kFontesComTesouro, QStringLiteral("P.CODRE LIKE '1321%'"),
                QStringLiteral("P.VINGRUPO NOT LIKE '26%' AND P.VINGRUPO NOT LIKE '27%' AND "
                               "P.VINGRUPO LIKE '2%'")};
    case 3:
        if (previsao)
            return {kFontes, QStringLiteral("P.VINGRUPO LIKE '26%' AND P.VINGRUPO NOT LIKE '263%'"),
                    receitas({QStringLiteral("17580111"), QStringLiteral("17580121")})};
        // In section 3 only Realizado matches the two codes as prefixes; Deducao matches them
        // exactly.
        return {coluna == Coluna::Realizado
                    ? receitas({QStringLiteral("17580111%"), QStringLiteral("17580121%")})
                    : receitas({QStringLiteral("17580111"), QStringLiteral("17580121")}),
                kFontes,
                QStringLiteral("(P.VINGRUPO LIKE '26%' OR P.VINGRUPO LIKE '27%') AND "
                               "P.VINGRUPO NOT LIKE '263'")};
    case 4:
        if (previsao)
            return {kFontes, QStringLiteral("P.VINGRUPO LIKE '263%'"),
                    receitas({QStringLiteral("13210011"), QStringLiteral("13210021"),
                              QStringLiteral("13210031")})};
        return {QStringLiteral("P.CODRE LIKE '1321%'"), kFontes,
                QStringLiteral("P.VINGRUPO LIKE '263%'")};
    }
    return {};
}

// The same role for the earlier coding. In section 1 each of the four columns gets its own mix of
// application, revenue and fund tests.
QStringList secaoAnterior(Coluna coluna, int secao) {
    const bool previsao = coluna == Coluna::Previsao || coluna == Coluna::Atualizado;
    switch (secao) {
    case 1: {
        const QString codigos = receitas({QStringLiteral("172135%"), QStringLiteral("17610200%"),
                                          QStringLiteral("17620200%"), QStringLiteral("21140100%"),
                                          QStringLiteral("21230100%"), QStringLiteral("24210200%"),
                                          QStringLiteral("24220200%"), QStringLiteral("24710200%"),
                                          QStringLiteral("24720200%")});
        const QString aplicacoes =
            algum(QStringLiteral("P.VINGRUPO"),
                  {QStringLiteral("200%"), QStringLiteral("210%"), QStringLiteral("220%"),
                   QStringLiteral("230%"), QStringLiteral("240%")});
        switch (coluna) {
        case Coluna::Previsao:
            return {QStringLiteral("P.VINGRUPO LIKE '2%' AND P.VINGRUPO NOT LIKE '26%'"), codigos,
                    kFontes};
        case Coluna::Atualizado:
            return {codigos, kFontes};
        case Coluna::Realizado:
            return {aplicacoes, kAplicacaoInformada,
                    QStringLiteral("P.CODRE NOT LIKE '1321%' AND P.CODRE NOT LIKE '1325%'"),
                    kFontes};
        case Coluna::Deducao:
            return {aplicacoes, kAplicacaoInformada, kFontes};
        }
        return {};
    }
    case 2: {
        const QString aplicacoes =
            QStringLiteral("P.VINGRUPO NOT LIKE '26%' AND P.VINGRUPO LIKE '2%'");
        if (previsao)
            return {kFontesComTesouro, QStringLiteral("P.CODRE LIKE '13250105'")};
        if (coluna == Coluna::Realizado)
            return {kFontesComTesouro,
                    receitas({QStringLiteral("13250105%"), QStringLiteral("13250201%"),
                              QStringLiteral("1325%")}),
                    aplicacoes};
        return {kFontesComTesouro,
                receitas({QStringLiteral("13250105%"), QStringLiteral("13250201%")}), aplicacoes};
    }
    case 3: {
        const QString codigos = receitas({QStringLiteral("172401%"), QStringLiteral("172402%")});
        if (previsao)
            return {kFontes, codigos};
        return {codigos, kFontes,
                QStringLiteral("P.VINGRUPO LIKE '26%' AND P.VINGRUPO NOT LIKE '263%'")};
    }
    case 4:
        if (previsao)
            return {kFontes, QStringLiteral("P.CODRE LIKE '13250102%'")};
        return {QStringLiteral("P.CODRE LIKE '13250102%'"), kFontes,
                QStringLiteral("P.VINGRUPO LIKE '263%'")};
    }
    return {};
}

// Sections in print order: seq (1 to 4) selects the filters and quadro the part; titles are UTF-8.
struct Secao {
    int quadro;
    int seq;
    const char *titulo;
};

const Secao kSecoes[] = {
    {1, 1, "TRANSFERÊNCIAS"},
    {1, 2, "APLICAÇÕES FINANCEIRAS"},
    {2, 3, "TRANSFERÊNCIAS"},
    {2, 4, "APLICAÇÕES FINANCEIRAS"},
};

// Each value column and the pass of the row builder that reads it, in the order they run.
const std::pair<Coluna, PassoReceita> kPassos[] = {{Coluna::Previsao, PassoReceita::Previsao},
                                                   {Coluna::Atualizado, PassoReceita::Atualizado},
                                                   {Coluna::Realizado, PassoReceita::Realizado},
                                                   {Coluna::Deducao, PassoReceita::Deducao}};

} // namespace

// Worked example: Previsao for section 4 in the 2018 coding gives "WHERE (P.BALCO LIKE '5211%')
// AND (P.FONGRUPO IN ('02','05')) AND (P.VINGRUPO LIKE '263%') AND (P.CODRE LIKE '13210011' OR
// ...) AND (P.DATAE <= end)". Its sums group by BALCO, CODRE, FONGRUPO, VINGRUPO and VINCODIGO
// under prefix 521. Unlike statement 1, the filter is never empty.
FiltroConsulta TEnsinoQ2::filtro(Coluna coluna, int secao, bool codificacao2018,
                                 const VariaveisPeriodo &p) {
    QStringList condicoes{contas(coluna, secao, codificacao2018)};
    condicoes += codificacao2018 ? secao2018(coluna, secao) : secaoAnterior(coluna, secao);
    condicoes.append(QStringLiteral("P.DATAE <= ") + p.literalFinal());
    SomasDaConsulta somas{.colunas = {QStringLiteral("BALCO"), QStringLiteral("CODRE"),
                                      QStringLiteral("FONGRUPO"), QStringLiteral("VINGRUPO"),
                                      QStringLiteral("VINCODIGO")},
                          .contas = {prefixo(coluna)},
                          .datas = {p.dataFinal}};
    // The earlier coding also bounds the collected amounts by the posting's month, written
    // with two digits as the host stores it.
    if (!codificacao2018 && (coluna == Coluna::Realizado || coluna == Coluna::Deducao)) {
        // The text comparison orders months only because both sides have two digits: '09' <= '10'
        // holds, whereas '9' <= '10' would not. MES also joins the sum columns, with this month as
        // its bound.
        const QString mes = p.dataFinal.toString(QStringLiteral("MM"));
        condicoes.append(QStringLiteral("P.MES <= '") + mes + QLatin1Char('\''));
        somas.colunas.append(QStringLiteral("MES"));
        somas.meses.append(mes);
    }
    return {QStringLiteral("WHERE (") + condicoes.join(QStringLiteral(") AND (")) +
                QLatin1Char(')'),
            somas};
}

// Forwards to IncluiLinhasQuadro2 with the unit divisor of the shared period.
void TEnsinoQ2::IncluiLinhas(Impressao &impressao, int QUADRO, int SEQ, const QString &titulo,
                             const FiltroConsulta &filtroPrevisao,
                             const FiltroConsulta &filtroAtualizado,
                             const FiltroConsulta &filtroRealizado,
                             const FiltroConsulta &filtroDeducao, ds::ClientDataSet &cds) {
    IncluiLinhasQuadro2(impressao, QUADRO, SEQ, titulo, filtroPrevisao, filtroAtualizado,
                        filtroRealizado, filtroDeducao, cds, periodo.DivisorUnidade);
}

// Four sections times four columns give sixteen queries, none skipped, in the same section and
// column order GeraQuadro uses.
QList<ConsultaAgrupada> TEnsinoQ2::consultas(const VariaveisPeriodo &p) {
    const bool cod2018 = UsaCodificacao2018();
    QList<ConsultaAgrupada> out;
    for (const Secao &s : kSecoes)
        for (const auto &[coluna, passo] : kPassos)
            out.append(ConsultaQuadro2(passo, filtro(coluna, s.seq, cod2018, p)));
    return out;
}

void TEnsinoQ2::GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS, const QString &base) {
    Q_UNUSED(base); // the forecast basis selects no filter
    // The layout is created before any section adds rows.
    CriaLayoutQuadro2(CDS);
    const bool cod2018 = UsaCodificacao2018();
    // Sections 1 and 2 fill part 1, and sections 3 and 4 fill part 2.
    for (const Secao &s : kSecoes) {
        IncluiLinhas(impressao, s.quadro, s.seq, QString::fromUtf8(s.titulo),
                     filtro(Coluna::Previsao, s.seq, cod2018, periodo),
                     filtro(Coluna::Atualizado, s.seq, cod2018, periodo),
                     filtro(Coluna::Realizado, s.seq, cod2018, periodo),
                     filtro(Coluna::Deducao, s.seq, cod2018, periodo), CDS);
    }
    // Orders rows by part and section, then by fund, application group, application code and
    // revenue code, so FONGRUPO, VINGRUPO and VINCODIGO follow the report's group breaks.
    CDS.setIndexFieldNames(QStringLiteral("QUADRO;SEQ;FONGRUPO;VINGRUPO;VINCODIGO;CODRE"));
    // Closed and reopened whatever its state, then moved to its first row.
    CDS.close();
    CDS.open();
    CDS.first();
}
