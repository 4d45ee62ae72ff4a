#pragma once

#include "statements/indices/indices_legais.h"

#include <QList>
#include <QString>

#include <optional>

struct ColunaProjetada {
    QString nome; // "empenhado", "liquidado", "pago"
    double aplicado = 0;
    // Still needed by 31 December: the annual minimum less what is applied, never below 0;
    // none without a forecast.
    std::optional<double> falta;
};

// One indicator carried to the end of the year on the forecast revenue. Amounts in the unit,
// rounded to cents.
struct ProjecaoIndice {
    QString codigo;
    QString titulo;
    double minimo = 0;       // percent
    double basePrevista = 0; // the forecast revenue the minimum applies to
    // minimo % of the forecast base; none when there is no forecast (0 or below).
    std::optional<double> minimoAnual;
    QList<ColunaProjetada> colunas;
    double dotacao = 0;
    // Whether the updated appropriation reaches the annual minimum at all, and by how much it
    // falls short; none without a forecast.
    std::optional<bool> dotacaoSuficiente;
    double faltaDotacao = 0;
};

// The projection of one indicator from what its columns applied so far, the forecast revenue
// of its minimum and the appropriation that may be spent on it.
ProjecaoIndice ProjetaIndice(const IndiceLegal &indice, double basePrevista, double dotacao);

// The indicators with a forecast base in the statements (own resources and the two FUNDEB
// minimums; the ten-day transfer has none), projected from the period's indicators.
QList<ProjecaoIndice> ProjetaIndices(const QList<IndiceLegal> &indices,
                                     const PrevisaoAnual &previsao);
