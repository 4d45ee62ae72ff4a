/*
 * Builds statement 4 from a fixed table of seven sections. filtro turns a section number into a
 * WHERE clause plus a description of the columns, account prefix and end date it reads, once for
 * the opening balance and once for the movement. consultas and GeraQuadro walk the same table in
 * the same order with the same filters, so the queries listed ahead of the print are the ones
 * GeraQuadro asks. GeraQuadro needs the static period set first: it lays out the dataset, writes
 * the cache, merges every section's rows, then sorts the dataset.
 */
#include "statements/quadro4/ensino_q4.h"

#include "engine/cache_quadro.h"
#include "statements/quadro4/linhas_q4.h"

#include <QStringList>

// GeraQuadro and IncluiLinhas both read this static rather than take a parameter, while consultas
// gets its period as an argument.
VariaveisPeriodo TEnsinoQ4::periodo;

namespace {

struct Secao {
    int quadro;
    int seq;
    const char *grupo; // UTF-8
    const char *titulo;
};

// Sections 1 to 5 form part 1 and sections 6 and 7 form part 2. The part-2 titles stay empty, and
// each row's GRUPO and TITULO text comes from here.
const Secao kSecoes[] = {
    {1, 1, "DISPONIBILIDADES", "CAIXA"},
    {1, 2, "DISPONIBILIDADES", "BANCOS"},
    {1, 3, "APLICAÇÕES FINANCEIRAS", "POUPANÇA"},
    {1, 4, "APLICAÇÕES FINANCEIRAS", "FUNDO DE APLICAÇÃO FINANCEIRA"},
    {1, 5, "APLICAÇÕES FINANCEIRAS", "OUTRAS APLICAÇÕES"},
    {2, 6, "DO EXERCÍCIO", ""},
    {2, 7, "DE EXERCÍCIOS ANTERIORES", ""},
};

QString contas(const QStringList &padroes) {
    QStringList partes;
    for (const QString &p : padroes)
        partes.append(QStringLiteral("(P.BALCO LIKE '") + p + QStringLiteral("')"));
    return partes.join(QStringLiteral(" OR "));
}

// Account and application conditions of a section, each to be put in parentheses.
QStringList condicoes(int seq) {
    const QString educacao = QStringLiteral("COALESCE(C.VINGRUPO, P.VINGRUPO) LIKE '2%'");
    switch (seq) {
    case 1:
        return {contas({QStringLiteral("111110100")}), educacao};
    case 2:
        // The application code of a posting that has none reads '000', as the row shows it:
        // without it the NOT would be unknown there and drop the posting from the section.
        return {contas({QStringLiteral("111110200"), QStringLiteral("1111106%"),
                        QStringLiteral("111111900"), QStringLiteral("111113000")}),
                educacao,
                QStringLiteral("NOT ((COALESCE(C.VINGRUPO, P.VINGRUPO) LIKE '200%') AND "
                               "(COALESCE(C.VINCODIGO, P.VINCODIGO,'000') LIKE '003%'))")};
    case 3:
        return {contas({QStringLiteral("111115002")}), educacao};
    case 4:
        return {contas({QStringLiteral("111115001"), QStringLiteral("111115003"),
                        QStringLiteral("111115004")}),
                educacao};
    case 5:
        return {contas({QStringLiteral("111115099")}), educacao};
    // Section 6 tests the posting's application group before the account's, the same order part
    // 2's queries group by, where the other sections test the account first.
    case 6:
        return {contas({QStringLiteral("821110100"), QStringLiteral("82112%"),
                        QStringLiteral("82113%")}),
                QStringLiteral("COALESCE(P.VINGRUPO, C.VINGRUPO) LIKE '2%'"),
                QStringLiteral("P.FONGRUPO IN ('01','02','03','04','05','07')")};
    case 7:
        return {contas({QStringLiteral("821110200")}), educacao,
                QStringLiteral("P.FONGRUPO IN ('91','92','93','94','95','97')")};
    }
    // A section outside 1 to 7 gets no conditions of its own, so its WHERE keeps only the IE and
    // date tests.
    return {};
}

} // namespace

// Section 3 with abertura gives " WHERE (<account test>) AND (<education test>) AND (P.IE <= 3)
// AND (P.DATAE <= <end literal>)". The movement filter differs only in the IE test.
FiltroConsulta TEnsinoQ4::filtro(int SEQ, bool abertura, const VariaveisPeriodo &p) {
    QStringList partes = condicoes(SEQ);
    partes.append(abertura ? QStringLiteral("P.IE <= 3")
                           : QStringLiteral("(P.IE > 3) AND (P.IE < 33)"));
    partes.append(QStringLiteral("P.DATAE <= ") + p.literalFinal());
    // The statement's first part reads the bank accounts (1111), its second the control
    // accounts of the resources available (8211).
    return {
        QStringLiteral(" WHERE (") + partes.join(QStringLiteral(") AND (")) + QLatin1Char(')'),
        {.colunas = {QStringLiteral("BALCO"), QStringLiteral("VINGRUPO"),
                     QStringLiteral("VINCODIGO"), QStringLiteral("FONGRUPO"), QStringLiteral("IE")},
         .contas = {SEQ <= 5 ? QStringLiteral("1111") : QStringLiteral("8211")},
         .datas = {p.dataFinal}}};
}

void TEnsinoQ4::IncluiLinhas(Impressao &impressao, int QUADRO, int SEQ, const QString &grupo,
                             const QString &titulo, const FiltroConsulta &filtroSaldo,
                             const FiltroConsulta &filtroMovimento, ds::ClientDataSet &CDS) {
    IncluiLinhasQ4(impressao, QUADRO, SEQ, grupo, titulo, filtroSaldo, filtroMovimento, CDS,
                   periodo.DivisorUnidade);
}

QList<ConsultaAgrupada> TEnsinoQ4::consultas(const VariaveisPeriodo &p) {
    QList<ConsultaAgrupada> out;
    for (const Secao &s : kSecoes)
        out += ConsultasQ4(s.quadro, s.seq, filtro(s.seq, true, p), filtro(s.seq, false, p));
    return out;
}

void TEnsinoQ4::GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS) {
    CriaLayoutQ4(CDS);
    GravaCacheQuadro(impressao, CDS, QStringLiteral("QUELVARQ4.XML"));
    for (const Secao &s : kSecoes)
        IncluiLinhas(impressao, s.quadro, s.seq, QString::fromUtf8(s.grupo),
                     QString::fromUtf8(s.titulo), filtro(s.seq, true, periodo),
                     filtro(s.seq, false, periodo), CDS);
    // The index sorts by entity, then administration, then section, so the rows come entity by
    // entity. Reopening and moving to the first row leave the print starting at the top of that
    // order.
    CDS.setIndexFieldNames(QStringLiteral("UG;ADM;SEQ;FONGRUPO;GRUPO;TITULO;VINGRUPO;VINCODIGO"));
    CDS.close();
    CDS.open();
    CDS.first();
}
