#pragma once

#include "engine/origem_celulas.h"
#include "platform/dataset/client_dataset.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// What one cell of a printed dataset is made of, as the drill-down (a double-click in the
// preview, the batch tool's --lancamentos) lists it: the postings of a figure summed from them;
// the cells of a composite figure, each of the same column of its source row (or of the
// columns the figure is computed from) with how it counts, their total the figure before its
// unit and rounding; the numerator and base of a percentage; or why there is nothing to list.
enum class TipoComposicao { Lancamentos, Fontes, Percentual, Texto, Nada };

struct ComposicaoCelula {
    TipoComposicao tipo = TipoComposicao::Nada;
    QList<ParcelaCelula> parcelas; // Lancamentos
    QList<LinhaFonte> fontes;      // Fontes; Percentual: the numerator, then the base
    double total = 0;              // Fontes: the sum of value x factor; Percentual: the ratio x 100
    QString motivo;                // Texto, Nada: why nothing is listed
};

// `legenda` names the field in the reasons (the column's heading); without one, the field's name.
ComposicaoCelula ComposicaoDaCelula(const OrigensDasCelulas &origens, const ds::ClientDataSet *cds,
                                    const QVariantMap &linha, const QString &campo,
                                    const QString &legenda = {});

// The composition of a source cell listed by another composition (its own postings or cells).
ComposicaoCelula ComposicaoDaFonte(const LinhaFonte &fonte);

// The sources' values, each times its factor, added up.
double TotalDasFontes(const QList<LinhaFonte> &fontes);

// How a source counts, as people read it: "+", "−", "× 25 %", "não conta"; in a percentage
// "numerador" and "base" (`indice` is its place in the list).
QString ContaComo(const ComposicaoCelula &composicao, int indice);

// The cells of a composition as a dataset (QUADRO, LINHA, CAMPO, VALOR, CONTA_COMO,
// FORMADO_POR), for the exports.
void PreencheFontes(ds::ClientDataSet &cds, const ComposicaoCelula &composicao);
