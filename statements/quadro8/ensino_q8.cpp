/*
 * Computes Statement 8, the estimated ten-day transfer: the year's revenue is read from Statement
 * 1's total row, and the transfers are a summed debit query scaled by the unit divisor. avalia
 * turns the two into a percentage and a pass or fail against 25%. GeraQuadro writes four text rows
 * (revenue, transfers, percentage, verdict) and, when origins are tracked, ties each value to the
 * Statement 1 row, the query or the two rows it is divided from.
 */
#include "statements/quadro8/ensino_q8.h"

#include "engine/cache_quadro.h"
#include "engine/funcoes.h"
#include "engine/impressao.h"
#include "engine/origem_celulas.h"
#include "engine/selecao_quadro.h"
#include "host/tdm.h"
#include "platform/db/numeric.h"
#include "platform/report/display_format.h"
#include "statements/quadro1/ensino_q1.h"

#include <QDate>

VariaveisPeriodo TEnsinoQ8::periodo;

namespace {

const QString kQuadro = QStringLiteral("QUADRO");
const QString kSeq = QStringLiteral("SEQ");
const QString kTitulo = QStringLiteral("TITULO");
const QString kValor = QStringLiteral("VALOR");

void criaLayout(ds::ClientDataSet &cds) {
    cds.close();
    if (!cds.hasFieldDefs()) {
        cds.addFieldDef(kQuadro, ds::FieldType::Integer);
        cds.addFieldDef(kSeq, ds::FieldType::Integer);
        cds.addFieldDef(kTitulo, ds::FieldType::String, 255);
        cds.addFieldDef(kValor, ds::FieldType::String, 25);
        cds.createDataSet();
    }
    cds.open();
}

// Every row has QUADRO 0; the value is already formatted text.
void appendLinha(ds::ClientDataSet &cds, int seq, const QString &titulo, const QString &valor) {
    cds.append();
    cds.setValue(kQuadro, 0);
    cds.setValue(kSeq, seq);
    cds.setValue(kTitulo, titulo);
    cds.setValue(kValor, valor);
    cds.post();
}

// Statement 1's "TOTAL DE RECEITAS", for the same period and unit.
double receitaArrecadada(Impressao &impressao) {
    // Overwrites Statement 1's shared period with this one before running it.
    TEnsinoQ1::periodo = TEnsinoQ8::periodo;
    ds::ClientDataSet q1(QStringLiteral("cdsQ1"));
    TEnsinoQ1::GeraQuadro(impressao, q1);
    // The first Statement 1 row with SEQ 50 gives its ACUMULADO.
    return ValorPrimeiraSelecao(impressao, q1, QStringLiteral(" (SEQ = 0050) "),
                                QStringLiteral("ACUMULADO"));
}

double repasses(Impressao &impressao) {
    // A single summed row; an empty result counts as 0. The sum is divided by the unit divisor,
    // e.g. 2,500,000 over 1000 gives 2500.
    const db::QueryResult r = impressao.executa(TEnsinoQ8::consultaRepasses(TEnsinoQ8::periodo));
    const double entradas =
        r.isEmpty() ? 0.0 : db::toDouble(r.value(0, QStringLiteral("ENTRADAS")));
    return entradas / TEnsinoQ8::periodo.DivisorUnidade;
}

} // namespace

// Sums the debits of four account patterns, for IE 4 to 32, posted up to the period's final date.
// Only link groups starting with '2' count, and the account's link group is preferred over the
// posting's.
ConsultaAgrupada TEnsinoQ8::consultaRepasses(const VariaveisPeriodo &p) {
    ConsultaAgrupada c;
    c.valor = QStringLiteral("COALESCE(SUM(P.DEBIT), 0)");
    c.alias = QStringLiteral("ENTRADAS");
    c.origem = QStringLiteral(
        " FROM CONDIA_TCE P "
        "LEFT JOIN DESCON C ON C.CONTA = P.CONTA "
        "LEFT JOIN FONGRUPO F ON F.FONGRUPO = P.FONGRUPO "
        "LEFT JOIN VINCODIGO V ON V.VINGRUPO = COALESCE(C.VINGRUPO, P.VINGRUPO,'000') "
        "AND V.VINCODIGO = COALESCE(C.VINCODIGO, P.VINCODIGO,'000') "
        "LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.UG ");
    c.filtro = QStringLiteral("WHERE ((P.BALCO LIKE '111110200') OR (P.BALCO LIKE '1111106%') OR "
                              "(P.BALCO LIKE '111111900') OR (P.BALCO LIKE '111113000')) "
                              "AND (P.IE > 3 AND P.IE < 33) "
                              "AND (P.DATAE <= ?) "
                              "AND (COALESCE(C.VINGRUPO, P.VINGRUPO) LIKE '2%')");
    // The one '?' in the filter is bound to the final date.
    c.parametros = {p.dataFinal};
    c.somas = SomasDaConsulta{
        .colunas = {QStringLiteral("BALCO"), QStringLiteral("IE"), QStringLiteral("UG"),
                    QStringLiteral("CONTA"), QStringLiteral("FONGRUPO"), QStringLiteral("VINGRUPO"),
                    QStringLiteral("VINCODIGO")},
        .contas = {QStringLiteral("1111")},
        .datas = {p.dataFinal},
        .cadastros = {QStringLiteral("DESCON"), QStringLiteral("FONGRUPO"),
                      QStringLiteral("VINCODIGO"), QStringLiteral("TABEMPRESA")}};
    return c;
}

QList<ConsultaAgrupada> TEnsinoQ8::consultas(const VariaveisPeriodo &p) {
    return TEnsinoQ1::consultas(p) + QList<ConsultaAgrupada>{consultaRepasses(p)};
}

QString TEnsinoQ8::FormataMoeda(double valor) {
    return rpt::DisplayFormat::format(valor, QStringLiteral("#,##0.00"));
}

QString TEnsinoQ8::FormataPercentual(double valor) {
    return rpt::DisplayFormat::format(valor, QStringLiteral("0.00 %"));
}

namespace {

// Worked case: revenue 10,000 and transfers 2,600 give 26.00 and pass, while 2,400 gives 24.00 and
// fails. The 25% test is made on the rounded percentage.
TEnsinoQ8::Repasse avalia(double receita, double repasse) {
    TEnsinoQ8::Repasse r;
    r.receita = receita;
    r.repasses = repasse;
    // With either amount 0 there is nothing to divide: 0 % and the test fails.
    const bool calcula = repasse != 0 && receita != 0;
    r.percentual = calcula ? ArredondaValor(2, repasse / receita * 100) : 0.0;
    r.atendeu = calcula && r.percentual >= 25;
    return r;
}

} // namespace

// Same figures as GeraQuadro, without writing any row.
TEnsinoQ8::Repasse TEnsinoQ8::CalculaRepasse(Impressao &impressao) {
    const double receita = receitaArrecadada(impressao);
    return avalia(receita, repasses(impressao));
}

void TEnsinoQ8::GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS) {
    criaLayout(CDS);
    // The cache is written right after the layout, before any row is appended.
    GravaCacheQuadro(impressao, CDS, QStringLiteral("QUELVARQ8.XML"));

    // The revenue keeps Statement 1's total row as its source.
    ColetaDeFontes coleta(impressao);
    double receita = 0;
    {
        // The block limits noValor to the Statement 1 run; it ends before the revenue row is
        // appended.
        const LeiturasContamEm noValor(impressao, 1, {kValor});
        receita = receitaArrecadada(impressao);
    }
    appendLinha(CDS, 1, QStringLiteral("Valor da Receita Arrecadada"),
                FormataMoeda(ArredondaValor(2, receita)));
    coleta.atribui(CDS, QStringLiteral("QUADRO;SEQ"));
    // Snapshot of the revenue row, used later to point the percentage at its denominator.
    const QVariantMap linhaReceita = OrigensDasCelulas::valoresDaLinha(CDS);

    // The percentage uses the unrounded revenue; only its displayed value is rounded.
    const Repasse r = avalia(receita, repasses(impressao));
    appendLinha(CDS, 2, QStringLiteral("VALOR DOS REPASSES"),
                FormataMoeda(ArredondaValor(2, r.repasses)));
    OrigensDasCelulas *origens = impressao.origens();
    if (origens)
        origens->registra(CDS, QStringLiteral("QUADRO;SEQ"), kValor,
                          consultaRepasses(periodo).comParametrosEscritos(), {}, 1, true);
    const QVariantMap linhaRepasses = OrigensDasCelulas::valoresDaLinha(CDS);
    appendLinha(CDS, 3, QStringLiteral("PERCENTUAL DE REPASSE"), FormataPercentual(r.percentual));
    // The percentage is the transfers over the revenue, the two rows above it (its verdict's
    // row shares its number: the title tells them apart).
    if (origens && receita != 0)
        origens->registraPercentual(
            CDS, QStringLiteral("QUADRO;SEQ;TITULO"), kValor,
            PercentualCelula{linhaRepasses, kValor, r.repasses,
                             origens->celula(&CDS, linhaReceita, kValor, receita)});
    // The verdict row reuses SEQ 3 with an empty value; only its title differs from the percentage
    // row.
    appendLinha(CDS, 3,
                r.atendeu ? QStringLiteral("REPASSE ATENDEU O INDICE DE 25%")
                          : QStringLiteral("REPASSE NÃO ATENDEU O INDICE DE 25%"),
                QString());
    CDS.first();
}
