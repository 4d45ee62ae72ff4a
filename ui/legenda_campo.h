#pragma once

#include <QString>

class TdmRelatorio;

// The heading a statement prints over a field of one of its datasets ("Arrecadação até o
// Período" for cdsQ1's ACUMULADO), read from the statements' reports (LegendasDosCampos); empty
// when no heading stands over it (a row's title then names the figure alone). `modulo`, when
// given, is asked first: the statement being previewed.
QString LegendaDoCampo(const QString &dataset, const QString &campo,
                       TdmRelatorio *modulo = nullptr);
