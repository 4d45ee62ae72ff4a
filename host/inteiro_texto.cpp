/*
 * Parses the trimmed text, so " 12 " gives 12; on failure the EnsinoError quotes the text as
 * given.
 */
#include "host/inteiro_texto.h"

#include "host/ensino_error.h"

#include <QStringBuilder>

int InteiroDoTexto(const QString &texto) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EnsinoError(QLatin1Char('\'') % texto %
                          QStringLiteral("' não é um valor inteiro válido"));
    return valor;
}
