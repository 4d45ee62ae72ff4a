/*
 * Builds the first and last days of a quarter as dd/mm/yyyy texts, taking the last day of its
 * final month from the year read as an integer.
 */
#include "engine/trimestre.h"

#include "engine/funcoes.h"
#include "host/inteiro_texto.h"

DatasTrimestre DatasDoTrimestre(int trimestre, const QString &ano) {
    const int y = InteiroDoTexto(ano);
    // Quarter 3 gives months 7 to 9; the year text goes into both dates trimmed but otherwise as
    // given.
    const int mesInicial = (trimestre - 1) * 3 + 1;
    const int mesFinal = mesInicial + 2;
    const auto dois = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return {QStringLiteral("01/") + dois(mesInicial) + QLatin1Char('/') + ano.trimmed(),
            dois(UltimoDiaDoMes(mesFinal, y)) + QLatin1Char('/') + dois(mesFinal) +
                QLatin1Char('/') + ano.trimmed()};
}
