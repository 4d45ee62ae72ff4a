#pragma once

#include "engine/origem_celulas.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The postings behind one cell of a statement: for each of its parts, the postings its query
// selects, narrowed to the group of the result row that gave the amount. Their amounts are
// each posting's share of the query's amount (debit less credit, or credit less debit, as the
// query sums them) with the part's sign, before the unit divides them; their total is the
// cell's figure before it was divided and rounded.

struct LancamentoCelula {
    QDateTime data;
    QString conta;         // BALCO
    QString receita;       // CODRE
    QString despesa;       // CDCATEC (economic category), CDFUNCAO.CDSUBFUNCAO
    QString fonte;         // FONGRUPO
    QString vinculo;       // VINGRUPO
    QString codigoVinculo; // VINCODIGO
    QVariant entidade;     // UG
    double debito = 0;
    double credito = 0;
    double valor = 0; // as the statement counts it
};

struct LancamentosCelula {
    QList<LancamentoCelula> lancamentos; // by date, then account
    double total = 0;
    QStringList filtros; // each part's WHERE with its group, as run
};

// The SELECT of one part's postings, its group bound as parameters (appended to `parametros`).
// Throws EnsinoError when the query's amount is not a sum of columns.
QString ConsultaLancamentos(const ParcelaCelula &parcela, QVariantList &parametros);

// Runs the parts' selects on the shared connection. Database errors go to the caller.
LancamentosCelula ListaLancamentos(const QList<ParcelaCelula> &parcelas);

// The listing as a dataset (DATA, CONTA, RECEITA, DESPESA, FONTE, VINCULO, CODIGO, ENTIDADE,
// DEBITO, CREDITO, VALOR), for the exports.
void PreencheLancamentos(ds::ClientDataSet &cds, const LancamentosCelula &lancamentos);

// The column headings of a listing, in the order of LinhaLancamento's values.
QStringList ColunasLancamentos();
QVariantList LinhaLancamento(const LancamentoCelula &l);

// "cdsQ3" -> "QUADRO 3", "cdsQ5C" -> "QUADRO 5 (parte C)", "cdsQ51A" -> "QUADRO 5.1 (parte A)";
// a name of another form as it is.
QString NomeDoQuadro(const QString &dataset);

// What a source row is made of in turn, as people read it: "lançamentos", "outras linhas" (rows
// of its own statement or of those it runs), or nothing.
QString FormacaoDaFonte(const LinhaFonte &fonte);
