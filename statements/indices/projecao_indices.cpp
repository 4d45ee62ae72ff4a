#include "statements/indices/projecao_indices.h"

#include "engine/funcoes.h"
#include "engine/selecao_quadro.h"
#include "statements/quadro5/ensino_q5.h"
#include "statements/quadro6/ensino_q6.h"

#include <algorithm>

QList<ConsultaAgrupada> ConsultasPrevisaoAnual(const VariaveisPeriodo &periodo) {
    return TEnsinoQ5::consultas(periodo) + TEnsinoQ6::consultas(periodo);
}

PrevisaoAnual LePrevisaoAnual(Impressao &impressao, const VariaveisPeriodo &periodo) {
    PrevisaoAnual p;
    const QString dotacao = QStringLiteral("DOTACAO");
    // Part C of Statement 6 reads part C of 5, whose percentages want the bases of part A.
    TEnsinoQ5::periodo = periodo;
    ds::ClientDataSet q5a(QStringLiteral("cdsQ5A"));
    ds::ClientDataSet q5c(QStringLiteral("cdsQ5C"));
    TEnsinoQ5::GeraQuadroA(impressao, q5a);
    TEnsinoQ5::GeraQuadroC(impressao, q5c);
    p.receitaFundeb = TEnsinoQ5::ReceitaFundebPrevista;
    p.dotacaoFundeb = ValorPrimeiraSelecao(impressao, q5c, QStringLiteral("ORDEM = 1"), dotacao);
    p.dotacaoMagisterio =
        ValorPrimeiraSelecao(impressao, q5c, QStringLiteral("ORDEM = 2"), dotacao);

    // The own-resource expenses are the three rows of "DESPESAS TOTAIS": early-childhood and
    // fundamental education and the retention for FUNDEB.
    TEnsinoQ6::periodo = periodo;
    ds::ClientDataSet q6a(QStringLiteral("cdsQ6A"));
    ds::ClientDataSet q6c(QStringLiteral("cdsQ6C"));
    TEnsinoQ6::GeraQuadroA(impressao, q6a);
    TEnsinoQ6::GeraQuadroC(impressao, q6c);
    p.receitaImpostos = TEnsinoQ6::ReceitaImpostosPrevista;
    p.dotacaoMde = SomaSelecao(impressao, q6c, QStringLiteral("ORDEM <= 3"), dotacao);
    return p;
}

ProjecaoIndice ProjetaIndice(const IndiceLegal &indice, double basePrevista, double dotacao) {
    ProjecaoIndice p;
    p.codigo = indice.codigo;
    p.titulo = indice.titulo;
    p.minimo = indice.minimo;
    p.basePrevista = ArredondaValor(2, basePrevista);
    p.dotacao = ArredondaValor(2, dotacao);
    // A forecast of nothing, or of less, sets no minimum to reach.
    if (p.basePrevista > 0)
        p.minimoAnual = ArredondaValor(2, indice.minimo / 100 * basePrevista);
    for (const ColunaIndice &c : indice.colunas) {
        ColunaProjetada coluna{c.nome, c.resultado.aplicado, std::nullopt};
        if (p.minimoAnual)
            coluna.falta = std::max(0.0, ArredondaValor(2, *p.minimoAnual - coluna.aplicado));
        p.colunas.append(coluna);
    }
    if (p.minimoAnual) {
        p.dotacaoSuficiente = p.dotacao >= *p.minimoAnual;
        if (!*p.dotacaoSuficiente)
            p.faltaDotacao = ArredondaValor(2, *p.minimoAnual - p.dotacao);
    }
    return p;
}

QList<ProjecaoIndice> ProjetaIndices(const QList<IndiceLegal> &indices,
                                     const PrevisaoAnual &previsao) {
    QList<ProjecaoIndice> projecao;
    for (const IndiceLegal &i : indices) {
        if (i.codigo == QStringLiteral("MDE"))
            projecao.append(ProjetaIndice(i, previsao.receitaImpostos, previsao.dotacaoMde));
        else if (i.codigo == QStringLiteral("FUNDEB_MAGISTERIO"))
            projecao.append(ProjetaIndice(i, previsao.receitaFundeb, previsao.dotacaoMagisterio));
        else if (i.codigo == QStringLiteral("FUNDEB_TOTAL"))
            projecao.append(ProjetaIndice(i, previsao.receitaFundeb, previsao.dotacaoFundeb));
    }
    return projecao;
}
