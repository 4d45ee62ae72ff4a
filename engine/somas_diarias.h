#pragma once

#include "engine/leitura_em_trechos.h"
#include "engine/plano_leitura.h"
#include "engine/versoes_lancamentos.h"
#include "platform/db/connection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The postings read once and summed per combination of the key columns read and per day, a
// day's postings at midnight apart from its later ones: what any period of the year needs, since
// the statements compare DATAE only with dates (midnight). A print's sums for its own dates are
// made from these (AgregadoLancamentos) without reading the postings again; the record versions
// of the rows read (VersoesLancamentos) tell later whether they still stand for the postings.
class SomasDiarias {
public:
    // One combination of the key columns, as the database gave them.
    struct Chave {
        QVariantList valores;           // per column of PlanoDeLeitura::colunasChave(), NULL unread
        std::vector<std::string> bytes; // the same columns' stored bytes (empty unread)
    };
    // A combination's postings of one day: their sums, in the order the combinations and days
    // first came in the table.
    struct Dia {
        quint32 chave = 0;
        qint32 dia = kSemData;  // Julian day of DATAE
        bool meiaNoite = false; // DATAE at midnight exactly
        bool temDebito = false;
        bool temCredito = false;
        qint64 debito = 0;
        qint64 credito = 0;
        qint64 lancamentos = 0;
    };
    static constexpr qint32 kSemData = INT32_MIN;

    // Reads CONDIA_TCE through `host`: the key columns of `forma`, the postings of its accounts
    // (BALCO LIKE 'prefix%'; every posting when it has none), its dates ignored. Throws
    // db::DbError on a database failure, std::invalid_argument for an account that is not
    // digits, std::overflow_error when a sum does not fit the engine's own 64-bit sums.
    SomasDiarias(db::Connection &host, const PlanoDeLeitura &forma, const OpcoesLeitura &opcoes);

    // The key columns and accounts read (no dates).
    const PlanoDeLeitura &forma() const { return m_forma; }
    const QList<Chave> &chaves() const { return m_chaves; }
    const std::vector<Dia> &dias() const { return m_dias; }
    int escalaDebito() const { return m_escalaDebito; }
    int escalaCredito() const { return m_escalaCredito; }
    long long lancamentos() const { return m_lancamentos; } // those read
    // MAX(DATAE) of every posting when they were read (QDateTime, UTC), or NULL.
    QVariant ultimaData() const { return m_ultimaData; }
    // The attachments whose stretches made the sums (1 when the table was read whole).
    int leiturasUsadas() const { return m_leiturasUsadas; }
    // The record versions of the rows read.
    const VersoesLancamentos &versoes() const { return m_versoes; }

    // Whether a print of `plano` may be answered from these sums: every column it names was
    // read, and every posting it may sum.
    bool cobre(const PlanoDeLeitura &plano) const { return cobre(m_forma, plano); }
    // The same for sums read with the columns and accounts of `forma`.
    static bool cobre(const PlanoDeLeitura &forma, const PlanoDeLeitura &plano);

    // One pass of the engine over the postings these sums read, as it stands now: their record
    // versions and MAX(DATAE) of every posting (QDateTime, or NULL).
    struct Estado {
        VersoesLancamentos versoes;
        QVariant ultimaData;
    };
    Estado estadoAtual(db::Connection &host) const;

    // Every posting as it stood when these sums were read (their record versions and their last
    // date): read whole, the sums' own; of some accounts, what a snapshot started before the
    // reading gives (the count that plans the reading's stretches made on it). A pass over every
    // posting with no filter, cheaper than one keeping to some accounts, then tells whether the
    // sums still stand: any change since, in any account, makes it differ, one committed while
    // the sums were read too. Null when no second attachment could be had for the snapshot.
    const std::optional<Estado> &geral() const { return m_geral; }
    // The record versions of every posting now: one pass of the engine, no column read.
    static VersoesLancamentos versoesGerais(db::Connection &host);

    // The sums as bytes for a file, with `identidade` (the database they were read from) and a
    // checksum; and back. `de` gives null when the bytes are not such a file of this program's
    // version, for that database, whole.
    QByteArray grava(const QString &identidade) const;
    static std::shared_ptr<const SomasDiarias> de(const QByteArray &bytes,
                                                  const QString &identidade);

private:
    SomasDiarias() = default;

    PlanoDeLeitura m_forma;
    QList<Chave> m_chaves;
    std::vector<Dia> m_dias;
    int m_escalaDebito = 2;
    int m_escalaCredito = 2;
    long long m_lancamentos = 0;
    QVariant m_ultimaData;
    int m_leiturasUsadas = 1;
    VersoesLancamentos m_versoes;
    std::optional<Estado> m_geral;
};

// The rows of the accounts starting with any of `contas`, as the statements' own filters
// compare the account (LIKE, with the column's collation); empty for every row. Throws
// std::invalid_argument for an account that is not digits.
QString FiltroDasContas(const QStringList &contas);
