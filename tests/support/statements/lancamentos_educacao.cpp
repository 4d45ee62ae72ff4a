/*
 * Builds the test postings described in the header: each helper fills only the columns its
 * statement reads and leaves the rest at Lancamento's defaults, and the derived builders start
 * from a base builder and then change the account and the side of the amount.
 */
#include "tests/support/statements/lancamentos_educacao.h"

namespace testsupport {

// Field order follows CodigosReceita, so the Union and State retentions share their codes with the
// Union and State transfers.
CodigosReceita Codigos2018() {
    return {QStringLiteral("17580111"), QStringLiteral("13210011"), QStringLiteral("17180121"),
            QStringLiteral("17280111"), QStringLiteral("11120111"), QStringLiteral("17180121"),
            QStringLiteral("17280111"), QStringLiteral("13210041")};
}

CodigosReceita CodigosAnteriores() {
    return {QStringLiteral("17240101"), QStringLiteral("13250102"), QStringLiteral("17210101"),
            QStringLiteral("17220101"), QStringLiteral("11120200"), QStringLiteral("17210101"),
            QStringLiteral("17220101"), QStringLiteral("13250105")};
}

// A link code is set only with a link group, so a posting without vingrupo has neither.
Lancamento Arrecadacao(const QString &codre, double valor, const QString &fongrupo,
                       const QString &vingrupo, const QDate &data) {
    return {.balco = QStringLiteral("621200000"),
            .codre = codre,
            .data = data,
            .credito = valor,
            .fongrupo = fongrupo,
            .vingrupo = vingrupo,
            .vincodigo = vingrupo.isEmpty() ? QString() : QStringLiteral("001")};
}

Lancamento Previsao(const QString &codre, double valor, const QString &fongrupo,
                    const QString &vingrupo, const QDate &data) {
    // Built as a collection with zero credit so that its source, link and date columns match, then
    // moved to the forecast account and given the amount as a debit.
    Lancamento l = Arrecadacao(codre, 0, fongrupo, vingrupo, data);
    l.balco = QStringLiteral("521110101");
    l.debito = valor;
    return l;
}

Lancamento Retencao(const QString &codre, double valor, const QDate &data) {
    return {.balco = QStringLiteral("621310100"), .codre = codre, .data = data, .debito = valor};
}

Lancamento PrevisaoRetencao(const QString &codre, double valor, const QDate &data) {
    return {.balco = QStringLiteral("521120101"), .codre = codre, .data = data, .credito = valor};
}

namespace {

// Shared by Dotacao and Despesa: every expenditure line is function 12 with link code 001 and
// takes its subfunction, source, link group and category from the classification; the caller sets
// the side of the amount.
Lancamento classificada(const Classificacao &c, const char *balco, const QDate &data) {
    return {.balco = QString::fromLatin1(balco),
            .data = data,
            .fongrupo = c.fongrupo,
            .vingrupo = c.vingrupo,
            .vincodigo = QStringLiteral("001"),
            .cdcatec = c.catec,
            .cdfuncao = 12,
            .cdsubfuncao = c.subfuncao};
}

} // namespace

Lancamento Dotacao(const Classificacao &c, double valor, const QDate &data) {
    Lancamento l = classificada(c, "522120101", data);
    l.debito = valor;
    return l;
}

Lancamento Despesa(const Classificacao &c, Fase fase, double valor, const QDate &data) {
    // Any stage other than Empenhado or Liquidado, which is Pago, falls to the paid account.
    const char *conta = fase == Fase::Empenhado   ? "622130100"
                        : fase == Fase::Liquidado ? "622130300"
                                                  : "622130400";
    Lancamento l = classificada(c, conta, data);
    l.credito = valor;
    return l;
}

Lancamento SaldoRecurso(Exercicio exercicio, const QString &fongrupo, const QString &vingrupo,
                        const QString &vincodigo, double valor, int ie, const QDate &data) {
    // The amount's sign picks its side: -250 gives debit 250 and credit 0, 250 gives credit 250,
    // and zero leaves both at zero.
    return {.balco = exercicio == Exercicio::Atual ? QStringLiteral("821110100")
                                                   : QStringLiteral("821110200"),
            .data = data,
            .debito = valor < 0 ? -valor : 0,
            .credito = valor > 0 ? valor : 0,
            .fongrupo = fongrupo,
            .vingrupo = vingrupo,
            .vincodigo = vincodigo,
            .ie = ie};
}

} // namespace testsupport
