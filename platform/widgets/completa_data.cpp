/*
 * Completes a partly typed day/month/year text into a date, filling the gaps from today or a
 * default year.
 */
#include "platform/widgets/completa_data.h"

#include <QStringList>

#include <algorithm>

namespace {

// The number a part of the text holds, 0 when it holds none.
int numero(const QString &parte) {
    // Every digit in the part counts and blanks or mask characters are skipped. A run of digits
    // too long for int makes toInt give 0, which counts as missing.
    QString digitos;
    for (const QChar c : parte) {
        if (c.isDigit())
            digitos.append(c);
    }
    return digitos.isEmpty() ? 0 : digitos.toInt();
}

} // namespace

QDate CompletaData(const QString &texto, const QDate &hoje, int anoPadrao) {
    const QStringList partes = texto.split(QLatin1Char('/'));
    int dia = numero(partes.value(0));
    int mes = numero(partes.value(1));
    int ano = numero(partes.value(2));
    if (dia == 0 && mes == 0 && ano == 0)
        return {};
    // The year is settled before the month, and the month before the day, because clamping the day
    // needs both.
    if (ano == 0)
        ano = anoPadrao != 0 ? anoPadrao : hoje.year();
    else if (ano < 100)
        ano += 2000;
    if (mes == 0)
        mes = hoje.month();
    mes = std::min(mes, 12);
    if (dia == 0)
        dia = hoje.day();
    // Example: day 31 in a 30-day month becomes 30.
    dia = std::min(dia, QDate(ano, mes, 1).daysInMonth());
    return QDate(ano, mes, dia);
}
