#include "engine/trimestre.h"

#include "app/ensino_error.h"
#include "engine/funcoes.h"

DatasTrimestre DatasDoTrimestre(int trimestre, const QString &ano) {
    bool ok = false;
    const int y = ano.trimmed().toInt(&ok);
    if (!ok)
        throw EnsinoError(QStringLiteral("'") + ano +
                          QStringLiteral("' is not a valid integer value"));
    const int mesInicial = (trimestre - 1) * 3 + 1;
    const int mesFinal = mesInicial + 2;
    const auto dois = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return {QStringLiteral("01/") + dois(mesInicial) + QLatin1Char('/') + ano.trimmed(),
            dois(UltimoDiaDoMes(mesFinal, y)) + QLatin1Char('/') + dois(mesFinal) +
                QLatin1Char('/') + ano.trimmed()};
}
