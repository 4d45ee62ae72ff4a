#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// What the builder of a query vouches for when it marks the query as one that the summed
// postings answer as the postings themselves would: the query reads CONDIA_TCE once, through
// SUM of DEBIT and CREDI only, compares DATAE and MES only with the dates and months below, and
// joins only master tables the private database copies. Written by the builder beside the text
// it writes, never read back from that text.
struct SomasDaConsulta {
    QStringList colunas;   // the key columns of the postings it names: "BALCO", "CODRE"...
    QStringList contas;    // account prefixes every posting it sums starts with; empty: any
    QList<QDate> datas;    // the dates it compares DATAE with
    QStringList meses;     // the texts it compares MES with ("06")
    QStringList cadastros; // the master tables it joins ("RECTAB")

    // The declaration of a query made of both parts: one part's accounts keep the whole query
    // to them (they are terms of its WHERE joined by AND).
    SomasDaConsulta &operator+=(const SomasDaConsulta &outra);
};

// A WHERE clause as a builder writes it, with what it asks of the postings when its writer
// states it; a text alone (a filter of unknown form) makes its query one for the host.
struct FiltroConsulta {
    QString texto; // " WHERE (...)", or empty
    std::optional<SomasDaConsulta> somas;

    FiltroConsulta() = default;
    FiltroConsulta(const QString &t) : texto(t) {} // NOLINT: a plain text is a filter too
    FiltroConsulta(const QString &t, const SomasDaConsulta &s) : texto(t), somas(s) {}
    bool isEmpty() const { return texto.isEmpty(); }
};

// One grouped query of a generator, in its parts. texto() is the exact SQL the statement
// builds, so that it reads against the host's schema; `somas` is set by the builder when the
// summed postings may answer it. A query without it goes to the host's database as written.
struct ConsultaAgrupada {
    QString selecao;         // group columns: "P.CODRE, R.NOMRE" (empty: one row, no groups)
    QString valor;           // amount expression: "SUM(P.DEBIT)-SUM(P.CREDI)" (empty: none)
    QString alias;           // "PREVISAO"
    QString origem;          // " FROM CONDIA_TCE P LEFT JOIN RECTAB R ON ... "
    QString filtro;          // " WHERE ..."
    QString agrupamento;     // " GROUP BY P.CODRE, R.NOMRE "
    QVariantList parametros; // the values of its "?", in order
    std::optional<SomasDaConsulta> somas;
    // Its first column counts the postings it sums: COUNT(*) in texto(). A reading, whose rows
    // each stand for several postings, keeps their number in its column kColunaLancamentos and
    // answers textoNaLeitura(), which sums it. `origem` then names CONDIA_TCE as P.
    bool contaLancamentos = false;
    static constexpr const char *kColunaLancamentos = "LANCAMENTOS";

    // "SELECT " + selecao + ", CAST(" + valor + " AS NUMERIC(14,2)) AS " + alias + origem +
    // filtro + agrupamento; without a selection or without an amount, the other alone; with
    // contaLancamentos, "COUNT(*)" first.
    QString texto() const;
    // The same query as the reading's private database answers it.
    QString textoNaLeitura() const;

    // Takes `filtro` as its WHERE; the query is marked for the summed postings when the filter
    // states what it asks of them, with the builder's own columns and tables (`proprias`).
    void defineFiltro(const FiltroConsulta &filtro, const SomasDaConsulta &proprias);

    // The same query with its parameters written into the text as the statements write them
    // (a date as 'dd.mm.yyyy'): what lists the postings behind its figure.
    ConsultaAgrupada comParametrosEscritos() const;
};
