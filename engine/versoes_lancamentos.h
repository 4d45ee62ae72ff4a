#pragma once

#include <QString>
#include <QVariantList>

// What the engine says of the record versions of the postings (RDB$RECORD_VERSION: the
// transaction that wrote each row as it stands): how many rows, the newest, and two sums of
// functions of them. Every committed insert, update and delete changes them: an insert or a
// delete the count, an update the version of the rows it wrote to that of its transaction,
// which no row had before it committed, even when that transaction started before the rows
// were read. Summed by the program over the rows it reads and by the engine in one pass of its
// own, in the same integer arithmetic, so that the two can be compared.
struct VersoesLancamentos {
    qint64 linhas = 0;
    qint64 maior = -1;    // -1: no row
    qint64 soma = 0;      // of v mod 2^31-1
    qint64 quadrados = 0; // of (v mod p)^2 mod q, two primes below 2^31

    void acumula(qint64 versao) {
        ++linhas;
        if (versao > maior)
            maior = versao;
        soma += versao % kModulo;
        const qint64 a = versao % kBase;
        quadrados += (a * a) % kQuadrado;
    }
    void junta(const VersoesLancamentos &outras) {
        linhas += outras.linhas;
        if (outras.maior > maior)
            maior = outras.maior;
        soma += outras.soma;
        quadrados += outras.quadrados;
    }
    bool operator==(const VersoesLancamentos &) const = default;

    // The four aggregates over the rows of a query, in this order (0 and -1 for none).
    static QString agregados();
    // The four values read from `linha` at `primeira` and the next three.
    static VersoesLancamentos de(const QVariantList &linha, int primeira = 0);

    static constexpr qint64 kModulo = 2147483647;
    static constexpr qint64 kBase = 2147483629;
    static constexpr qint64 kQuadrado = 2147483587;
};
