#pragma once

#include "platform/db/query_result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

// One grouped query of a generator, described by its pieces. texto() is the exact SQL the
// statement builds, so that it reads against the host's schema.
struct ConsultaAgrupada {
    QString selecao;     // group columns: "P.CODRE, R.NOMRE"
    QString valor;       // amount expression: "SUM(P.DEBIT)-SUM(P.CREDI)"
    QString alias;       // "PREVISAO"
    QString origem;      // " FROM CONDIA_TCE P LEFT JOIN RECTAB R ON ... "
    QString filtro;      // " WHERE ..."
    QString agrupamento; // " GROUP BY P.CODRE, R.NOMRE "

    QString texto() const;

    // The pieces of a one-row query written whole ("SELECT CAST(... ) AS X FROM ... WHERE ...
    // ?"), its one parameter written in as `literal`: how the postings behind its figure are
    // listed like those of any grouped query.
    static ConsultaAgrupada deConsultaUnica(const QString &sql, const QString &valor,
                                            const QString &alias, const QString &literal);
};

// Runs the generators' grouped queries on the shared connection. While a MemoriaDeImpressao
// is alive, a text already asked within the same print is answered from memory: statements
// that run other statements' generators ask many of the same questions.
//
// A print that names its dates (MemoriaDeImpressao with dates) reads the postings once, at its
// first query: summed per combination of the columns the statements use and per date class
// (AgregadoLancamentos), into a private database with copies of the master tables
// (BaseRascunho). Every query that reads the postings only through sums of DEBIT and CREDI
// and compares DATAE only with those dates (analisaConsulta) then runs there, unchanged, on a
// few thousand rows. Any other query, and every query when that database cannot be made (no
// embedded engine beside a server connection, a sum out of range) or fails, runs on the host's
// database as written, so the figures and the errors stay the host's.
namespace ExecutorConsultas {
db::QueryResult executa(const ConsultaAgrupada &consulta);
db::QueryResult executa(const QString &sql, const QVariantList &parametros = {});

// The answers of several grouped queries that differ only in their amount, alias and filter
// (the passes of one row group), each as its own query would give it. They are answered by
// one scan of the postings: one query whose amounts sum only the rows of their own filter and
// whose WHERE is the union of the filters. Queries of another shape run one by one.
QList<db::QueryResult> executaConjunto(const QList<ConsultaAgrupada> &consultas);

// The reference path: every query runs on its own, as its text says. Tests compare the
// single-scan answers with it.
void defineCaminhoLiteral(bool literal);
bool caminhoLiteral();

// How many statements the executor has sent to the database since the program started: what a
// print costs, for the tests and the benchmarks.
long long consultasEnviadas();
// MAX(DATAE) of the postings (QDateTime, or NULL when there is none): within a print that reads
// the postings once, from that reading; otherwise asked of the host.
QVariant ultimoLancamento();

// A print changed the host's registers (the revenue codes rebuilt before Statement 1): the
// answers remembered and the registers copied for the fast path are made again from the host.
void cadastrosAlterados();

// How many queries the print's summed postings have answered since the program started.
long long consultasNaPassagem();
// The attachments whose stretches of the postings made the last print's reading (0 before any).
int leiturasDaUltimaPassagem();
// How many queries went to the host since the program started because they named a column of
// the postings their print did not read.
long long consultasComColunaNaoLida();
// How many went to the host because their rows may be of accounts their print did not read.
long long consultasForaDasContasLidas();
} // namespace ExecutorConsultas

// Chooses the path while it lives and puts the earlier choice back, also when a test fails or
// a print throws half-way.
class CaminhoDeReferencia {
public:
    explicit CaminhoDeReferencia(bool literal = true);
    ~CaminhoDeReferencia();
    CaminhoDeReferencia(const CaminhoDeReferencia &) = delete;
    CaminhoDeReferencia &operator=(const CaminhoDeReferencia &) = delete;

private:
    bool m_anterior;
};

// The attachments each print's reading of the postings uses while it lives (0: as many as the
// table's size and the machine call for), and the earlier number put back.
class LeitoresDaPassagem {
public:
    explicit LeitoresDaPassagem(int leitores);
    ~LeitoresDaPassagem();
    LeitoresDaPassagem(const LeitoresDaPassagem &) = delete;
    LeitoresDaPassagem &operator=(const LeitoresDaPassagem &) = delete;

private:
    int m_anterior;
};

// While it lives, every grouped query a generator asks is appended to the list, whether the
// database or the memory answers it: the statements' own filters, for the tests of the demo
// data.
class RegistroDeConsultas {
public:
    explicit RegistroDeConsultas(QList<ConsultaAgrupada> &destino);
    ~RegistroDeConsultas();
    RegistroDeConsultas(const RegistroDeConsultas &) = delete;
    RegistroDeConsultas &operator=(const RegistroDeConsultas &) = delete;

private:
    QList<ConsultaAgrupada> *m_anterior;
};

class MemoriaDeImpressao {
public:
    MemoriaDeImpressao();
    // A print of the period from `inicio` to `fim`: the postings are then read once for the
    // whole print (see ExecutorConsultas). A print run inside another one, or several prints
    // of one batch run inside one scope, share the outer one's reading and answers.
    // `colunas`: the key columns of the postings the print's queries filter and group on
    // (AgregadoLancamentos::colunasChave(), empty for all of them); a query naming another one
    // is asked of the host. `contas`: the account prefixes whose postings the queries read
    // (empty for every account); a query whose filter does not keep to them is asked of the host.
    MemoriaDeImpressao(const QDate &inicio, const QDate &fim, const QStringList &colunas = {},
                       const QStringList &contas = {});
    ~MemoriaDeImpressao();
    MemoriaDeImpressao(const MemoriaDeImpressao &) = delete;
    MemoriaDeImpressao &operator=(const MemoriaDeImpressao &) = delete;
};
