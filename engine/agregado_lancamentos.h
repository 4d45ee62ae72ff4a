#pragma once

#include "engine/leitura_em_trechos.h"
#include "engine/plano_leitura.h"
#include "engine/somas_diarias.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

// The postings of the year summed per combination of the columns the statements filter and
// group on, and per date class: where a posting's DATAE falls against
// the dates of the plan (before a date, exactly on it at midnight, between two dates, after
// the last one). A class is kept as one timestamp that compares with every date of the plan
// as each of its postings does, so that a query comparing DATAE with those dates only gives
// on the sums what it gives on the postings. The month column MES is kept by its class against
// the months of those dates in the same way. The sums are exact (scaled integers) and NULL
// where every posting of the combination had NULL. A large table is read in stretches by
// several attachments at once (leitura_em_trechos.h), each into sums of its own. They are made
// from the postings' sums per day (SomasDiarias), read for them or kept from an earlier print.
class AgregadoLancamentos {
public:
    struct Linha {
        QVariantList chave; // the key columns' values, as the database gave them
        QVariant data;      // the class's timestamp (QDateTime, UTC) or NULL
        std::optional<qint64> debito;
        std::optional<qint64> credito;
        qint64 lancamentos = 0; // the postings summed
    };

    // Reads CONDIA_TCE through `conexao` in one pass: the key columns of `plano` (the others are
    // NULL in every line), the postings of its accounts, BALCO LIKE 'prefix%' (every posting
    // when it has none; ultimaData() is still that of every posting), classed against its
    // dates. Throws db::DbError on a database failure, std::invalid_argument for an account
    // that is not digits, and std::overflow_error when a sum does not fit the engine's own
    // 64-bit sums.
    AgregadoLancamentos(db::Connection &conexao, const PlanoDeLeitura &plano,
                        const OpcoesLeitura &opcoes = {});
    // The same sums made from `somas`, which must cover `plano` (SomasDiarias::cobre), with
    // `ultimaData` as the last posting's date; `conexao` classes the month values. Throws
    // std::invalid_argument when the sums do not cover the plan.
    AgregadoLancamentos(db::Connection &conexao, const SomasDiarias &somas,
                        const PlanoDeLeitura &plano, const QVariant &ultimaData);

    const QList<Linha> &linhas() const { return m_linhas; }
    int escalaDebito() const { return m_escalaDebito; }
    int escalaCredito() const { return m_escalaCredito; }
    const PlanoDeLeitura &plano() const { return m_plano; }
    // The months ("MM") queries may compare MES with: those of the dates.
    const QStringList &meses() const { return m_meses; }
    long long lancamentos() const { return m_lancamentos; } // those read
    // MAX(DATAE) of every posting, as the database gives it (QDateTime, UTC), or NULL.
    QVariant ultimaData() const { return m_ultimaData; }
    // The attachments whose stretches made the sums (1 when the table was read whole).
    int leiturasUsadas() const { return m_leiturasUsadas; }

private:
    PlanoDeLeitura m_plano;
    QStringList m_meses;
    QList<Linha> m_linhas;
    int m_escalaDebito = 2;
    int m_escalaCredito = 2;
    long long m_lancamentos = 0;
    QVariant m_ultimaData;
    int m_leiturasUsadas = 1;
};
