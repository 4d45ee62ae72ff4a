#include "statements/indices/evolucao_indices.h"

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

namespace {

VariaveisPeriodo periodoAte(int ano, const QDate &ate, int divisor) {
    VariaveisPeriodo periodo;
    periodo.ano = QString::number(ano);
    periodo.dataInicial = QDate(ano, 1, 1);
    periodo.dataFinal = ate;
    periodo.DivisorUnidade = divisor;
    return periodo;
}

} // namespace

QList<ConsultaAgrupada> ConsultasDaEvolucao(int ano, const QDate &fim) {
    QList<ConsultaAgrupada> consultas;
    for (const QDate &ate : FinsDosMeses(fim)) {
        const VariaveisPeriodo periodo = periodoAte(ano, ate, 1);
        consultas += ConsultasIndicesLegais(periodo);
    }
    return consultas;
}

// The one place where the months are computed. A reading of the postings classes their dates
// by the dates it was cut at: cut at every month's end (ConsultasDaEvolucao), one reading answers
// each month as that month's own print would, and the year costs about one print. Within a
// month the units share the answers too (the unit only divides what the queries sum).
QList<EvolucaoIndices> CalculaEvolucao(Impressao &impressao, int ano, const QDate &fim,
                                       const QList<int> &divisores, OrigensDasCelulas *origens) {
    QList<EvolucaoIndices> evolucoes;
    for (const int divisor : divisores)
        evolucoes.append({ano, divisor, {}, {}});
    const QList<QDate> fins = FinsDosMeses(fim);
    for (const QDate &ate : fins) {
        const bool ultimo = ate == fins.last();
        // The widest period holds every posting the earlier months counted.
        std::optional<RegistroDeOrigens> registro;
        if (ultimo && origens)
            registro.emplace(impressao, *origens);
        for (EvolucaoIndices &e : evolucoes) {
            const VariaveisPeriodo periodo = periodoAte(ano, ate, e.divisor);
            // The last month's statements hold the forecast of the projection too.
            PrevisaoAnual previsao;
            e.meses.append(
                {periodo.dataInicial, ate,
                 CalculaIndicesLegais(impressao, periodo, ultimo ? &previsao : nullptr)});
            if (ultimo)
                e.projecao = ProjetaIndices(e.meses.last().indices, previsao);
        }
    }
    return evolucoes;
}
