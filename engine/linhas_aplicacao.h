#pragma once

#include "engine/origem_celulas.h"
#include "platform/dataset/client_dataset.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>

class Impressao;

// The table of applied expenditure that Statements 5 (part C), 5.1 (part B) and 6 (part C)
// share: one row per line, with the updated appropriation and the amounts committed,
// liquidated and paid, each beside its percentage of a revenue base. Rows keep the order in
// which they are appended.
//
// QUADRO, ORDEM, GRUPO, SUBGRUPO, TITULO, DOTACAO, DOTACAO_PER, EMPENHADO, EMPENHADO_PER,
// LIQUIDADO, LIQUIDADO_PER, PAGO, PAGO_PER.

// Closes the dataset, adds the definitions when it has none (creating it), and opens it.
void CriaLayoutAplicacao(ds::ClientDataSet &cds);

// The amounts of one line as computed, before they are rounded for storage. A line without
// appropriation leaves DOTACAO and DOTACAO_PER null.
struct ValoresAplicacao {
    std::optional<double> dotacao;
    double empenhado = 0;
    double liquidado = 0;
    double pago = 0;
};

// The revenue bases the percentages are taken of: the appropriation's, and that of the three
// execution columns.
struct BasesAplicacao {
    double dotacao = 0;
    double execucao = 0;
    // The figures they are, with their own sources: what a percentage's drill-down shows as its
    // base (the value is the base above).
    LinhaFonte origemDotacao;
    LinhaFonte origemExecucao;
};

// value / base x 100 rounded to cents; none when the base is 0, so that the field stays NULL
// (and prints blank) instead of holding an infinity.
std::optional<double> PercentualAplicacao(double valor, double base);

// Appends one line: each amount rounded to cents, each percentage from the amount as given (the
// percentage recorded as the amount over its base, for the drill-down).
void AcrescentaAplicacao(Impressao &impressao, ds::ClientDataSet &cds, int quadro, int ordem,
                         const QString &grupo, const QString &subgrupo, const QString &titulo,
                         const ValoresAplicacao &valores, const BasesAplicacao &bases);

// The execution amounts of the line(s) with that ORDEM (sums; 0 when there is none).
ValoresAplicacao ExecucaoDaOrdem(Impressao &impressao, ds::ClientDataSet &cds, int ordem);

// ExecucaoDaOrdem of a line that another one subtracts: the rows read count with a minus sign.
ValoresAplicacao DeducaoDaOrdem(Impressao &impressao, ds::ClientDataSet &cds, int ordem);

// The first line's execution amounts less the sum of the others', column by column.
ValoresAplicacao LiquidoAplicacao(const ValoresAplicacao &bruto,
                                  std::initializer_list<ValoresAplicacao> deducoes);

// A line taken from Statement 3's rows: the appropriation is ATUALIZADO added up over the rows
// that pass filtroDotacao (no appropriation when it is empty); the execution is EMPENHADO,
// LIQUIDADO and PAGO added up over the rows that pass filtroExecucao.
struct LinhaDespesaQ3 {
    int ordem;
    QString grupo;
    QString subgrupo;
    QString titulo;
    QString filtroDotacao;
    QString filtroExecucao;
};
ValoresAplicacao SomaDespesaQ3(Impressao &impressao, ds::ClientDataSet &q3,
                               const LinhaDespesaQ3 &linha);

// The fields that tell the lines of an application table apart, for their sources.
inline QString CamposLinhaAplicacao() {
    return QStringLiteral("QUADRO;ORDEM;GRUPO;SUBGRUPO;TITULO");
}

// SomaDespesaQ3 appended as a line, the Statement 3 rows it added up kept as its sources.
void AcrescentaDespesaQ3(Impressao &impressao, ds::ClientDataSet &cds, int quadro,
                         ds::ClientDataSet &q3, const LinhaDespesaQ3 &linha,
                         const BasesAplicacao &bases);
