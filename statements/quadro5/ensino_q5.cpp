/*
 * Builds the three datasets of Statement 5 by running Statements 1, 2 and 3 with this statement's
 * period, then summing selected rows of their datasets into new rows. Part A sums Statement 2's
 * FUNDEB revenues. It leaves its total row's sources, and the rounded and unrounded totals, in
 * statics. Part C reads these as the bases of its percentages, so part A must run before part C.
 * Part B sets Statement 2's transfers received against Statement 1's retentions. Each appended row
 * is given the source rows its figures were read from, through ColetaDeFontes and AtribuiFontes.
 */
#include "statements/quadro5/ensino_q5.h"

#include "engine/cache_quadro.h"
#include "engine/funcoes.h"
#include "engine/impressao.h"
#include "engine/linhas_aplicacao.h"
#include "engine/origem_celulas.h"
#include "engine/selecao_quadro.h"
#include "host/base_calculo.h"
#include "statements/quadro1/ensino_q1.h"
#include "statements/quadro2/ensino_q2.h"
#include "statements/quadro3/ensino_q3.h"
#include "statements/quadro5/linhas_q5.h"

#include <functional>

// Shared with the statements this one runs: each part copies it into the static period of
// Statement 1, 2 or 3 before generating that statement.
VariaveisPeriodo TEnsinoQ5::periodo;

// Concatenates the three lists in the order Statement 1, 2, 3; a query that appears in more than
// one list appears once per list.
QList<ConsultaAgrupada> TEnsinoQ5::consultas(const VariaveisPeriodo &p) {
    return TEnsinoQ1::consultas(p) + TEnsinoQ2::consultas(p) + TEnsinoQ3::consultas(p);
}
// Set only by GeraQuadroA, from part A's total row, and read by GeraQuadroC as its percentage
// bases.
double TEnsinoQ5::ReceitaFundebPrevista = 0;
double TEnsinoQ5::ReceitaFundebArrecadada = 0;
double TEnsinoQ5::ReceitaFundebArrecadadaSemArredondamento = 0;

namespace {

// PREV_ATUAL and ACUMULADO are columns of the Statement 1 and 2 datasets read here; VALOR1 and
// VALOR2 are this statement's value columns in parts A and B.
const QString kPrevAtual = QStringLiteral("PREV_ATUAL");
const QString kAcumulado = QStringLiteral("ACUMULADO");
const QString kValor1 = QStringLiteral("VALOR1");
const QString kValor2 = QStringLiteral("VALOR2");

// Statement 2 with Statement 5's period and the configured forecast basis.
ds::ClientDataSet quadro2(Impressao &impressao) {
    // The period must be copied before GeraQuadro, which reads Statement 2's static period; the
    // copy stays in place after this returns.
    TEnsinoQ2::periodo = TEnsinoQ5::periodo;
    ds::ClientDataSet q2(QStringLiteral("cdsQ2"));
    TEnsinoQ2::GeraQuadro(impressao, q2, BaseCalculoQuadro2);
    return q2;
}

// A rounded amount shown without its sign.
double semSinal(double x) {
    // Rounds first, then drops the sign: -1234.567 becomes -1234.57 and is returned as 1234.57.
    const double r = ArredondaValor(2, x);
    return r < 0 ? r * -1 : r;
}

// Part C's row selections over Statement 3's rows.
const QString kFundeb = QStringLiteral("(FONGRUPO = '02' OR FONGRUPO = '05')");
const QString kSubfuncoes =
    QStringLiteral("(SUBFUNCAO = '361' OR SUBFUNCAO = '365' OR SUBFUNCAO = '366' OR "
                   "SUBFUNCAO = '367' OR SUBFUNCAO = '368')");
const QString kMagisterio =
    QStringLiteral("(CATEC = '3.1.90.11*' OR CATEC = '3.1.90.13*' OR CATEC = '3.1.90.92*' OR "
                   "CATEC = '3.1.90.96*')");
const QString kForaDoMagisterio =
    QStringLiteral("(CATEC <> '3.1.90.11*' AND CATEC <> '3.1.90.13*' AND CATEC <> '3.1.90.92*' "
                   "AND CATEC <> '3.1.90.96*')");
const QString kVinculosMagisterio =
    QStringLiteral("(VINGRUPO = '261' OR VINGRUPO = '271' OR VINGRUPO = '272')");
const QString kVinculosMagisterioAmplos =
    QStringLiteral("(VINGRUPO = '261' OR VINGRUPO = '271' OR VINGRUPO = '272' OR "
                   "VINGRUPO = '275' OR VINGRUPO = '276' OR VINGRUPO = '277')");
const QString kOutrosVinculos =
    QStringLiteral("(VINGRUPO = '260' OR VINGRUPO = '262' OR VINGRUPO = '263' OR "
                   "VINGRUPO = '273' OR VINGRUPO = '274')");
const QString kVinculosDeducaoOutras =
    QStringLiteral("(VINGRUPO = '262' OR VINGRUPO = '260' OR VINGRUPO = '273' OR "
                   "VINGRUPO = '274')");
const QString kVinculosPensaoOutras =
    QStringLiteral("(VINGRUPO = '262' OR VINGRUPO = '260' OR VINGRUPO = '265' OR "
                   "VINGRUPO = '273' OR VINGRUPO = '274')");
const QString kPessoal = QStringLiteral("(CATEC LIKE '_.1.%' AND NOT CATEC LIKE '_._.__.91%')");
const QString kInativos = QStringLiteral(
    "(CATEC = '3.1.90.08.03*' OR CATEC = '3.1.90.08.07*' OR CATEC = '3.1.90.08.11*' OR "
    "CATEC = '3.1.90.09.02*' OR CATEC = '3.1.90.13.42*' OR CATEC = '3.1.90.13.52*' OR "
    "CATEC = '3.1.90.92.02*' OR CATEC = '3.1.90.92.06*' OR CATEC = '3.1.90.94.03*' OR "
    "CATEC = '3.1.91.13.42*' OR CATEC = '3.1.91.13.52*' OR CATEC = '3.1.91.92.02*' OR "
    "CATEC = '3.1.91.92.06*' OR CATEC = '3.1.91.94.03*' OR CATEC = '3.3.90.09.02*')");
const QString kAposentadorias = QStringLiteral("CATEC = '3.1.90.01*'");
const QString kPensoes = QStringLiteral("CATEC = '3.1.90.03*'");

// Keeps each side in its own parentheses so that an inner AND still binds first: ou("X AND Y",
// "Z") gives (X AND Y) OR (Z).
QString ou(const QString &a, const QString &b) {
    return QLatin1Char('(') + a + QStringLiteral(") OR (") + b + QLatin1Char(')');
}

// Orders 1 to 3 carry both an appropriation selection and an execution selection; orders 10 to 22
// leave the appropriation selection empty. Row 1 joins the selections of rows 2 and 3 with ou, so
// the total covers exactly what the two split lines cover.
QList<LinhaDespesaQ3> linhasDespesa() {
    const auto e = CondicoesE;
    const QString dotacaoMagisterio = e({kFundeb, kSubfuncoes, kMagisterio});
    const QString dotacaoOutras = e({kFundeb, kSubfuncoes, kForaDoMagisterio});
    // Execution splits the lines by link group, and only magistério adds the personnel filter;
    // appropriation splits them by category instead.
    const QString execucaoMagisterio = e({kFundeb, kVinculosMagisterio, kSubfuncoes, kPessoal});
    const QString execucaoOutras = e({kFundeb, kOutrosVinculos, kSubfuncoes});
    const QString totais = QStringLiteral("DESPESAS TOTAIS");
    const QString deducoes = QStringLiteral("DEDUÇÕES");
    const QString magisterio = QStringLiteral("MAGISTÉRIO");
    const QString outras = QStringLiteral("OUTRAS");
    const QString aposentadorias = QStringLiteral("(-) Desp.c/ Aposent. (3.1.90.01.00)");
    const QString pensoes = QStringLiteral("(-) Desp.c/ Pensões (3.1.90.03.00)");
    const QString inativos = QStringLiteral("(-) Outras Despesas com Inativos");
    // Rows 10 and 11 take the wider magistério links (275 to 277 included), while row 12 takes the
    // narrow ones. Rows 20 and 22 take the other links without 263, and row 21 adds 265 to them.
    return {
        {1,
         totais,
         {},
         QStringLiteral("TOTAL"),
         ou(dotacaoMagisterio, dotacaoOutras),
         ou(execucaoMagisterio, execucaoOutras)},
        {2, totais, {}, magisterio, dotacaoMagisterio, execucaoMagisterio},
        {3, totais, {}, outras, dotacaoOutras, execucaoOutras},
        {10,
         deducoes,
         magisterio,
         aposentadorias,
         {},
         e({kFundeb, kVinculosMagisterioAmplos, kSubfuncoes, kAposentadorias})},
        {11,
         deducoes,
         magisterio,
         pensoes,
         {},
         e({kFundeb, kVinculosMagisterioAmplos, kSubfuncoes, kPensoes})},
        {12,
         deducoes,
         magisterio,
         inativos,
         {},
         e({kFundeb, kVinculosMagisterio, kSubfuncoes, kInativos})},
        {20,
         deducoes,
         outras,
         aposentadorias,
         {},
         e({kFundeb, kVinculosDeducaoOutras, kSubfuncoes, kAposentadorias})},
        // The pensions of the other links are deducted whatever their subfunction.
        {21, deducoes, outras, pensoes, {}, e({kFundeb, kVinculosPensaoOutras, kPensoes})},
        {22,
         deducoes,
         outras,
         inativos,
         {},
         e({kFundeb, kVinculosDeducaoOutras, kSubfuncoes, kInativos})},
    };
}

// Part A's total row as the base of part C's percentages, with its sources: the forecast
// (VALOR1) and the collection (VALOR2).
LinhaFonte &baseFundeb(const QString &campo) {
    // Function-local statics keep both sources between calls, from part A's run until part C reads
    // them; any field other than VALOR1 selects the collection.
    static LinhaFonte previsao;
    static LinhaFonte arrecadacao;
    return campo == kValor1 ? previsao : arrecadacao;
}

// Must be called while the dataset stands on part A's total row, since the source is read from the
// current row.
void guardaBaseFundeb(Impressao &impressao, const ds::ClientDataSet &cds) {
    for (const QString &campo : {kValor1, kValor2}) {
        const OrigensDasCelulas *origens = impressao.origens();
        // When cell origins are not being tracked, both bases are reset to an empty LinhaFonte.
        baseFundeb(campo) = origens ? origens->fonteDaLinhaAtual(cds, campo) : LinhaFonte();
    }
}

} // namespace

void TEnsinoQ5::GeraQuadroA(Impressao &impressao, ds::ClientDataSet &CDS) {
    CriaLayoutBlocoReceitas(CDS);
    ds::ClientDataSet q2 = quadro2(impressao);
    // Each line keeps the rows of Statement 2 it was summed from.
    const QString linhaReceitas = QStringLiteral("ORDEM;GRUPO;SUBGRUPO;TITULO");
    ColetaDeFontes coleta(impressao);

    const QString transferencias = QStringLiteral("QUADRO = 2 AND SEQ = 0003");
    // Both sums read the same selection; the collection opened above records the rows they read
    // until retira hands them over for this line.
    const double p3 = SomaSelecao(impressao, q2, transferencias, kPrevAtual);
    const double a3 = SomaSelecao(impressao, q2, transferencias, kAcumulado);
    const QList<LinhaFonte> fontes3 = coleta.retira();
    const QString receitas = QStringLiteral("RECEITAS DO FUNDEB");
    // The orders used are 1, 2, 4 and 5; nothing here appends a row 3.
    AcrescentaBlocoReceitas(CDS, 1, receitas, QStringLiteral("RECEITAS"),
                            QStringLiteral("Receitas de Transferências"), ArredondaValor(2, p3),
                            ArredondaValor(2, a3));
    // The updated forecast in the first column, the collection in the second.
    const auto colunas = [](const QList<LinhaFonte> &fontes, double fator = 1) {
        // Maps each Statement 2 column to this dataset's column and scales the sources by fator,
        // so row 5's sources count at 0.6, like its value.
        return ContamEm(fontes, {{kPrevAtual, kValor1}, {kAcumulado, kValor2}}, fator);
    };
    AtribuiFontes(impressao, CDS, linhaReceitas, colunas(fontes3));

    const QString aplicacoes = QStringLiteral("QUADRO = 2 AND SEQ = 0004");
    const double p4 = SomaSelecao(impressao, q2, aplicacoes, kPrevAtual);
    const double a4 = SomaSelecao(impressao, q2, aplicacoes, kAcumulado);
    const QList<LinhaFonte> fontes4 = coleta.retira();
    AcrescentaBlocoReceitas(CDS, 2, receitas, QStringLiteral("RECEITAS"),
                            QStringLiteral("Receitas de Aplic. Financeiras"), ArredondaValor(2, p4),
                            ArredondaValor(2, a4));
    AtribuiFontes(impressao, CDS, linhaReceitas, colunas(fontes4));

    // Kept before rounding: with a3 = 100.004 and a4 = 0.004 this holds 100.008, while
    // ReceitaFundebArrecadada holds 100.01.
    ReceitaFundebArrecadadaSemArredondamento = a3 + a4;
    const QString minimas = QStringLiteral("APLICAÇÕES MÍNIMAS OBRIGATÓRIAS");
    AcrescentaBlocoReceitas(CDS, 4, minimas, QStringLiteral("APLICAÇÕES"), QStringLiteral("TOTAL"),
                            ArredondaValor(2, p3 + p4), ArredondaValor(2, a3 + a4));
    AtribuiFontes(impressao, CDS, linhaReceitas, colunas(fontes3 + fontes4));
    // Called right after row 4 is appended and given its sources, so the current row is the total
    // whose sources part C's percentages refer to.
    guardaBaseFundeb(impressao, CDS);
    ReceitaFundebPrevista = ArredondaValor(2, p3 + p4);
    ReceitaFundebArrecadada = ArredondaValor(2, a3 + a4);
    // Takes 60% of the unrounded sums and rounds once: p3 + p4 = 1050.005 gives 630.003, shown as
    // 630.00.
    AcrescentaBlocoReceitas(
        CDS, 5, minimas, QStringLiteral("APLICAÇÕES"), QStringLiteral("MAGISTÉRIO (60%)"),
        ArredondaValor(2, (p3 + p4) * 60 / 100), ArredondaValor(2, (a3 + a4) * 60 / 100));
    AtribuiFontes(impressao, CDS, linhaReceitas, colunas(fontes3 + fontes4, 0.6));
}

void TEnsinoQ5::GeraQuadroB(Impressao &impressao, ds::ClientDataSet &CDS) {
    CriaLayoutBlocoApuracao(CDS);
    GravaCacheQuadro(impressao, CDS, QStringLiteral("QUELVARQ5B.XML"));
    // Each line keeps the rows of Statements 1 and 2 it was read from.
    const QString linhaApuracao = QStringLiteral("ORDEM;GRUPO");
    ColetaDeFontes coleta(impressao);

    // Statement 1 reads its own static period, which is copied here before it runs.
    TEnsinoQ1::periodo = periodo;
    ds::ClientDataSet q1(QStringLiteral("cdsQ1"));
    TEnsinoQ1::GeraQuadro(impressao, q1);
    // Statement 1's total of the transfers retained for FUNDEB, with its sign.
    const QString retencoes = QStringLiteral("SEQ = 0061");
    const double previsto = SomaSelecao(impressao, q1, retencoes, kPrevAtual);
    // Taken between the two sums, so the forecast column gets only the forecast's sources and the
    // retained column only the collection's.
    const QList<LinhaFonte> fontesPrevisto = coleta.retira();
    const double retido = SomaSelecao(impressao, q1, retencoes, kAcumulado);
    const QList<LinhaFonte> fontesRetido = coleta.retira();
    AcrescentaBlocoApuracao(
        CDS, 1, QStringLiteral("RETENÇÕES AO FUNDEB"), QStringLiteral("Prev. Atualizada"),
        QStringLiteral("Retido até Período"), semSinal(previsto), semSinal(retido));
    // Each figure is shown without its sign: its sources count with the sign that removes it.
    const auto sem = [](const QList<LinhaFonte> &fontes, const QString &campo, double valor) {
        // With retido = -300.004, the value rounds to -300.00 and is shown as 300.00, while its
        // sources count with the sign of -300.00.
        return ContamEm(fontes, campo, SinalDe(ArredondaValor(2, valor)));
    };
    AtribuiFontes(impressao, CDS, linhaApuracao,
                  sem(fontesPrevisto, kValor1, previsto) + sem(fontesRetido, kValor2, retido));

    // Statement 2 runs a second time here, with the same period and basis as in part A.
    ds::ClientDataSet q2 = quadro2(impressao);
    const double recebido =
        SomaSelecao(impressao, q2, QStringLiteral("QUADRO = 2 AND SEQ = 0003"), kAcumulado);
    const QList<LinhaFonte> fontesRecebido = coleta.retira();
    AcrescentaBlocoApuracao(CDS, 2, QStringLiteral("APURAÇÃO DO RESULTADO DO FUNDEB ATÉ O PERÍODO"),
                            QStringLiteral("Transferências Recebidas"), QStringLiteral("Retenções"),
                            semSinal(recebido), semSinal(retido));
    // Row 2 reuses fontesRetido, the same sources as row 1's second column.
    AtribuiFontes(impressao, CDS, linhaApuracao,
                  sem(fontesRecebido, kValor1, recebido) + sem(fontesRetido, kValor2, retido));

    // The retentions come negative from Statement 1: received + retained is the difference.
    // The caption follows the rounded difference it stands beside, so that a residue of the
    // floating sums can never call 0,00 a gain.
    const double diferenca = ArredondaValor(2, recebido + retido);
    // Worked example: recebido 1000 and retido -1200 give -200.00, which takes the loss caption,
    // and exactly 0.00 also takes the loss caption. The NULL QVariants leave COLUNA1 and VALOR1
    // empty.
    AcrescentaBlocoApuracao(CDS, 3, QStringLiteral("Diferenças"), QVariant(),
                            diferenca <= 0 ? rotuloPerda() : rotuloGanho(), QVariant(), diferenca);
    // The sources go to VALOR2 only, with no factor given, since the difference keeps its sign.
    AtribuiFontes(impressao, CDS, linhaApuracao, ContamEm(fontesRecebido + fontesRetido, kValor2));
}

void TEnsinoQ5::GeraQuadroC(Impressao &impressao, ds::ClientDataSet &CDS) {
    CriaLayoutAplicacao(CDS);

    TEnsinoQ3::periodo = periodo;
    ds::ClientDataSet q3(QStringLiteral("cdsQ3"));
    // Statement 3 runs with an empty calculation basis, whereas Statement 2 is given
    // BaseCalculoQuadro2.
    TEnsinoQ3::GeraQuadro(impressao, q3, QString());

    // Read from the statics set by the last GeraQuadroA; if part A has not run yet, they are 0 and
    // empty sources.
    const BasesAplicacao bases{ReceitaFundebPrevista, ReceitaFundebArrecadada, baseFundeb(kValor1),
                               baseFundeb(kValor2)};
    // Appends orders 1 to 22 in the list's order; the net lines below look them up by order.
    for (const LinhaDespesaQ3 &l : linhasDespesa())
        AcrescentaDespesaQ3(impressao, CDS, 5, q3, l, bases);

    // Net amounts from the stored (rounded) rows; rows 12 and 22 are shown, not deducted.
    const QString liquidas = QStringLiteral("DESPESAS LÍQUIDAS");
    // The net lines read their rows from this snapshot of CDS rather than from CDS itself while
    // they append to it.
    ds::ClientDataSet copia(QStringLiteral("cdsCopia"));
    const MesmaOrigem mesmaOrigem(impressao, copia, CDS);
    copia.copyFrom(CDS);
    const auto linha = [&impressao, &copia](int ordem) {
        return ExecucaoDaOrdem(impressao, copia, ordem);
    };
    const auto deducao = [&impressao, &copia](int ordem) {
        return DeducaoDaOrdem(impressao, copia, ordem);
    };
    // Each line keeps the lines it was computed from as its sources.
    const auto acrescenta = [&impressao, &CDS](int ordem, const QString &grupo,
                                               const QString &titulo,
                                               const std::function<ValoresAplicacao()> &valores,
                                               const BasesAplicacao &b) {
        // There is one collection per appended line, so each row gets only the reads made while
        // its own values are computed.
        ColetaDeFontes coleta(impressao);
        AcrescentaAplicacao(impressao, CDS, 5, ordem, grupo, QString(), titulo, valores(), b);
        coleta.atribui(CDS, CamposLinhaAplicacao());
    };
    // Row 30 deducts rows 10, 11, 20 and 21, while rows 31 and 32 each deduct their own group's
    // pair.
    acrescenta(
        30, liquidas, QStringLiteral("TOTAL"),
        [&] {
            const ValoresAplicacao bruto = linha(1); // its sources first, in order
            return LiquidoAplicacao(bruto, {deducao(10), deducao(11), deducao(20), deducao(21)});
        },
        bases);
    acrescenta(
        31, liquidas, QStringLiteral("MAGISTÉRIO"),
        [&] {
            const ValoresAplicacao bruto = linha(2); // its sources first, in order
            return LiquidoAplicacao(bruto, {deducao(10), deducao(11)});
        },
        bases);
    acrescenta(
        32, liquidas, QStringLiteral("OUTRAS"),
        [&] {
            const ValoresAplicacao bruto = linha(3); // its sources first, in order
            return LiquidoAplicacao(bruto, {deducao(20), deducao(21)});
        },
        bases);

    // The percentages of the year's revenue alone, over the collected base before rounding.
    const QString percentual = QStringLiteral(
        "DESPESAS LÍQUIDAS - PERCENTUAL DE APLICAÇÃO CONSIDERADAS SOMENTE AS RECEITAS DO "
        "EXERCÍCIO");
    // Differs from bases only in the collected base, which is taken before rounding.
    const BasesAplicacao basesExercicio{ReceitaFundebPrevista,
                                        ReceitaFundebArrecadadaSemArredondamento,
                                        baseFundeb(kValor1), baseFundeb(kValor2)};
    // Copied again so that the snapshot holds rows 30 to 32, which linha(30) to linha(32) read.
    copia.copyFrom(CDS);
    acrescenta(
        40, percentual, QStringLiteral("TOTAL"), [&] { return linha(30); }, basesExercicio);
    acrescenta(
        41, percentual, QStringLiteral("MAGISTÉRIO"), [&] { return linha(31); }, basesExercicio);
    acrescenta(
        42, percentual, QStringLiteral("OUTRAS"), [&] { return linha(32); }, basesExercicio);
}
