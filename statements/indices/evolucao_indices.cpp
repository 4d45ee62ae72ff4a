#include "statements/indices/evolucao_indices.h"

#include "engine/executor_consultas.h"

#include <optional>

QList<QDate> FinsDosMeses(const QDate &fim) {
    QList<QDate> fins;
    if (!fim.isValid())
        return fins;
    for (int mes = 1; mes < fim.month(); ++mes)
        fins.append(QDate(fim.year(), mes, 1).addMonths(1).addDays(-1));
    fins.append(fim);
    return fins;
}

// The one place where the months are computed. Each month is a print of its own, the legal
// minimums of 1 January to its end: a print's reading of the postings classes their dates by
// that print's own dates, so one month cannot be answered from another's reading, and a scope
// around them all would send every month but the first to the host query by query. Within a
// month the units share its reading and its answers (the unit only divides what the queries
// sum). When one kept reading of the postings serves any period, the months share it here.
QList<EvolucaoIndices> CalculaEvolucao(int ano, const QDate &fim, const QList<int> &divisores,
                                       OrigensDasCelulas *origens) {
    QList<EvolucaoIndices> evolucoes;
    for (const int divisor : divisores)
        evolucoes.append({ano, divisor, {}, {}});
    const QDate inicio(ano, 1, 1);
    const QList<QDate> fins = FinsDosMeses(fim);
    for (const QDate &ate : fins) {
        const bool ultimo = ate == fins.last();
        MemoriaDeImpressao memoria(inicio, ate);
        // The widest period holds every posting the earlier months counted.
        std::optional<RegistroDeOrigens> registro;
        if (ultimo && origens)
            registro.emplace(*origens);
        for (EvolucaoIndices &e : evolucoes) {
            VariaveisPeriodo periodo;
            periodo.ano = QString::number(ano);
            periodo.dataInicial = inicio;
            periodo.dataFinal = ate;
            periodo.DivisorUnidade = e.divisor;
            e.meses.append({inicio, ate, CalculaIndicesLegais(periodo)});
            if (ultimo)
                e.projecao = ProjetaIndices(e.meses.last().indices, LePrevisaoAnual(periodo));
        }
    }
    return evolucoes;
}
