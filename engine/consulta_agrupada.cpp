/*
 * Builds the SQL text of a grouped query from its parts, merges the declarations of what its
 * summed postings cover, and writes its bound parameters into the text. texto and textoNaLeitura
 * differ only in the first column: one counts the postings on the host, the other sums the counts
 * stored in the reading's database.
 */
#include "engine/consulta_agrupada.h"

#include "engine/periodo.h"

namespace {

// Keeps the first list's order and adds only new items, so merging the same declaration twice
// changes nothing.
template <typename T> void acrescentaNovos(QList<T> &lista, const QList<T> &outros) {
    for (const T &x : outros)
        if (!lista.contains(x))
            lista.append(x);
}

} // namespace

SomasDaConsulta &SomasDaConsulta::operator+=(const SomasDaConsulta &outra) {
    acrescentaNovos(colunas, outra.colunas);
    acrescentaNovos(contas, outra.contas);
    acrescentaNovos(datas, outra.datas);
    acrescentaNovos(meses, outra.meses);
    acrescentaNovos(cadastros, outra.cadastros);
    return *this;
}

namespace {

QString montaTexto(const ConsultaAgrupada &c, const QString &contagem) {
    QStringList lista;
    if (c.contaLancamentos)
        lista << contagem;
    if (!c.selecao.isEmpty())
        lista << c.selecao;
    if (!c.valor.isEmpty())
        lista << QStringLiteral("CAST(") + c.valor + QStringLiteral(" AS NUMERIC(14,2)) AS ") +
                     c.alias;
    return QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + c.origem + c.filtro +
           c.agrupamento;
}

} // namespace

QString ConsultaAgrupada::texto() const {
    return montaTexto(*this, QStringLiteral("COUNT(*)"));
}

QString ConsultaAgrupada::textoNaLeitura() const {
    return montaTexto(*this, QStringLiteral("COALESCE(SUM(P.") + QLatin1String(kColunaLancamentos) +
                                 QStringLiteral("), 0)"));
}

void ConsultaAgrupada::defineFiltro(const FiltroConsulta &f, const SomasDaConsulta &proprias) {
    filtro = f.texto;
    // Cleared first, so a filter that states nothing leaves the query unmarked even if it was
    // marked before.
    somas.reset();
    if (f.somas) {
        somas = proprias;
        *somas += *f.somas;
    }
}

ConsultaAgrupada ConsultaAgrupada::comParametrosEscritos() const {
    ConsultaAgrupada c = *this;
    c.parametros.clear();
    qsizetype de = 0;
    for (const QVariant &p : parametros) {
        // Searching on from just past the last literal written keeps a '?' inside a quoted value
        // from taking the next parameter; once no '?' is left, the remaining parameters are
        // dropped.
        const qsizetype i = c.filtro.indexOf(QLatin1Char('?'), de);
        if (i < 0)
            break;
        const QString literal =
            p.typeId() == QMetaType::QDate
                ? VariaveisPeriodo::literal(p.toDate())
                : QLatin1Char('\'') +
                      p.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                      QLatin1Char('\'');
        c.filtro.replace(i, 1, literal);
        de = i + literal.size();
    }
    return c;
}
