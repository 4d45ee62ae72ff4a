#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/periodo.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Impressao;

// The constitutional and legal minimums of education spending for a period and unit, each read
// from the statement that carries it: whether the municipality meets it and, when it does not,
// how much is still missing in money.

enum class SituacaoIndice { Cumprido, NaoCumprido, SemBase };

// "cumprido", "nao cumprido", "sem base": the words of the files.
QString TextoSituacao(SituacaoIndice situacao);
// The verdict whose file word is `texto`; SemBase for any other text.
SituacaoIndice SituacaoDoTexto(const QString &texto);
// "Cumprido", "Não cumprido", "Sem base": what people read.
QString RotuloSituacao(SituacaoIndice situacao);

// One column of an indicator (committed, liquidated, paid; or the transfer's one value).
struct ResultadoIndice {
    std::optional<double> percentual; // as the statement stores it; none without a base
    SituacaoIndice situacao = SituacaoIndice::SemBase;
    double falta = 0; // in the chosen unit, rounded to cents; 0 unless not met
    // What the percentage and what is missing are worked out from, in the chosen unit
    // rounded to cents: the revenue the minimum applies to, and the amount applied.
    double base = 0;
    double aplicado = 0;
    // The period ends before 31 December: the minimums are annual, so the verdict is partial.
    bool parcial = false;
};

// Whether a period ending on that date leaves part of its fiscal year out.
bool PeriodoParcial(const QDate &fim);
// "parcial: mínimo anual": what a partial verdict says beside itself.
QString RotuloParcial();

// The verdict on a stored percentage against the minimum (percent points): met when it reaches
// the minimum; without a percentage, or over a base of 0 or below (a percentage of a negative
// revenue means nothing), neither met nor not met. What is missing is minimum / 100 x base -
// applied, rounded to cents, and 0 when the percentage meets the minimum (a percentage rounded up
// to the minimum is met, as the statements say); a verdict of not met always has something
// missing: at least a cent, when the shortfall rounds to less.
ResultadoIndice AvaliaIndice(std::optional<double> percentual, double minimo, double base,
                             double aplicado);

struct ColunaIndice {
    QString nome; // "empenhado", "liquidado", "pago" or "valor"
    ResultadoIndice resultado;
};

struct IndiceLegal {
    QString codigo; // MDE, FUNDEB_MAGISTERIO, FUNDEB_TOTAL, REPASSE_DECENDIAL
    QString titulo;
    double minimo = 0;
    QString quadro; // the statement it is read from ("9", "5", "8")
    QList<ColunaIndice> colunas;
};

// What the statements forecast for the fiscal year, read at the end of a period, in its unit:
// the revenue each minimum applies to, and the updated appropriation that may be spent on it.
struct PrevisaoAnual {
    double receitaImpostos = 0;   // Statement 6's forecast base (own taxes, Union and State)
    double dotacaoMde = 0;        // Statement 6, part C: the "DESPESAS TOTAIS" rows
    double receitaFundeb = 0;     // Statement 5's forecast FUNDEB revenue
    double dotacaoFundeb = 0;     // Statement 5, part C, row 1 (total)
    double dotacaoMagisterio = 0; // Statement 5, part C, row 2 (teaching staff)
};

// Runs the generators of Statements 9 (part B, which runs 6 and 5), 5 (parts A and C) and 8
// for the period variables given (dates and unit), in the print, and reads the four indicators
// from them (the statements read one another: the print answers the same questions once). When
// `previsao` is given, the forecasts for the year are read into it from the same statements,
// none of them run again. Database errors go to the caller.
QList<IndiceLegal> CalculaIndicesLegais(Impressao &impressao, const VariaveisPeriodo &periodo,
                                        PrevisaoAnual *previsao = nullptr);
// Every grouped query CalculaIndicesLegais asks with the period variables given.
QList<ConsultaAgrupada> ConsultasIndicesLegais(const VariaveisPeriodo &periodo);

// The name of a column as a heading reads it ("Empenhado").
QString RotuloColunaIndice(const QString &nome);
