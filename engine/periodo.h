#pragma once

#include <QDate>
#include <QString>

// The period variables of one statement unit, read by its generator. Whoever runs the
// generator sets them first: the statement's own print path, or another statement that copies
// its own in.
struct VariaveisPeriodo {
    QString ano; // fiscal year, four digits (CADCLI.MEXER)
    QDate dataInicial;
    QDate dataFinal;
    int DivisorUnidade = 1;

    // The one writer of a date for the filters: 'dd.mm.yyyy' with the quotes.
    static QString literal(const QDate &data);
    QString literalInicial() const { return literal(dataInicial); }
    QString literalFinal() const { return literal(dataFinal); }
};
