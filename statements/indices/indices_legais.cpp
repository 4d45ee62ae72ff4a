#include "statements/indices/indices_legais.h"

#include "engine/funcoes.h"
#include "engine/selecao_quadro.h"
#include "statements/quadro5/ensino_q5.h"
#include "statements/quadro6/ensino_q6.h"
#include "statements/quadro8/ensino_q8.h"
#include "statements/quadro9/ensino_q9.h"

#include <algorithm>

namespace {

const QString kColunas[] = {QStringLiteral("EMPENHADO"), QStringLiteral("LIQUIDADO"),
                            QStringLiteral("PAGO")};

// The verdict with the figures it was reached from, as the report prints them.
ResultadoIndice ComBaseEAplicado(ResultadoIndice r, double base, double aplicado) {
    r.base = ArredondaValor(2, base);
    r.aplicado = ArredondaValor(2, aplicado);
    return r;
}

// The first row of ORDEM `ordem`: each execution column and its percentage as stored.
QList<ColunaIndice> colunasDaOrdem(ds::ClientDataSet &cds, int ordem, double minimo, double base) {
    cds.setFilter(QStringLiteral("ORDEM = ") + QString::number(ordem));
    cds.setFiltered(true);
    cds.first();
    QList<ColunaIndice> colunas;
    for (const QString &campo : kColunas) {
        const bool existe = !cds.isEmpty();
        // Statement 9 adds up the percentages of Statement 6's rows, so a base of 0 reads 0
        // there: without a base there is no percentage, whatever the row holds.
        const std::optional<double> percentual =
            existe && base > 0 && !cds.isNull(campo + QStringLiteral("_PER"))
                ? std::optional<double>(cds.asFloat(campo + QStringLiteral("_PER")))
                : std::nullopt;
        const double aplicado = existe ? cds.asFloat(campo) : 0.0;
        colunas.append(
            {campo.toLower(),
             ComBaseEAplicado(AvaliaIndice(percentual, minimo, base, aplicado), base, aplicado)});
    }
    cds.setFiltered(false);
    cds.setFilter(QString());
    return colunas;
}

// The forecasts in parts C of Statements 5 and 6 of the period, and the forecast revenues their
// parts A left.
PrevisaoAnual lePrevisao(Impressao &impressao, ds::ClientDataSet &q5c, ds::ClientDataSet &q6c) {
    PrevisaoAnual p;
    const QString dotacao = QStringLiteral("DOTACAO");
    p.receitaFundeb = TEnsinoQ5::ReceitaFundebPrevista;
    p.dotacaoFundeb = ValorPrimeiraSelecao(impressao, q5c, QStringLiteral("ORDEM = 1"), dotacao);
    p.dotacaoMagisterio =
        ValorPrimeiraSelecao(impressao, q5c, QStringLiteral("ORDEM = 2"), dotacao);

    // The own-resource expenses are the three rows of "DESPESAS TOTAIS": early-childhood and
    // fundamental education and the retention for FUNDEB.
    p.receitaImpostos = TEnsinoQ6::ReceitaImpostosPrevista;
    p.dotacaoMde = SomaSelecao(impressao, q6c, QStringLiteral("ORDEM <= 3"), dotacao);
    return p;
}

} // namespace

QString TextoSituacao(SituacaoIndice situacao) {
    switch (situacao) {
    case SituacaoIndice::Cumprido:
        return QStringLiteral("cumprido");
    case SituacaoIndice::NaoCumprido:
        return QStringLiteral("nao cumprido");
    case SituacaoIndice::SemBase:
        break;
    }
    return QStringLiteral("sem base");
}

SituacaoIndice SituacaoDoTexto(const QString &texto) {
    for (const SituacaoIndice s : {SituacaoIndice::Cumprido, SituacaoIndice::NaoCumprido}) {
        if (texto == TextoSituacao(s))
            return s;
    }
    return SituacaoIndice::SemBase;
}

QString RotuloSituacao(SituacaoIndice situacao) {
    switch (situacao) {
    case SituacaoIndice::Cumprido:
        return QStringLiteral("Cumprido");
    case SituacaoIndice::NaoCumprido:
        return QStringLiteral("Não cumprido");
    case SituacaoIndice::SemBase:
        break;
    }
    return QStringLiteral("Sem base");
}

bool PeriodoParcial(const QDate &fim) {
    return fim.isValid() && fim < QDate(fim.year(), 12, 31);
}

QString RotuloParcial() {
    return QStringLiteral("parcial: mínimo anual");
}

QString RotuloColunaIndice(const QString &nome) {
    if (nome == QStringLiteral("empenhado"))
        return QStringLiteral("Empenhado");
    if (nome == QStringLiteral("liquidado"))
        return QStringLiteral("Liquidado");
    if (nome == QStringLiteral("pago"))
        return QStringLiteral("Pago");
    return QStringLiteral("Valor");
}

ResultadoIndice AvaliaIndice(std::optional<double> percentual, double minimo, double base,
                             double aplicado) {
    ResultadoIndice r;
    r.percentual = percentual;
    if (!percentual || base <= 0) {
        r.situacao = SituacaoIndice::SemBase;
        return r;
    }
    r.situacao = *percentual >= minimo ? SituacaoIndice::Cumprido : SituacaoIndice::NaoCumprido;
    // Statement 9 adds up rounded percentages: one a hair under the minimum can stand beside
    // amounts that reach it, and not met must still say what is missing.
    if (r.situacao == SituacaoIndice::NaoCumprido)
        r.falta = std::max(0.01, ArredondaValor(2, minimo / 100 * base - aplicado));
    return r;
}

QList<ConsultaAgrupada> ConsultasIndicesLegais(const VariaveisPeriodo &periodo) {
    return TEnsinoQ9::consultas(periodo) + TEnsinoQ5::consultas(periodo) +
           TEnsinoQ8::consultas(periodo);
}

QList<IndiceLegal> CalculaIndicesLegais(Impressao &impressao, const VariaveisPeriodo &periodo,
                                        PrevisaoAnual *previsao) {
    QList<IndiceLegal> indices;

    // Own resources: Statement 9's first application row, over Statement 6's collected base
    // (left by the part A that Statement 9's part B runs).
    TEnsinoQ9::periodo = periodo;
    ds::ClientDataSet q9a(QStringLiteral("cdsQ9A1"));
    ds::ClientDataSet q9b(QStringLiteral("cdsQ9B"));
    ds::ClientDataSet q6c(QStringLiteral("cdsQ6C"));
    TEnsinoQ9::GeraQuadroA(impressao, q9a);
    TEnsinoQ9::GeraQuadroB(impressao, q9b, &q6c);
    indices.append({QStringLiteral("MDE"),
                    QStringLiteral("Manutenção e desenvolvimento do ensino (recursos próprios)"),
                    25, QStringLiteral("9"),
                    colunasDaOrdem(q9b, 1, 25, TEnsinoQ6::ReceitaImpostosArrecadada)});

    // FUNDEB: Statement 5's percentage rows, over the FUNDEB revenue before rounding.
    TEnsinoQ5::periodo = periodo;
    ds::ClientDataSet q5a(QStringLiteral("cdsQ5A"));
    ds::ClientDataSet q5c(QStringLiteral("cdsQ5C"));
    TEnsinoQ5::GeraQuadroA(impressao, q5a);
    TEnsinoQ5::GeraQuadroC(impressao, q5c);
    const double fundeb = TEnsinoQ5::ReceitaFundebArrecadadaSemArredondamento;
    indices.append({QStringLiteral("FUNDEB_MAGISTERIO"),
                    QStringLiteral("FUNDEB aplicado no magistério"), 60, QStringLiteral("5"),
                    colunasDaOrdem(q5c, 41, 60, fundeb)});
    indices.append({QStringLiteral("FUNDEB_TOTAL"), QStringLiteral("FUNDEB aplicado no total"), 95,
                    QStringLiteral("5"), colunasDaOrdem(q5c, 40, 95, fundeb)});
    if (previsao)
        *previsao = lePrevisao(impressao, q5c, q6c);

    // The ten-day transfer: Statement 8's one percentage; without revenue (or with a negative
    // one) there is no base.
    TEnsinoQ8::periodo = periodo;
    const TEnsinoQ8::Repasse repasse = TEnsinoQ8::CalculaRepasse(impressao);
    const std::optional<double> percentual =
        repasse.receita <= 0 ? std::nullopt : std::optional<double>(repasse.percentual);
    indices.append(
        {QStringLiteral("REPASSE_DECENDIAL"),
         QStringLiteral("Repasse decendial (estimativa do Quadro 8)"),
         25,
         QStringLiteral("8"),
         {{QStringLiteral("valor"),
           ComBaseEAplicado(AvaliaIndice(percentual, 25, repasse.receita, repasse.repasses),
                            repasse.receita, repasse.repasses)}}});

    // The minimums are annual: before the end of the year every verdict is partial.
    for (IndiceLegal &indice : indices) {
        for (ColunaIndice &coluna : indice.colunas)
            coluna.resultado.parcial = PeriodoParcial(periodo.dataFinal);
    }
    return indices;
}
