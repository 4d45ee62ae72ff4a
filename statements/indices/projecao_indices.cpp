/*
 * Carries one indicator to 31 December. The annual minimum is minimo % of the forecast base, and
 * each column's shortfall is that minimum less what it applied, never below 0. The appropriation
 * is then checked against the same minimum. For example, a minimum of 25 on a base of 1000 gives
 * 250; a column that applied 100 lacks 150, and an appropriation of 200 falls short by 50.
 */
#include "statements/indices/projecao_indices.h"

#include "engine/funcoes.h"

#include <algorithm>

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

// Only MDE and the two FUNDEB codes are projected, in the order the indicators come; the transfer
// and any other code are dropped.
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
