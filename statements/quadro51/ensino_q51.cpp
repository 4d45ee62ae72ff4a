/*
 * Builds Statement 5.1's three datasets. Part A adds the balance left from earlier years, queried
 * directly, to the year's financial income read from Statement 2. Part B runs Statement 3 and
 * appends FUNDEF expenditure lines, deductions and net amounts, using part A's total as the
 * percentage base. Part C subtracts part B's net committed total from part A's total. The parts
 * pass results through ReceitaFundefAplicar, EmpenhadoFundefLiquido and a function-local base, so
 * they must run in the order A, B, C.
 */
#include "statements/quadro51/ensino_q51.h"

#include "engine/cache_quadro.h"
#include "engine/funcoes.h"
#include "engine/impressao.h"
#include "engine/linhas_aplicacao.h"
#include "engine/origem_celulas.h"
#include "engine/selecao_quadro.h"
#include "host/base_calculo.h"
#include "host/ensino_error.h"
#include "host/inteiro_texto.h"
#include "host/tdm.h"
#include "platform/db/numeric.h"
#include "statements/quadro2/ensino_q2.h"
#include "statements/quadro3/ensino_q3.h"

#include <functional>

// Copied into the periods of Statements 2 and 3 before each of them is generated.
VariaveisPeriodo TEnsinoQ51::periodo;
// Set by part A (the unrounded total) and by part B (row 30's committed amount); part C reads
// both, and both are 0 at start.
double TEnsinoQ51::ReceitaFundefAplicar = 0;
double TEnsinoQ51::EmpenhadoFundefLiquido = 0;

namespace {

const QString kOrdem = QStringLiteral("ORDEM");
const QString kTitulo = QStringLiteral("TITULO");
const QString kValor = QStringLiteral("VALOR");

// Parts A and C: ORDEM, TITULO (80), VALOR.
void criaLayoutSaldo(ds::ClientDataSet &cds) {
    cds.close();
    if (!cds.hasFieldDefs()) {
        cds.addFieldDef(kOrdem, ds::FieldType::Integer);
        cds.addFieldDef(kTitulo, ds::FieldType::String, 80);
        cds.addFieldDef(kValor, ds::FieldType::Float);
        cds.createDataSet();
    }
    cds.open();
}

// Appends and posts one row, with all three fields set.
void acrescentaSaldo(ds::ClientDataSet &cds, int ordem, const QString &titulo, double valor) {
    cds.append();
    cds.setValue(kOrdem, ordem);
    cds.setValue(kTitulo, titulo);
    cds.setValue(kValor, valor);
    cds.post();
}

// Part B's row selections over Statement 3's rows. The execution ones look at the
// application group alone.
const QString kFundef = QStringLiteral("(FONGRUPO = '02' OR FONGRUPO = '05')");
const QString kVinculosFundef = QStringLiteral(
    "(VINGRUPO = '251*' OR VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*')");
// Magistério execution is link group 251, and the other lines use groups 250, 252 and 253.
const QString kVinculosMagisterio = QStringLiteral("VINGRUPO = '251*'");
const QString kOutrosVinculos =
    QStringLiteral("(VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*')");
const QString kMagisterio = QStringLiteral("(CATEC = '3.1.90.11*' OR CATEC = '3.1.90.13*')");
const QString kForaDoMagisterio =
    QStringLiteral("(CATEC <> '3.1.90.11*' AND CATEC <> '3.1.90.13*')");
const QString kAposentadorias = QStringLiteral("CATEC = '3.1.90.01*'");
const QString kPensoes = QStringLiteral("CATEC = '3.1.90.03*'");

// Rows 1 and 2 select subfunction '361', while row 3 selects '361*'. Deductions 10 to 21 filter
// only by link group and category, with no source or subfunction condition.
QList<LinhaDespesaQ3> linhasDespesa() {
    const auto e = CondicoesE;
    const QString exercicio = QStringLiteral("APLICAÇÃO NO EXERCÍCIO");
    const QString deducoes = QStringLiteral("DEDUÇÕES");
    const QString magisterio = QStringLiteral("MAGISTÉRIO");
    const QString outras = QStringLiteral("OUTRAS");
    const QString aposentadorias = QStringLiteral("(-) Desp.c/ Aposent. (3.1.90.01.00)");
    const QString pensoes = QStringLiteral("(-) Desp.c/ Pensões (3.1.90.03.00)");
    const QString sub361 = QStringLiteral("SUBFUNCAO = '361'");
    return {
        {1, exercicio, {}, QStringLiteral("TOTAL"), e({kFundef, sub361}), kVinculosFundef},
        {2, exercicio, {}, magisterio, e({kFundef, sub361, kMagisterio}), kVinculosMagisterio},
        {3,
         exercicio,
         {},
         outras,
         e({kFundef, QStringLiteral("SUBFUNCAO = '361*'"), kForaDoMagisterio}),
         kOutrosVinculos},
        {10, deducoes, magisterio, aposentadorias, {}, e({kVinculosMagisterio, kAposentadorias})},
        {11, deducoes, magisterio, pensoes, {}, e({kVinculosMagisterio, kPensoes})},
        {20, deducoes, outras, aposentadorias, {}, e({kOutrosVinculos, kAposentadorias})},
        {21, deducoes, outras, pensoes, {}, e({kOutrosVinculos, kPensoes})},
    };
}

// Part A's total as the base of part B's percentages, with its sources.
LinhaFonte &baseFundef() {
    // One static base serves both percentage columns and is kept between calls until part A runs
    // again.
    static LinhaFonte base;
    return base;
}

} // namespace

ConsultaAgrupada TEnsinoQ51::consultaSaldo(const VariaveisPeriodo &p) {
    const QDate data = dataSaldo(p);
    ConsultaAgrupada c;
    // Debits minus credits, which becomes 0 when no entry matches and the sums are NULL; the
    // single ? is bound to the date from dataSaldo.
    c.valor = QStringLiteral("COALESCE(SUM(P.DEBIT)-SUM(P.CREDI),0)");
    c.alias = QStringLiteral("\"SALDO\"");
    c.origem = QStringLiteral(" FROM CONDIA_TCE P ");
    c.filtro = QStringLiteral(
        "WHERE (P.BALCO LIKE '89211%')   AND (P.CDFUNCAO = 12)   "
        "AND (P.DATAE <= ?)   AND (P.IE <= 3)   AND (P.VINGRUPO LIKE '250%' OR "
        "P.VINGRUPO LIKE '251%' OR P.VINGRUPO LIKE '252%' OR P.VINGRUPO LIKE '253%') ");
    c.parametros = {data};
    c.somas = SomasDaConsulta{.colunas = {QStringLiteral("BALCO"), QStringLiteral("CDFUNCAO"),
                                          QStringLiteral("IE"), QStringLiteral("VINGRUPO")},
                              .contas = {QStringLiteral("89211")},
                              .datas = {data}};
    return c;
}

QDate TEnsinoQ51::dataSaldo(const VariaveisPeriodo &p) {
    // Builds January 31 of the period's year; if that date is invalid, it throws EnsinoError with
    // the year's text.
    const QDate data(InteiroDoTexto(p.ano), 1, 31);
    if (!data.isValid())
        throw EnsinoError(QStringLiteral("O exercício do período não é válido: ") + p.ano);
    return data;
}

QList<ConsultaAgrupada> TEnsinoQ51::consultas(const VariaveisPeriodo &p) {
    QList<ConsultaAgrupada> out;
    // A fiscal year that is no year fails the print where part A asks the balance.
    try {
        out.append(consultaSaldo(p));
    } catch (const EnsinoError &) {
    }
    // When the balance query is dropped, the list holds only Statement 2's and Statement 3's
    // queries.
    return out + TEnsinoQ2::consultas(p) + TEnsinoQ3::consultas(p);
}

void TEnsinoQ51::GeraQuadroA(Impressao &impressao, ds::ClientDataSet &CDS) {
    criaLayoutSaldo(CDS);
    GravaCacheQuadro(impressao, CDS, QStringLiteral("QUELVARQ51A.XML"));
    // The total keeps the two lines above it as its sources, each with its own.
    const QString linhaSaldo = QStringLiteral("ORDEM;TITULO");
    // Open for the whole method, so it gathers what rows 1 and 2 are marked as having read and
    // hands that to row 3.
    ColetaDeFontes total(impressao);

    const ConsultaAgrupada consulta = consultaSaldo(periodo);
    const db::QueryResult r = impressao.executa(consulta);
    // An empty result gives 0; otherwise the value is the first row's SALDO.
    const double saldo = r.isEmpty() ? 0.0 : db::toDouble(r.value(0, QStringLiteral("SALDO")));
    // Divided into the period's unit before rounding: a balance of 123456.789 with a divisor of
    // 1000 gives 123.46.
    const double s = ArredondaValor(2, saldo / periodo.DivisorUnidade);
    acrescentaSaldo(CDS, 1, QStringLiteral("SALDO REMANESCENTE DE EXERCÍCIOS ANTERIORES"), s);
    if (OrigensDasCelulas *origens = impressao.origens())
        origens->registra(CDS, linhaSaldo, kValor, consulta.comParametrosEscritos(), {}, 1, true);
    // Marks row 1's VALOR as read, so the enclosing total collects it.
    ColetaDeFontes::leu(impressao, CDS, kValor);

    TEnsinoQ2::periodo = periodo;
    ds::ClientDataSet q2(QStringLiteral("cdsQ2"));
    TEnsinoQ2::GeraQuadro(impressao, q2, BaseCalculoQuadro2);
    double a = 0;
    {
        // Scoped to row 2 alone, so row 2 gets only the Statement 2 rows this sum reads.
        ColetaDeFontes coleta(impressao);
        const LeiturasContamEm noValor(impressao, 1, {kValor});
        // Statement 2, part 1, financial income of the FUNDEF money (application group 253).
        a = SomaSelecao(impressao, q2,
                        QStringLiteral("QUADRO = 1 AND SEQ = 0002 AND VINGRUPO = '253*'"),
                        QStringLiteral("ACUMULADO"));
        acrescentaSaldo(CDS, 2, QStringLiteral("RECEITA DE APLICAÇÕES FINANCEIRAS NO EXERCÍCIO"),
                        ArredondaValor(2, a));
        coleta.atribui(CDS, linhaSaldo);
    }
    ColetaDeFontes::leu(impressao, CDS, kValor);

    // Adds the unrounded income to the rounded balance: 100 + 10.007 gives 110.007, shown as
    // 110.01 but kept in full in ReceitaFundefAplicar.
    const double t = a + s;
    acrescentaSaldo(CDS, 3, QStringLiteral("TOTAL DAS RECEITAS A APLICAR NO EXERCÍCIO"),
                    ArredondaValor(2, t));
    total.atribui(CDS, linhaSaldo);
    ReceitaFundefAplicar = t;
    const OrigensDasCelulas *origens = impressao.origens();
    // Taken from the total row just appended, after its sources have been attached.
    baseFundef() = origens ? origens->fonteDaLinhaAtual(CDS, kValor) : LinhaFonte();
    // Orders the dataset by ORDEM.
    CDS.setIndexFieldNames(kOrdem);
}

void TEnsinoQ51::GeraQuadroB(Impressao &impressao, ds::ClientDataSet &CDS) {
    CriaLayoutAplicacao(CDS);
    GravaCacheQuadro(impressao, CDS, QStringLiteral("QUELVARQ51B.XML"));

    TEnsinoQ3::periodo = periodo;
    ds::ClientDataSet q3(QStringLiteral("cdsQ3"));
    TEnsinoQ3::GeraQuadro(impressao, q3, QString());

    // One base for every percentage, the appropriation's included.
    const BasesAplicacao bases{ReceitaFundefAplicar, ReceitaFundefAplicar, baseFundef(),
                               baseFundef()};
    for (const LinhaDespesaQ3 &l : linhasDespesa())
        AcrescentaDespesaQ3(impressao, CDS, 5, q3, l, bases);

    // Net amounts from the stored (rounded) rows.
    ds::ClientDataSet copia(QStringLiteral("cdsCopia"));
    const MesmaOrigem mesmaOrigem(impressao, copia, CDS);
    copia.copyFrom(CDS);
    const auto linha = [&impressao, &copia](int ordem) {
        return ExecucaoDaOrdem(impressao, copia, ordem);
    };
    const auto deducao = [&impressao, &copia](int ordem) {
        return DeducaoDaOrdem(impressao, copia, ordem);
    };
    const QString liquidas = QStringLiteral("DESPESAS LÍQUIDAS");
    // Each net line keeps the lines it was computed from as its sources, in their order.
    const auto acrescenta = [&](int ordem, const QString &titulo,
                                const std::function<ValoresAplicacao()> &valores) {
        // There is one collection per net line, and valores runs after it opens, so its reads are
        // collected.
        ColetaDeFontes coleta(impressao);
        const ValoresAplicacao v = valores();
        AcrescentaAplicacao(impressao, CDS, 5, ordem, liquidas, QString(), titulo, v, bases);
        coleta.atribui(CDS, CamposLinhaAplicacao());
        return v;
    };
    const ValoresAplicacao total = acrescenta(30, QStringLiteral("TOTAL"), [&] {
        const ValoresAplicacao bruto = linha(1);
        return LiquidoAplicacao(bruto, {deducao(10), deducao(11), deducao(20), deducao(21)});
    });
    // Taken from the computed values rather than from the stored row; part C subtracts it.
    EmpenhadoFundefLiquido = total.empenhado;
    acrescenta(31, QStringLiteral("MAGISTÉRIO"), [&] {
        const ValoresAplicacao bruto = linha(2);
        return LiquidoAplicacao(bruto, {deducao(10), deducao(11)});
    });
    acrescenta(32, QStringLiteral("OUTRAS"), [&] {
        const ValoresAplicacao bruto = linha(3);
        return LiquidoAplicacao(bruto, {deducao(20), deducao(21)});
    });
}

void TEnsinoQ51::GeraQuadroC(Impressao &impressao, ds::ClientDataSet &CDS) {
    criaLayoutSaldo(CDS);
    GravaCacheQuadro(impressao, CDS, QStringLiteral("QUELVARQ51C.XML"));
    // Worked example: 1000.004 to apply less 800 committed gives 200.00. If parts A and B have not
    // run, it uses whatever those statics last held.
    acrescentaSaldo(CDS, 1, QStringLiteral("SALDO PENDENTE DE APLICAÇÃO"),
                    ArredondaValor(2, ReceitaFundefAplicar - EmpenhadoFundefLiquido));
}
