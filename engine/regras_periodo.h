#pragma once

#include <QDate>
#include <QString>

// The rules every choice of a period keeps, in the statement windows, the legal minimums'
// window and the batch tool alike.

// Why the period cannot be printed: a start after the end (the statements would print that
// impossible period with the year's figures). Empty when it can.
QString RecusaDoPeriodo(const QDate &inicio, const QDate &fim);

// The database holds the postings of one fiscal year (`ano`, four digits): a period lying wholly
// or partly outside it gives another year's figures, or none. The warning that names the fiscal
// year; empty when the period lies within it (or the year is not a number).
QString AvisoForaDoExercicio(const QDate &inicio, const QDate &fim, const QString &ano);
