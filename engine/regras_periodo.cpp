/*
 * Builds the user-facing messages for the period rules: a refusal when the start follows the end,
 * and a warning when the period leaves the database's fiscal year. An empty string means there is
 * nothing to say.
 */
#include "engine/regras_periodo.h"

namespace {

QString data(const QDate &d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString RecusaDoPeriodo(const QDate &inicio, const QDate &fim) {
    // Invalid dates give no refusal here; equal dates form a one-day period and pass.
    if (!inicio.isValid() || !fim.isValid() || inicio <= fim)
        return {};
    return QStringLiteral("A data inicial (") + data(inicio) +
           QStringLiteral(") é posterior à data final (") + data(fim) + QStringLiteral(").");
}

QString AvisoForaDoExercicio(const QDate &inicio, const QDate &fim, const QString &ano) {
    bool ok = false;
    const int exercicio = ano.trimmed().toInt(&ok);
    if (!ok || !inicio.isValid() || !fim.isValid())
        return {};
    if (inicio.year() == exercicio && fim.year() == exercicio)
        return {};
    // With fiscal year 2023, a period from a 2022 date to a 2023 date is partly outside; one
    // starting in 2024 is wholly outside.
    const bool todoFora = inicio.year() > exercicio || fim.year() < exercicio;
    return QStringLiteral("O período de ") + data(inicio) + QStringLiteral(" até ") + data(fim) +
           (todoFora ? QStringLiteral(" está fora do exercício ")
                     : QStringLiteral(" está em parte fora do exercício ")) +
           QString::number(exercicio) +
           QStringLiteral(" do banco de dados: este banco só tem os lançamentos de ") +
           QString::number(exercicio) + QLatin1Char('.');
}
