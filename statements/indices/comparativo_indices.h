#pragma once

#include "engine/leituras_guardadas.h"
#include "platform/dataset/client_dataset.h"
#include "statements/indices/indices_legais.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The legal minimums of several fiscal years side by side: the same days and months in each
// year, each year read from its own database (read-only, with its own client record and its
// own coding of revenues) in a print of its own, exactly as that year's legal minimums.

// The same day and month in `ano`; 29 February becomes 28 February in a common year.
QDate MesmaDataNoAno(const QDate &data, int ano);

// A year's period of the comparison: the same days and months as the chosen one.
struct PeriodoDoAno {
    QDate de;
    QDate ate;
};
// The chosen period in each year: from the chosen dates (the whole year when none are given)
// or the quarter (1..4, 0 for none).
PeriodoDoAno PeriodoNoAno(int ano, int trimestre, const QDate &de, const QDate &ate);

struct ExercicioComparado {
    int exercicio = 0;
    PeriodoDoAno periodo;
    QList<IndiceLegal> indices;
};

// A year left out, and why ("base de dados não encontrada: ...").
struct ExercicioAusente {
    int exercicio = 0;
    QString motivo;
};

struct ComparativoIndices {
    int divisor = 1; // 1 for R$, 1000 for R$ 1000
    QList<ExercicioComparado> anos;
    QList<ExercicioAusente> ausentes;
};

// What the comparison tells as it goes (the year being read, a year left out).
using AvisoComparativo = std::function<void(const QString &)>;

// Computes one year on its database, open as `dm` while it runs, for the year's period: why the
// year cannot be read (a refusal's message), empty when it was.
using CalculoDoAno = std::function<QString(int exercicio, const PeriodoDoAno &periodo)>;
// The walk of every comparison of years: for each year in `anos` (ascending), its period, its
// database opened read-only with its own client record, and `calcula` on it; a year that
// cannot be read (the database, the refusal, a database error) is said through `aviso` and
// returned with its reason. A cancelled run stops (rethrown).
QList<ExercicioAusente> PercorreExercicios(const QList<int> &anos, int trimestre, const QDate &de,
                                           const QDate &ate, const AvisoComparativo &aviso,
                                           const CalculoDoAno &calcula);

// Reads each year in `anos` (ascending) in turn: opens its database, checks its client record,
// and computes its legal minimums for its period in a print of its own. A year that cannot be
// read (no database, a damaged one, another year's, a period its postings do not reach yet) is
// named in `ausentes` and left out; never fatal. Database errors of a year once opened are
// reasons too, and a cancelled run stops (rethrown). `guardadas`: the postings' sums kept
// between prints (each database's own), which answer a year whose postings have not changed.
ComparativoIndices ComparaIndices(const QList<int> &anos, int trimestre, const QDate &de,
                                  const QDate &ate, int divisor, const AvisoComparativo &aviso = {},
                                  std::shared_ptr<LeiturasGuardadas> guardadas = {});

// The change in percentage points from one year's percentage to the next, rounded to
// hundredths; none when either has no percentage.
std::optional<double> VariacaoEmPontos(const ResultadoIndice &anterior,
                                       const ResultadoIndice &atual);

// One row per indicator column and measure: CODIGO, TITULO, MINIMO, COLUNA, MEDIDA
// ("PERCENTUAL", "VARIACAO_PP", "BASE", "APLICADO", "FALTA"), then one column per compared
// year, named by the year ("2017"), NULL where the year has no such figure.
void PreencheComparativoIndices(ds::ClientDataSet &cds, const ComparativoIndices &comparativo);
