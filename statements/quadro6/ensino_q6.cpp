#include "statements/quadro6/ensino_q6.h"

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
#include "statements/quadro5/ensino_q5.h"
#include "statements/quadro5/linhas_q5.h"

#include <functional>

VariaveisPeriodo TEnsinoQ6::periodo;

QList<ConsultaAgrupada> TEnsinoQ6::consultas(const VariaveisPeriodo &p) {
    return TEnsinoQ5::consultas(p);
}
double TEnsinoQ6::ReceitaImpostosPrevista = 0;
double TEnsinoQ6::ReceitaImpostosArrecadada = 0;

namespace {

const QString kPrevAtual = QStringLiteral("PREV_ATUAL");
const QString kValor1 = QStringLiteral("VALOR1");
const QString kValor2 = QStringLiteral("VALOR2");
const QString kAcumulado = QStringLiteral("ACUMULADO");
const QString kEmpenhado = QStringLiteral("EMPENHADO");
const QString kLiquidado = QStringLiteral("LIQUIDADO");
const QString kPago = QStringLiteral("PAGO");

ds::ClientDataSet quadro1(Impressao &impressao) {
    TEnsinoQ1::periodo = TEnsinoQ6::periodo;
    ds::ClientDataSet q1(QStringLiteral("cdsQ1"));
    TEnsinoQ1::GeraQuadro(impressao, q1);
    return q1;
}

QString seq(int n) {
    return QStringLiteral("SEQ = ") + QString::number(n).rightJustified(4, QLatin1Char('0'));
}

double positivo(double x) {
    return x < 0 ? x * -1 : x;
}

// Part C's selections over Statement 3's rows: own resources, and the subfunctions and
// application groups of each stage of education.
const QString kProprios = QStringLiteral("(FONGRUPO = '01' OR FONGRUPO = '03' OR FONGRUPO = '04')");
const QString kDotacaoInfantil =
    QStringLiteral("(SUBFUNCAO = '365' OR SUBFUNCAO = '367' OR SUBFUNCAO = '122')");
const QString kExecucaoInfantil = QStringLiteral(
    "((VINGRUPO = '200' AND (SUBFUNCAO = '122' OR SUBFUNCAO = '365')) OR "
    "((VINGRUPO = '210' OR VINGRUPO = '211' OR VINGRUPO = '212' OR VINGRUPO = '213') AND "
    "(SUBFUNCAO = '122' OR SUBFUNCAO = '365' OR SUBFUNCAO = '366' OR SUBFUNCAO = '367' OR "
    "SUBFUNCAO = '368')) OR "
    "((VINGRUPO = '240' OR VINGRUPO = '241') AND SUBFUNCAO = '367'))");
const QString kDotacaoFundamental =
    QStringLiteral("(SUBFUNCAO = '361' OR SUBFUNCAO = '366' OR SUBFUNCAO = '368')");
const QString kExecucaoFundamental = QStringLiteral(
    "((VINGRUPO = '200' AND (SUBFUNCAO = '361' OR SUBFUNCAO = '366' OR SUBFUNCAO = '367')) OR "
    "((VINGRUPO = '220' OR VINGRUPO = '221') AND "
    "(SUBFUNCAO = '122' OR SUBFUNCAO = '361' OR SUBFUNCAO = '366' OR SUBFUNCAO = '367' OR "
    "SUBFUNCAO = '368')))");

ValoresAplicacao execucao(double empenhado, double liquidado, double pago) {
    ValoresAplicacao v;
    v.empenhado = empenhado;
    v.liquidado = liquidado;
    v.pago = pago;
    return v;
}

// The FUNDEB retained and not applied: of what was retained (when the transfers made up for
// more than the retentions) or of what was received, the part that Statement 5's FUNDEB
// expenses did not reach; never negative.
ValoresAplicacao fundebNaoAplicado(Impressao &impressao) {
    TEnsinoQ5::periodo = TEnsinoQ6::periodo;
    ds::ClientDataSet q5b(QStringLiteral("cdsQ5B"));
    TEnsinoQ5::GeraQuadroB(impressao, q5b);
    const QString apuracao = QStringLiteral("ORDEM = 2");
    double recebido = 0;
    double retido = 0;
    double diferenca = 0;
    QList<LinhaFonte> fontesRecebido;
    QList<LinhaFonte> fontesRetido;
    {
        ColetaDeFontes coleta(impressao);
        recebido = ValorPrimeiraSelecao(impressao, q5b, apuracao, QStringLiteral("VALOR1"));
        fontesRecebido = coleta.retira();
        retido = ValorPrimeiraSelecao(impressao, q5b, apuracao, QStringLiteral("VALOR2"));
        fontesRetido = coleta.retira();
        // Which of the two is the base; not a part of the amount.
        diferenca = ValorPrimeiraSelecao(impressao, q5b, QStringLiteral("ORDEM = 3"),
                                         QStringLiteral("VALOR2"));
    }

    TEnsinoQ5::periodo = TEnsinoQ6::periodo;
    ds::ClientDataSet q5c(QStringLiteral("cdsQ5C"));
    TEnsinoQ5::GeraQuadroC(impressao, q5c);
    const QString total = QStringLiteral("QUADRO = 5 AND ORDEM = 1");

    const double base = diferenca > 0 ? retido : recebido;
    const QList<LinhaFonte> &fontesBase = diferenca > 0 ? fontesRetido : fontesRecebido;
    // The base less what was applied; when nothing is left, neither counts.
    const auto naoAplicado = [&](const QString &campo) {
        QList<LinhaFonte> fontesAplicado;
        double aplicado = 0;
        {
            ColetaDeFontes coleta(impressao);
            aplicado = ValorPrimeiraSelecao(impressao, q5c, total, campo);
            fontesAplicado = coleta.retira();
        }
        const double conta = base > aplicado ? 1 : 0;
        ColetaDeFontes::junta(impressao, ContamEm(fontesBase, campo, conta) +
                                             ContamEm(fontesAplicado, campo, -conta));
        return base > aplicado ? ArredondaValor(2, base - aplicado) : 0.0;
    };
    // One after the other, so that the rows read come in the columns' order.
    const double empenhado = naoAplicado(kEmpenhado);
    const double liquidado = naoAplicado(kLiquidado);
    return execucao(empenhado, liquidado, naoAplicado(kPago));
}

// The revenue rows of part A that make the base of part B, as its sources.
QList<LinhaFonte> &fontesDaBase() {
    static QList<LinhaFonte> fontes;
    return fontes;
}

// The base of part C's percentages: part A's three revenue rows, the column given.
LinhaFonte baseDaReceita(const QString &campo) {
    LinhaFonte base;
    base.dataset = QStringLiteral("cdsQ6A");
    base.titulo = QStringLiteral("RECEITAS DE IMPOSTOS (Próprios e Transferências)");
    base.campo = campo;
    for (const LinhaFonte &f : fontesDaBase()) {
        if (f.campo == campo)
            base.fontes.append(f);
    }
    return base;
}

} // namespace

void TEnsinoQ6::GeraQuadroA(Impressao &impressao, ds::ClientDataSet &CDS) {
    CriaLayoutBlocoReceitas(CDS);
    GravaCacheQuadro(impressao, CDS, QStringLiteral("QUELVARQ6A.XML"));
    ds::ClientDataSet q1 = quadro1(impressao);
    fontesDaBase().clear();

    const struct {
        int ordem;
        const char *subgrupo;
        const char *titulo;
        int seq;
    } linhas[] = {
        {1, "RECEITAS", "Próprios", 2},
        {2, "RECEITAS", "Transferências da União", 31},
        {2, "RECEITAS", "Transferências do Estado", 40},
        {2, "RETENÇÃO", "Retenções ao FUNDEB", 61},
    };
    double prevista = 0;
    double arrecadada = 0;
    int n = 0;
    for (const auto &l : linhas) {
        // Each line keeps the row of Statement 1 it was read from: the updated forecast in the
        // first column, the collection in the second.
        ColetaDeFontes coleta(impressao);
        const double p = SomaSelecao(impressao, q1, seq(l.seq), kPrevAtual);
        const double a = SomaSelecao(impressao, q1, seq(l.seq), kAcumulado);
        AcrescentaBlocoReceitas(CDS, l.ordem, QStringLiteral("RECEITAS DE IMPOSTOS"),
                                QString::fromUtf8(l.subgrupo), QString::fromUtf8(l.titulo),
                                ArredondaValor(2, p), ArredondaValor(2, a));
        AtribuiFontes(impressao, CDS, QStringLiteral("ORDEM;GRUPO;SUBGRUPO;TITULO"),
                      ContamEm(coleta.retira(), {{kPrevAtual, kValor1}, {kAcumulado, kValor2}}));
        // The base is the three revenue rows; the retention row stays out of it.
        if (++n <= 3) {
            prevista += p;
            arrecadada += a;
            ColetaDeFontes linhaDaBase(impressao);
            ColetaDeFontes::leu(impressao, CDS, kValor1);
            ColetaDeFontes::leu(impressao, CDS, kValor2);
            fontesDaBase().append(linhaDaBase.retira());
        }
        if (n == 3) {
            ReceitaImpostosPrevista = prevista;
            ReceitaImpostosArrecadada = arrecadada;
        }
    }
}

void TEnsinoQ6::GeraQuadroB(Impressao &impressao, ds::ClientDataSet &CDS) {
    CriaLayoutBlocoApuracao(CDS);
    GravaCacheQuadro(impressao, CDS, QStringLiteral("QUELVARQ6B.XML"));
    AcrescentaBlocoApuracao(CDS, 1, QStringLiteral("APLICAÇÃO MÍNIMA CONSTITUCIONAL"),
                            QStringLiteral("Prev. Atualizada (no Exer)"),
                            QStringLiteral("Até Período (Arrec.)"),
                            ArredondaValor(2, ReceitaImpostosPrevista * 25 / 100),
                            ArredondaValor(2, ReceitaImpostosArrecadada * 25 / 100));
    AtribuiFontes(impressao, CDS, QStringLiteral("ORDEM;GRUPO"),
                  ContamEm(fontesDaBase(), {{kValor1, kValor1}, {kValor2, kValor2}}, 0.25));
}

void TEnsinoQ6::GeraQuadroC(Impressao &impressao, ds::ClientDataSet &CDS) {
    CriaLayoutAplicacao(CDS);
    GravaCacheQuadro(impressao, CDS, QStringLiteral("QUELVARQ6C.XML"));
    const BasesAplicacao bases{ReceitaImpostosPrevista, ReceitaImpostosArrecadada,
                               baseDaReceita(kValor1), baseDaReceita(kValor2)};
    const QString totais = QStringLiteral("DESPESAS TOTAIS");
    const QString total = QStringLiteral("TOTAL");
    const QString infantil = QStringLiteral("EDUCAÇÃO INFANTIL");
    const QString fundamental = QStringLiteral("ENSINO FUNDAMENTAL");
    const QString retencao = QStringLiteral("RETENÇÃO AO FUNDEB");

    TEnsinoQ3::periodo = periodo;
    ds::ClientDataSet q3(QStringLiteral("cdsQ3"));
    TEnsinoQ3::GeraQuadro(impressao, q3, QString());
    const auto e = CondicoesE;
    for (const LinhaDespesaQ3 &l : {
             LinhaDespesaQ3{2, totais, total, infantil, e({kProprios, kDotacaoInfantil}),
                            e({kProprios, kExecucaoInfantil})},
             LinhaDespesaQ3{1, totais, total, fundamental, e({kProprios, kDotacaoFundamental}),
                            e({kProprios, kExecucaoFundamental})},
         })
        AcrescentaDespesaQ3(impressao, CDS, 6, q3, l, bases);

    // The FUNDEB retentions of Statement 1, shown positive.
    ds::ClientDataSet q1 = quadro1(impressao);
    {
        // The one collection counts in each execution column, the forecast in the
        // appropriation; each with the sign that makes it positive.
        ColetaDeFontes coleta(impressao);
        const double retido = SomaSelecao(impressao, q1, seq(61), kAcumulado);
        const QList<LinhaFonte> fontesRetido = coleta.retira();
        const double previsto = SomaSelecao(impressao, q1, seq(61), kPrevAtual);
        const QList<LinhaFonte> fontesPrevisto = coleta.retira();
        ValoresAplicacao retencoes = execucao(positivo(retido), positivo(retido), positivo(retido));
        retencoes.dotacao = positivo(previsto);
        AcrescentaAplicacao(impressao, CDS, 6, 3, totais, total, retencao, retencoes, bases);
        AtribuiFontes(
            impressao, CDS, CamposLinhaAplicacao(),
            ContamEm(fontesRetido, QStringList{kEmpenhado, kLiquidado, kPago}, SinalDe(retido)) +
                ContamEm(fontesPrevisto, QStringLiteral("DOTACAO"), SinalDe(previsto)));
    }

    // The financial income of the own-resource accounts of each stage (Statement 2).
    TEnsinoQ2::periodo = periodo;
    ds::ClientDataSet q2(QStringLiteral("cdsQ2"));
    TEnsinoQ2::GeraQuadro(impressao, q2, BaseCalculoQuadro2);
    const QString deducoes = QStringLiteral("DEDUÇÕES");
    const QString ganhos = QStringLiteral("(-) Ganhos de Aplicações Financeiras");
    const auto rendimentos = [&impressao, &q2](const char *vingrupo) {
        // The one amount is deducted from each execution column.
        const LeiturasContamEm emCadaColuna(impressao, 1, {kEmpenhado, kLiquidado, kPago});
        const double v =
            SomaSelecao(impressao, q2,
                        QStringLiteral("SEQ = 0002 AND FONGRUPO = '01' AND VINGRUPO = '") +
                            QLatin1String(vingrupo) + QLatin1Char('\''),
                        kAcumulado);
        return execucao(v, v, v);
    };
    // Each deduction keeps the rows of the statements it was read from.
    const auto deducao = [&](int ordem, const QString &subgrupo, const QString &titulo,
                             const std::function<ValoresAplicacao()> &valores) {
        ColetaDeFontes coleta(impressao);
        AcrescentaAplicacao(impressao, CDS, 6, ordem, deducoes, subgrupo, titulo, valores(), bases);
        coleta.atribui(CDS, CamposLinhaAplicacao());
    };
    deducao(20, QStringLiteral("ENSINO INFANTIL"), ganhos, [&] { return rendimentos("211"); });
    deducao(10, fundamental, ganhos, [&] { return rendimentos("221"); });

    const QString naoAplicado = QStringLiteral("FUNDEB RETIDO E NÃO APLICADO NO RETORNO");
    deducao(25, naoAplicado, naoAplicado, [&] { return fundebNaoAplicado(impressao); });

    // Net amounts from the stored (rounded) rows.
    ds::ClientDataSet copia(QStringLiteral("cdsCopia"));
    const MesmaOrigem mesmaOrigem(impressao, copia, CDS);
    copia.copyFrom(CDS);
    const auto linha = [&impressao, &copia](int ordem) {
        return ExecucaoDaOrdem(impressao, copia, ordem);
    };
    const auto subtraida = [&impressao, &copia](int ordem) {
        return DeducaoDaOrdem(impressao, copia, ordem);
    };
    const QString liquidas = QStringLiteral("DESPESAS LÍQUIDAS");
    // Each net line keeps the lines it was computed from as its sources.
    const auto acrescenta = [&](int ordem, const QString &titulo,
                                const std::function<ValoresAplicacao()> &valores) {
        ColetaDeFontes coleta(impressao);
        AcrescentaAplicacao(impressao, CDS, 6, ordem, liquidas, total, titulo, valores(), bases);
        coleta.atribui(CDS, CamposLinhaAplicacao());
    };
    acrescenta(31, infantil, [&] {
        const ValoresAplicacao bruto = linha(2); // its sources first, in order
        return LiquidoAplicacao(bruto, {subtraida(20)});
    });
    acrescenta(30, fundamental, [&] {
        const ValoresAplicacao bruto = linha(1); // its sources first, in order
        return LiquidoAplicacao(bruto, {subtraida(10)});
    });
    acrescenta(32, retencao, [&] {
        const ValoresAplicacao bruto = linha(3); // its sources first, in order
        return LiquidoAplicacao(bruto, {subtraida(25)});
    });
}
