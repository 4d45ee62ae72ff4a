#pragma once

#include "engine/consulta_agrupada.h"

#include <QDate>
#include <QList>
#include <QStringList>

// What one reading of the postings holds: the key columns it sums on, the accounts whose
// postings it reads and the dates its date classes are cut at. Worked out from the queries a
// print will ask (those their builders marked for the summed postings), so that a statement
// names its columns and accounts only where it writes its queries.
struct PlanoDeLeitura {
    // The columns of the postings a reading may sum on (its key columns); DATAE, DEBIT and CREDI
    // are read besides them.
    static const QStringList &colunasChave();

    QList<QDate> datas;  // sorted, each once
    QStringList colunas; // in the order of colunasChave(); empty: none
    QStringList contas;  // account prefixes (digits); empty: every account

    // The plan of these queries: the columns, accounts and dates of those marked, together.
    // Every account is read when one of them may sum any account, or when they name more
    // prefixes than kContasFiltradas.
    static PlanoDeLeitura das(const QList<ConsultaAgrupada> &consultas);
    // Every key column and account, cut at `datas`.
    static PlanoDeLeitura completo(const QList<QDate> &datas);

    // Testing each posting's account costs the engine about 0.2-0.3 µs a posting for a few
    // prefixes (a plain pass over a million postings takes 1.7 times as long with three); it
    // pays when most postings are left out, as for Statements 1 to 4 and 8 (two to four
    // prefixes each). The composite statements name six or more and need nearly every posting
    // (measured: Statement 5 read by its six prefixes 2.7 s, every account 1.7 s).
    static constexpr int kContasFiltradas = 4;

    bool vazio() const { return colunas.isEmpty(); }
    // The months ("MM") the reading classes MES against: those of the dates.
    QStringList meses() const;

    // Why a reading of this plan cannot answer a query marked with `somas`; Nada when it can.
    enum class Falta { Nada, Coluna, Conta, Data };
    Falta falta(const SomasDaConsulta &somas) const;
};
