#pragma once

#include <QDate>
#include <QString>

// The period variables of one statement unit, read by its generator. Whoever runs the
// generator sets them first: the statement's own print path, or another statement that copies
// its own in.
struct VariaveisPeriodo {
    QString ano;         // fiscal year, four digits (CADCLI.MEXER)
    QString dataInicial; // '01.01.2019' with the quotes, ready for a filter
    QString dataFinal;   // '31.03.2019'
    int DivisorUnidade = 1;

    // The literal of a date as the filters write it: 'dd.mm.yyyy' with the quotes.
    static QString literal(const QDate &data);
};
