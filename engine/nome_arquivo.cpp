/*
 * Builds a report's file name from its kind, a period label and the unit, then replaces the
 * characters file systems refuse. The period is the bare year for January to December, year plus
 * "-T" and quarter for a calendar quarter, and both dates otherwise. An invalid date leaves the
 * period out.
 */
#include "engine/nome_arquivo.h"

namespace {

QString periodo(const QDate &de, const QDate &ate) {
    if (!de.isValid() || !ate.isValid())
        return {};
    const int ano = de.year();
    // From the first day of a month to the last day of a month of the same year.
    if (ate.year() == ano && de.day() == 1 && ate.addDays(1).day() == 1) {
        const int meses = ate.month() - de.month() + 1;
        if (de.month() == 1 && meses == 12)
            return QString::number(ano);
        // Example: de 2019-10-01, ate 2019-12-31 gives meses 3 and 10 % 3 == 1, so the quarter is
        // (10 - 1) / 3 + 1 = 4, written "2019-T4".
        if (meses == 3 && de.month() % 3 == 1)
            return QString::number(ano) + QStringLiteral("-T") +
                   QString::number((de.month() - 1) / 3 + 1);
    }
    const QString formato = QStringLiteral("yyyy-MM-dd");
    return de.toString(formato) + QStringLiteral("_a_") + ate.toString(formato);
}

} // namespace

QString NomeArquivoRelatorio(const QString &relatorio, const QDate &de, const QDate &ate,
                             int unidade) {
    QStringList partes{relatorio};
    const QString p = periodo(de, ate);
    if (!p.isEmpty())
        partes << p;
    // Any unidade other than 1 is written as R$1.
    partes << (unidade == 1 ? QStringLiteral("R$1000") : QStringLiteral("R$1"));
    return NomeSeguroParaArquivo(partes.join(QLatin1Char('_')));
}

QString NomeSeguroParaArquivo(const QString &nome) {
    QString seguro;
    for (const QChar c : nome) {
        const bool recusado =
            c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c);
        seguro += recusado ? QLatin1Char('-') : c;
    }
    while (seguro.endsWith(QLatin1Char(' ')) || seguro.endsWith(QLatin1Char('.')))
        seguro.chop(1);
    return seguro.trimmed();
}
