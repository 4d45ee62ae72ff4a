#pragma once

#include "engine/impressao.h"
#include "engine/origem_celulas.h"
#include "statements/indices/projecao_indices.h"

#include <QDate>
#include <QList>
#include <QString>

// The legal minimums month by month: for each month of the fiscal year, the indicators from 1
// January to its last day, exactly as the legal minimums give them for that period, and, at the
// last month, the projection to 31 December.

struct MesEvolucao {
    QDate de;  // 1 January
    QDate ate; // the month's last day; the last month's is the evolution's end
    QList<IndiceLegal> indices;
};

struct EvolucaoIndices {
    int exercicio = 0;
    int divisor = 1; // 1 for R$, 1000 for R$ 1000
    QList<MesEvolucao> meses;
    QList<ProjecaoIndice> projecao;

    QDate fim() const { return meses.isEmpty() ? QDate() : meses.last().ate; }
};

// The end of each month from January to the month of `fim`, the last one `fim` itself.
QList<QDate> FinsDosMeses(const QDate &fim);

// Every grouped query of the evolution of the fiscal year `ano` up to `fim`, the projection's
// included: a print whose reading of the postings is planned from them (PlanoDeLeitura::das)
// answers every month from that one reading.
QList<ConsultaAgrupada> ConsultasDaEvolucao(int ano, const QDate &fim);

// The evolution of the fiscal year `ano` up to `fim`, in each unit divisor asked (1, 1000), in
// that order, every month asked in `impressao`: planned from ConsultasDaEvolucao (of this end or
// a later one), its one reading of the postings answers them all. The doubtful data of the
// widest period, the last month's, is recorded in `origens` when given. Database errors go to
// the caller.
QList<EvolucaoIndices> CalculaEvolucao(Impressao &impressao, int ano, const QDate &fim,
                                       const QList<int> &divisores,
                                       OrigensDasCelulas *origens = nullptr);
