/*
 * Merges several grouped queries of one shape into a single host query and then splits its answer
 * back apart. FormaConjunta checks the shape. ConsultaConjunta rewrites each amount so that each
 * SUM adds only the rows of its own filter, and for each query k it appends an amount column Vk
 * and a count Nk of the rows that match. SeparaConjunta relies on that column order to rebuild
 * each query's own result, so all three must be given the same list in the same order.
 */
#include "engine/consulta_conjunta.h"

#include <QRegularExpression>

namespace {

const QString kWhere = QStringLiteral(" WHERE ");

// "SUM(P.DEBIT)-SUM(P.CREDI)": sums of plain columns, nothing else nested.
bool somasSimples(const QString &valor) {
    static const QRegularExpression forma(
        QStringLiteral("^\\s*SUM\\([A-Za-z0-9_.]+\\)(\\s*[-+]\\s*SUM\\([A-Za-z0-9_.]+\\))*\\s*$"));
    return forma.match(valor).hasMatch();
}

// Each SUM(x) of the amount sums x over the rows of the condition only; NULL stays NULL, as
// in the query with that condition as its WHERE.
QString somasCondicionais(const QString &valor, const QString &condicao) {
    static const QRegularExpression soma(QStringLiteral("SUM\\(([A-Za-z0-9_.]+)\\)"));
    QString out = valor;
    // The condition goes into a regex replacement, where a backslash followed by a digit is a
    // back-reference, so the condition's own backslashes are doubled; \1 then puts back the column
    // being summed.
    out.replace(soma, QStringLiteral("SUM(CASE WHEN (") +
                          QString(condicao).replace(QLatin1Char('\\'), QStringLiteral("\\\\")) +
                          QStringLiteral(") THEN \\1 END)"));
    return out;
}

} // namespace

bool FormaConjunta(const QList<ConsultaAgrupada> &consultas) {
    if (consultas.size() < 2)
        return false;
    const ConsultaAgrupada &p = consultas.first();
    for (const ConsultaAgrupada &c : consultas) {
        // The condition is taken from just after " WHERE ", so each query must start its filter
        // with it. The amount columns follow the selection with a leading comma, so the selection
        // cannot be empty.
        if (c.selecao.isEmpty() || c.selecao != p.selecao || c.origem != p.origem ||
            c.agrupamento != p.agrupamento || !c.filtro.startsWith(kWhere) ||
            !somasSimples(c.valor) || !c.parametros.isEmpty())
            return false;
    }
    return true;
}

QString ConsultaConjunta(const QList<ConsultaAgrupada> &consultas) {
    const ConsultaAgrupada &modelo = consultas.first();
    QString colunas;
    QStringList uniao;
    for (qsizetype k = 0; k < consultas.size(); ++k) {
        const QString condicao = consultas[k].filtro.mid(kWhere.size());
        colunas += QStringLiteral(", CAST(") + somasCondicionais(consultas[k].valor, condicao) +
                   QStringLiteral(" AS NUMERIC(14,2)) AS V") + QString::number(k) +
                   QStringLiteral(", COUNT(CASE WHEN (") + condicao +
                   QStringLiteral(") THEN 1 END) AS N") + QString::number(k);
        uniao.append(QLatin1Char('(') + condicao + QLatin1Char(')'));
    }
    // The WHERE joins all the conditions with OR, so one scan reads every row that any of the
    // queries needs.
    return QStringLiteral("SELECT ") + modelo.selecao + colunas + modelo.origem + kWhere +
           uniao.join(QStringLiteral(" OR ")) + modelo.agrupamento;
}

QList<db::QueryResult> SeparaConjunta(const db::QueryResult &conjunto,
                                      const QList<ConsultaAgrupada> &consultas) {
    QList<db::QueryResult> respostas;
    // The key columns are those before the 2 × n appended ones. With the selection P.CODRE,
    // R.NOMRE and three queries there are 8 columns and 2 keys, and query 1 reads V1 at 4 and N1
    // at 5.
    const int chaves =
        static_cast<int>(conjunto.columns.size()) - 2 * static_cast<int>(consultas.size());
    for (int k = 0; k < consultas.size(); ++k) {
        db::QueryResult r;
        r.columns = conjunto.columns.mid(0, chaves);
        db::Column valor = conjunto.columns[chaves + 2 * k];
        // The amount column takes the query's own alias in place of Vk.
        valor.name = consultas[k].alias;
        r.columns.append(valor);
        for (const auto &linha : conjunto.rows) {
            if (linha[chaves + 2 * k + 1].toLongLong() == 0)
                continue; // no row of this filter in the group: its own query has no such group
            QList<QVariant> l = linha.mid(0, chaves);
            l.append(linha[chaves + 2 * k]);
            r.rows.append(l);
        }
        respostas.append(r);
    }
    return respostas;
}
