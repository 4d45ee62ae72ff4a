#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

// How the rows of a table are read: whole by one attachment, or, for a large table on a machine
// with several processors, in stretches by one attachment per processor (up to four) at once.
struct OpcoesLeitura {
    // Attachments: 0 as the table's size, the machine and `trechos` call for; a number reads any
    // table in that many stretches, the first attachment waiting for the plan before it starts.
    int leitores = 0;
    // The setting that allows the stretches (false: one attachment reads every table whole).
    bool trechos = true;
    // A table of at least this many pointer pages (about a hundred thousand rows each) is large.
    int paginasParaDividir = 2;
    // The row before which the first attachment waits for the plan of the stretches (0 with a
    // number of attachments chosen; none by default: it starts at once and is asked to stop).
    std::optional<long long> planoAntesDaLinha;
};

// The attachments a large table is read by on this machine: one per processor, up to four.
int LeitoresDaMaquina();

// What is read: `colunas` of `tabela`, the rows `filtro` keeps (every row when empty).
struct TabelaLida {
    QString colunas;
    QString tabela;
    QString filtro;
    // Aggregates over every row of the table, filter or not (e.g. "MAX(DATAE)"), that the count
    // made to plan the stretches gives along (empty: none).
    QString resumo;
    // The attachment that count runs on (a snapshot the caller started before the reading, so
    // that the aggregates tell the table as it stood before any row was read); null: the first
    // helper's own.
    db::Connection *conexaoDaContagem = nullptr;
};

struct ResultadoLeitura {
    // The partials that make the reading, the first ones in their order (1: the first attachment
    // read the whole table; the others, if any, hold nothing of it).
    int trechos = 1;
    QList<db::Column> colunas; // the columns read, as the database describes them
    // The values of `resumo`, when the count that plans the stretches was made.
    std::optional<QVariantList> resumo;
};

// Reads the table into partial results of the caller's own ("read this table into partial
// sums"): `inicio(n)` is called with the number of partials about to be filled, each empty again
// (a reading whose stretches do not join is made again whole); every row of stretch i, 0 the
// first, goes to `linha(i, row)`, in storage order, from that stretch's own thread. The first
// `trechos` partials of the result, joined in their order, are a reading of the whole table.
//
// The program's own attachment `conexao` reads the first stretch from the first row while a
// helper counts the rows and tells it where to stop; each other attachment skips to its stretch
// and starts with the last row of the stretch before, and the stretches are joined on the record
// numbers of RDB$DB_KEY: each must start with the record the one before ended on, or the table
// is read again whole by one attachment (rows another program wrote in between may have moved
// them). When the rows read are so few that the others would spend longer passing over the
// table than the first one reading it, the first one reads it alone.
ResultadoLeitura LeTabela(db::Connection &conexao, const TabelaLida &tabela,
                          const OpcoesLeitura &opcoes, const std::function<void(int)> &inicio,
                          const std::function<void(int, const db::RowView &)> &linha);
