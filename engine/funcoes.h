#pragma once

#include <QString>

// x rounded to n decimals as the host's fixed-point text does it: x is written with 18
// significant digits, then rounded half away from zero at n decimals. So 0.125 gives 0.13
// and 2.675 (stored as 2.67499999999999982...) gives 2.67.
double ArredondaValor(int n, double x);

// The last day of the month (1..12) of the year.
int UltimoDiaDoMes(int mes, int ano);

// True when the client record's fiscal year (MEXER) is after 2017: the 2018 coding of revenue
// and expense accounts applies.
bool UsaCodificacao2018();
bool UsaCodificacao2018(const QString &ano);
