#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

// The postings of the year read once and summed per combination of the columns the
// statements filter and group on, and per date class: where a posting's DATAE falls against
// the dates of the print (before a date, exactly on it at midnight, between two dates, after
// the last one). A class is kept as one timestamp that compares with every date of the print
// as each of its postings does, so that a query comparing DATAE with those dates only gives
// on the sums what it gives on the postings. The month column MES is kept by its class against
// the months of those dates in the same way. The sums are exact (scaled integers) and NULL
// where every posting of the combination had NULL.
//
// A large table is read by several attachments at once, each a stretch of it in storage
// order; the stretches are joined on their record numbers, and read again whole by one
// attachment when they do not join (rows written in between moved them).
class AgregadoLancamentos {
public:
    struct Linha {
        QVariantList chave; // the key columns' values, as the database gave them
        QVariant data;      // the class's timestamp (QDateTime, UTC) or NULL
        std::optional<qint64> debito;
        std::optional<qint64> credito;
    };

    // The columns every row is summed on; DATAE, DEBIT and CREDI are read besides them.
    static const QStringList &colunasChave();
    // Attachments a large table is read by on this machine: one per processor, up to four.
    static int leitoresDaMaquina();

    // Reads CONDIA_TCE through `conexao` in one pass. `datas` are the dates queries may compare
    // DATAE with (midnight of each). `leitores` 0 reads a large table with leitoresDaMaquina()
    // attachments and a small one with `conexao` alone; a number reads any table in that many
    // stretches, the first attachment waiting for the count before it starts. `colunas`: the
    // key columns read (empty: all of them); the others are NULL in every line. `contas`: the
    // account prefixes (digits) whose postings are read, BALCO LIKE 'prefix%' (empty: every
    // posting); ultimaData() is still that of every posting. Throws db::DbError on a database
    // failure and std::overflow_error when a sum does not fit the engine's own 64-bit sums.
    AgregadoLancamentos(db::Connection &conexao, QList<QDate> datas, int leitores = 0,
                        QStringList colunas = {}, QStringList contas = {});

    const QList<Linha> &linhas() const { return m_linhas; }
    const QList<db::Column> &colunas() const { return m_colunas; }
    int escalaDebito() const { return m_escalaDebito; }
    int escalaCredito() const { return m_escalaCredito; }
    const QList<QDate> &datas() const { return m_datas; }
    const QStringList &colunasLidas() const { return m_colunasLidas; }
    const QStringList &contasLidas() const { return m_contasLidas; }
    // The months ("MM") queries may compare MES with: those of the dates.
    const QStringList &meses() const { return m_meses; }
    long long lancamentos() const { return m_lancamentos; } // those read
    // MAX(DATAE) of every posting, as the database gives it (QDateTime, UTC), or NULL.
    QVariant ultimaData() const { return m_ultimaData; }
    // The attachments whose stretches made the sums (1 when the table was read whole).
    int leiturasUsadas() const { return m_leiturasUsadas; }

private:
    QList<QDate> m_datas;
    QStringList m_meses;
    QStringList m_colunasLidas;
    QStringList m_contasLidas;
    QList<Linha> m_linhas;
    QList<db::Column> m_colunas;
    int m_escalaDebito = 2;
    int m_escalaCredito = 2;
    long long m_lancamentos = 0;
    QVariant m_ultimaData;
    int m_leiturasUsadas = 1;
};
