/*
 * Works out a reading plan from the summed-postings marks of grouped queries, and checks whether a
 * plan can answer one query. das merges the columns, account prefixes and dates of the marked
 * queries. completo takes every key column and account. falta tests a query's columns, then its
 * accounts, then its dates and months against the plan, and reports the first kind of gap it
 * finds.
 */
#include "engine/plano_leitura.h"

#include <algorithm>

namespace {

// Whether `conta` starts with one of `prefixos`.
bool lida(const QString &conta, const QStringList &prefixos) {
    return std::any_of(prefixos.begin(), prefixos.end(),
                       [&](const QString &p) { return conta.startsWith(p); });
}

} // namespace

const QStringList &PlanoDeLeitura::colunasChave() {
    // Built once; its order fixes the column order of every plan.
    static const QStringList colunas = {
        QStringLiteral("BALCO"),     QStringLiteral("CODRE"),      QStringLiteral("MES"),
        QStringLiteral("IE"),        QStringLiteral("UG"),         QStringLiteral("CONTA"),
        QStringLiteral("FONGRUPO"),  QStringLiteral("VINGRUPO"),   QStringLiteral("VINCODIGO"),
        QStringLiteral("FICHA_DES"), QStringLiteral("PKEMP"),      QStringLiteral("CDCATEC"),
        QStringLiteral("CDFUNCAO"),  QStringLiteral("CDSUBFUNCAO")};
    return colunas;
}

PlanoDeLeitura PlanoDeLeitura::das(const QList<ConsultaAgrupada> &consultas) {
    PlanoDeLeitura p;
    QStringList colunas, contas;
    bool todasAsContas = false;
    for (const ConsultaAgrupada &c : consultas) {
        if (!c.somas)
            continue;
        for (const QString &coluna : c.somas->colunas)
            if (!colunas.contains(coluna))
                colunas.append(coluna);
        // One marked query with no accounts makes the whole reading take every account, whatever
        // the others name.
        todasAsContas = todasAsContas || c.somas->contas.isEmpty();
        contas += c.somas->contas;
        for (const QDate &d : c.somas->datas)
            if (d.isValid() && !p.datas.contains(d))
                p.datas.append(d);
    }
    std::sort(p.datas.begin(), p.datas.end());
    for (const QString &c : colunasChave())
        if (colunas.contains(c))
            p.colunas.append(c);
    // A prefix inside a shorter one adds no posting.
    std::sort(contas.begin(), contas.end(), [](const QString &a, const QString &b) {
        // Shorter prefixes sort first, so a prefix is kept before any longer account it covers:
        // with 1 and 11, 11 is dropped as already read.
        return a.size() < b.size() || (a.size() == b.size() && a < b);
    });
    for (const QString &c : contas)
        if (!lida(c, p.contas))
            p.contas.append(c);
    // The limit counts prefixes after covered ones are dropped, so five accounts that reduce to
    // four still filter.
    if (todasAsContas || p.contas.size() > kContasFiltradas)
        p.contas.clear();
    return p;
}

PlanoDeLeitura PlanoDeLeitura::completo(const QList<QDate> &datas) {
    PlanoDeLeitura p;
    for (const QDate &d : datas)
        if (d.isValid() && !p.datas.contains(d))
            p.datas.append(d);
    std::sort(p.datas.begin(), p.datas.end());
    p.colunas = colunasChave();
    return p;
}

QStringList PlanoDeLeitura::meses() const {
    QStringList m;
    for (const QDate &d : datas) {
        const QString mes = d.toString(QStringLiteral("MM"));
        if (!m.contains(mes))
            m.append(mes);
    }
    std::sort(m.begin(), m.end());
    return m;
}

PlanoDeLeitura::Falta PlanoDeLeitura::falta(const SomasDaConsulta &somas) const {
    for (const QString &c : somas.colunas)
        if (!colunas.contains(c))
            return Falta::Coluna;
    // A filtered plan cannot answer a query that sums every account, nor one naming an account
    // outside the plan's prefixes.
    if (!contas.isEmpty() &&
        (somas.contas.isEmpty() || !std::all_of(somas.contas.begin(), somas.contas.end(),
                                                [&](const QString &c) { return lida(c, contas); })))
        return Falta::Conta;
    const QStringList m = meses();
    for (const QDate &d : somas.datas)
        if (!datas.contains(d))
            return Falta::Data;
    for (const QString &mes : somas.meses)
        if (!m.contains(mes))
            return Falta::Data;
    return Falta::Nada;
}
