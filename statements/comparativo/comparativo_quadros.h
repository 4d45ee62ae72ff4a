#pragma once

#include "engine/leituras_guardadas.h"
#include "engine/relatorio_base.h"
#include "platform/dataset/client_dataset.h"
#include "statements/indices/comparativo_indices.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The main lines of a statement across several fiscal years: Statement 1's revenue base,
// Statement 6's applications, Statement 9's summary. Each year is that year's own statement
// (its coding of revenues and expenses), computed in a print of its own on its own database,
// read-only, for the same days and months in each year (PeriodoNoAno).

// The statements that can be compared, in the order of the statement list: "1", "6", "9".
QStringList QuadrosComparaveis();
// The statement's title in the comparison ("Receitas de Impostos"); empty when it cannot be
// compared.
QString TituloQuadroComparado(const QString &quadro);

// One main line of the statement in one of its amount columns.
struct LinhaComparada {
    QString parte;  // the part or group of the statement it belongs to
    QString titulo; // the line's own title, without the statement's leading blanks
    QString coluna; // the amount column ("Arrecadação até o Período", "Despesa Empenhada")
    int nivel = 0;  // how deep the line sits under its part (0: its part's total)
};

// One compared year: the figure of each line (in the order of ComparativoQuadro::linhas,
// rounded to cents in the chosen unit as the statement prints it; none where the year's
// statement has no such figure) and the year's statement as computed, whose datasets are the
// year's own output (its report is not printed from here: the year's database, which its
// frame reads, is closed once the year is read).
struct QuadroDoAno {
    int exercicio = 0;
    PeriodoDoAno periodo;
    QList<std::optional<double>> valores;
    std::shared_ptr<TdmRelatorio> modulo;
};

struct ComparativoQuadro {
    QString quadro;  // "1", "6" or "9"
    int divisor = 1; // 1 for R$, 1000 for R$ 1000
    QList<LinhaComparada> linhas;
    QList<QuadroDoAno> anos; // ascending
    QList<ExercicioAusente> ausentes;
};

// The lines compared of a statement ("1", "6", "9"); empty for another.
QList<LinhaComparada> LinhasComparadas(const QString &quadro);

// Reads each year in `anos` (ascending) in turn, as ComparaIndices does: opens its database
// read-only with its own client record and computes the statement for its period in a print
// of its own. A year that cannot be read (no database, a damaged one, another year's, a
// period its postings do not reach yet) is named in `ausentes` and left out; never fatal. A
// cancelled run stops (rethrown). `guardadas`: the postings' sums kept between prints (each
// database's own), which answer a year whose postings have not changed since.
ComparativoQuadro ComparaQuadro(const QString &quadro, const QList<int> &anos, int trimestre,
                                const QDate &de, const QDate &ate, int divisor,
                                const AvisoComparativo &aviso = {},
                                std::shared_ptr<LeiturasGuardadas> guardadas = {});

// The change from one year's figure to the next: in the unit (reais or thousands) and in
// percent of the earlier figure (of its size, so that a rise is positive even from a negative
// figure), both rounded to hundredths. No percentage when the earlier figure is zero; nothing
// when either is missing.
struct VariacaoValor {
    std::optional<double> valor;
    std::optional<double> percentual;
};
VariacaoValor VariacaoEntre(const std::optional<double> &anterior,
                            const std::optional<double> &atual);

// One row per line and measure: LINHA (1, 2, ... in the order of the lines), PARTE, TITULO,
// NIVEL, COLUNA, MEDIDA ("VALOR", "VARIACAO" in the unit, "VARIACAO_PERC" in percent), then
// one column per compared year, named by the year ("2017"); the changes stand in the later
// year's column, NULL in the first year's and where there is none.
void PreencheComparativoQuadro(ds::ClientDataSet &cds, const ComparativoQuadro &comparativo);
