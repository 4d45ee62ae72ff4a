#pragma once

#include "platform/db/query_result.h"

#include <QString>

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
};

// Runs the generators' grouped queries on the shared connection. While a MemoriaDeImpressao
// is alive, a text already asked within the same print is answered from memory: statements
// that run other statements' generators ask many of the same questions.
namespace ExecutorConsultas {
db::QueryResult executa(const ConsultaAgrupada &consulta);
db::QueryResult executa(const QString &sql);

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
    ~MemoriaDeImpressao();
    MemoriaDeImpressao(const MemoriaDeImpressao &) = delete;
    MemoriaDeImpressao &operator=(const MemoriaDeImpressao &) = delete;
};
