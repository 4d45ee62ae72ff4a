#pragma once

#include <QString>
#include <QVariantList>

// What the engine says of the record versions of the postings (RDB$RECORD_VERSION: the
// transaction that wrote each row as it stands): how many rows, the newest, their sum and the
// sum of a function of them. Every committed insert, update and delete changes them: an insert or a
// delete the count, an update the version of the rows it wrote to that of its transaction,
// which no row had before it committed, even when that transaction started before the rows
// were read. Summed by the program over the rows it reads and by the engine in one pass of its
// own, in the same integer arithmetic, so that the two can be compared.
struct VersoesLancamentos {
    qint64 linhas = 0;
    qint64 maior = -1; // -1: no row
    qint64 soma = 0;   // of v
    qint64 bits = 0;   // of v AND kBits: every other bit of the low 31, a function of v not
                       // linear in it (an insert and a delete whose versions sum as the rows
                       // they replace still change it)

    void acumula(qint64 versao) {
        ++linhas;
        if (versao > maior)
            maior = versao;
        // The engine's sum fails where this one would overflow: no pass then confirms them.
        soma = static_cast<qint64>(static_cast<quint64>(soma) + static_cast<quint64>(versao));
        bits += versao & kBits;
    }
    void junta(const VersoesLancamentos &outras) {
        linhas += outras.linhas;
        if (outras.maior > maior)
            maior = outras.maior;
        soma = static_cast<qint64>(static_cast<quint64>(soma) + static_cast<quint64>(outras.soma));
        bits += outras.bits;
    }
    bool operator==(const VersoesLancamentos &) const = default;

    // The four aggregates over the rows of a query, in this order (0 and -1 for none). Plain
    // sums and one bitwise function: each function the engine works out for every row costs
    // about 3 % of a pass over a million postings.
    static QString agregados();
    // The four values read from `linha` at `primeira` and the next three.
    static VersoesLancamentos de(const QVariantList &linha, int primeira = 0);

    static constexpr qint64 kBits = 0x55555555;
};
