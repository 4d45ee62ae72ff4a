/*
 * Lists the individual postings behind a cell's amount. Each part holds a grouped query, the
 * group's values and a sign. For every part, a select is built that narrows the query's filter to
 * that group and turns the summed amount into each posting's share. It is run on the host, and a
 * readable form of its filter is kept. The rows of all parts are sorted by date and account, and
 * their total is added up in cents. The remaining functions turn the list into headings, rows and
 * a dataset, name a statement from its dataset name, and say how a source row was formed.
 */
#include "engine/lancamentos_celula.h"

#include "host/ensino_error.h"
#include "host/tdm.h"
#include "platform/db/numeric.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The select list split at its top-level commas, each expression without its alias.
QStringList expressoesDoGrupo(const QString &selecao) {
    // Splits only at commas outside parentheses and quoted text. "SUBSTRING(P.X FROM 1 FOR 2) AS
    // A, P.Y" gives "SUBSTRING(P.X FROM 1 FOR 2)" and "P.Y". A doubled quote toggles twice and
    // leaves the state unchanged.
    QStringList partes;
    int nivel = 0;
    bool texto = false;
    QString atual;
    for (const QChar c : selecao) {
        if (c == QLatin1Char('\''))
            texto = !texto;
        if (!texto) {
            if (c == QLatin1Char('('))
                ++nivel;
            else if (c == QLatin1Char(')'))
                --nivel;
            else if (c == QLatin1Char(',') && nivel == 0) {
                partes.append(atual);
                atual.clear();
                continue;
            }
        }
        atual += c;
    }
    partes.append(atual);
    // A trailing alias is dropped so the expression can be compared in a WHERE.
    static const QRegularExpression apelido(QStringLiteral("\\s+AS\\s+[A-Za-z0-9_]+\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (QString &p : partes)
        p = p.remove(apelido).trimmed();
    return partes;
}

// "COALESCE(SUM(P.CREDI)-SUM(P.DEBIT),0)" -> "COALESCE(P.CREDI,0)-COALESCE(P.DEBIT,0)": each
// posting's share of the amount.
QString valorPorLancamento(const QString &valor) {
    // Accepts only plain column sums joined by + or -, optionally wrapped in COALESCE(...,0).
    // "SUM(P.CREDI)-SUM(P.DEBIT)" becomes "COALESCE(P.CREDI,0)-COALESCE(P.DEBIT,0)". Any other
    // form throws EnsinoError.
    QString v = valor.trimmed();
    static const QRegularExpression coalesce(QStringLiteral("^COALESCE\\((.*),\\s*0\\s*\\)$"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = coalesce.match(v); m.hasMatch())
        v = m.captured(1).trimmed();
    static const QRegularExpression forma(
        QStringLiteral("^SUM\\([A-Za-z0-9_.]+\\)(\\s*[-+]\\s*SUM\\([A-Za-z0-9_.]+\\))*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!forma.match(v).hasMatch())
        throw EnsinoError(QStringLiteral("Valor sem lançamentos a listar: ") + valor);
    static const QRegularExpression soma(QStringLiteral("SUM\\(([A-Za-z0-9_.]+)\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return v.replace(soma, QStringLiteral("COALESCE(\\1,0)"));
}

QString semWhere(const QString &filtro) {
    QString f = filtro.trimmed();
    if (f.startsWith(QStringLiteral("WHERE"), Qt::CaseInsensitive))
        f = f.mid(5);
    return f.trimmed();
}

QString texto(const QVariant &v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The WHERE of a select as people read it: the group's values written in for the parameters.
QString filtroMostrado(const QString &sql, const QVariantList &parametros) {
    // Takes the text from "WHERE" up to the last " ORDER BY ". Each ? is replaced in order,
    // strings in quotes with their quotes doubled: "CODRE = ? AND UG = ?" with "0101" and 5 gives
    // "CODRE = '0101' AND UG = 5". The search resumes after the inserted value, so a ? inside a
    // value stays.
    QString f = sql.mid(sql.indexOf(QStringLiteral(" WHERE ")) + 1);
    if (const qsizetype ordem = f.lastIndexOf(QStringLiteral(" ORDER BY ")); ordem >= 0)
        f.truncate(ordem);
    qsizetype de = 0;
    for (const QVariant &v : parametros) {
        const qsizetype i = f.indexOf(QLatin1Char('?'), de);
        if (i < 0)
            break;
        const QString valor =
            v.typeId() == QMetaType::QString
                ? QLatin1Char('\'') +
                      v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                      QLatin1Char('\'')
                : v.toString();
        f.replace(i, 1, valor);
        de = i + valor.size();
    }
    return f;
}

} // namespace

// Group values are paired with the select expressions by position, and whatever exceeds the
// shorter list is ignored. A null value becomes IS NULL, since "= ?" never matches null.
// Parameters are appended to the caller's list in the order of their placeholders.
QString ConsultaLancamentos(const ParcelaCelula &parcela, QVariantList &parametros) {
    const ConsultaAgrupada &c = parcela.consulta;
    QString where = QStringLiteral(" WHERE (") + semWhere(c.filtro) + QLatin1Char(')');
    const QStringList expressoes = expressoesDoGrupo(c.selecao);
    for (qsizetype i = 0; i < expressoes.size() && i < parcela.grupo.size(); ++i) {
        if (parcela.grupo[i].isNull()) {
            where += QStringLiteral(" AND (") + expressoes[i] + QStringLiteral(" IS NULL)");
        } else {
            where += QStringLiteral(" AND (") + expressoes[i] + QStringLiteral(" = ?)");
            parametros.append(parcela.grupo[i]);
        }
    }
    return QStringLiteral("SELECT P.DATAE, P.BALCO, P.CODRE, P.CDCATEC, P.CDFUNCAO, "
                          "P.CDSUBFUNCAO, P.FONGRUPO, P.VINGRUPO, P.VINCODIGO, P.UG, P.DEBIT, "
                          "P.CREDI, CAST(") +
           valorPorLancamento(c.valor) + QStringLiteral(" AS NUMERIC(15,2)) AS VALOR") + c.origem +
           where + QStringLiteral(" ORDER BY P.DATAE, P.BALCO");
}

// Columns are read by position in ConsultaLancamentos' select list, and the part's sign is
// applied, so a deduction's postings come out negative.
LancamentosCelula ListaLancamentos(const QList<ParcelaCelula> &parcelas) {
    LancamentosCelula r;
    qint64 centavos = 0;
    for (const ParcelaCelula &p : parcelas) {
        QVariantList parametros;
        const QString sql = ConsultaLancamentos(p, parametros);
        r.filtros.append(filtroMostrado(sql, parametros));
        const db::QueryResult q = dm->qrAtualiza(sql, parametros);
        for (const auto &linha : q.rows) {
            LancamentoCelula l;
            l.data = linha[0].toDateTime();
            l.conta = texto(linha[1]);
            l.receita = texto(linha[2]);
            const QString funcao = texto(linha[4]);
            const QString subfuncao = texto(linha[5]);
            // The expense joins category, function and subfunction: "319011", "12" and "361" give
            // "319011 12.361".
            l.despesa = texto(linha[3]);
            if (!funcao.isEmpty() || !subfuncao.isEmpty())
                l.despesa += (l.despesa.isEmpty() ? QString() : QStringLiteral(" ")) + funcao +
                             QLatin1Char('.') + subfuncao;
            l.fonte = texto(linha[6]);
            l.vinculo = texto(linha[7]);
            l.codigoVinculo = texto(linha[8]);
            l.entidade = linha[9];
            l.debito = db::toDouble(linha[10]);
            l.credito = db::toDouble(linha[11]);
            l.valor = p.sinal * db::toDouble(linha[12]);
            // Added up in cents: the total is exact, as the database's sum is.
            centavos += p.sinal * std::llround(db::toDouble(linha[12]) * 100);
            r.lancamentos.append(l);
        }
    }
    // Rows of the same date and account keep the order of their parts and of each query.
    std::stable_sort(r.lancamentos.begin(), r.lancamentos.end(),
                     [](const LancamentoCelula &a, const LancamentoCelula &b) {
                         return a.data != b.data ? a.data < b.data : a.conta < b.conta;
                     });
    r.total = static_cast<double>(centavos) / 100;
    return r;
}

QStringList ColunasLancamentos() {
    return {QStringLiteral("Data"),    QStringLiteral("Conta"),    QStringLiteral("Receita"),
            QStringLiteral("Despesa"), QStringLiteral("Fonte"),    QStringLiteral("Vínculo"),
            QStringLiteral("Código"),  QStringLiteral("Entidade"), QStringLiteral("Débito"),
            QStringLiteral("Crédito"), QStringLiteral("Valor")};
}

// Same order as ColunasLancamentos; only the date part of the posting's timestamp is shown.
QVariantList LinhaLancamento(const LancamentoCelula &l) {
    return {l.data.date(),   l.conta,    l.receita, l.despesa, l.fonte, l.vinculo,
            l.codigoVinculo, l.entidade, l.debito,  l.credito, l.valor};
}

// Definitions and the dataset are created only when it has no definitions; each call then empties
// the dataset and refills it, leaving the cursor on the first row.
void PreencheLancamentos(ds::ClientDataSet &cds, const LancamentosCelula &lancamentos) {
    const struct {
        const char *nome;
        ds::FieldType tipo;
        int tamanho;
    } campos[] = {{"DATA", ds::FieldType::Date, 0},       {"CONTA", ds::FieldType::String, 18},
                  {"RECEITA", ds::FieldType::String, 13}, {"DESPESA", ds::FieldType::String, 30},
                  {"FONTE", ds::FieldType::String, 3},    {"VINCULO", ds::FieldType::String, 3},
                  {"CODIGO", ds::FieldType::String, 3},   {"ENTIDADE", ds::FieldType::Integer, 0},
                  {"DEBITO", ds::FieldType::Float, 0},    {"CREDITO", ds::FieldType::Float, 0},
                  {"VALOR", ds::FieldType::Float, 0}};
    cds.close();
    if (!cds.hasFieldDefs()) {
        for (const auto &c : campos)
            cds.addFieldDef(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
        cds.createDataSet();
    }
    cds.open();
    cds.emptyDataSet();
    for (const LancamentoCelula &l : lancamentos.lancamentos)
        cds.appendRecord(LinhaLancamento(l));
    cds.first();
}

QString NomeDoQuadro(const QString &dataset) {
    // "cdsQ51A2" gives "QUADRO 5.1 (parte A)" and "cdsQ1" gives "QUADRO 1"; names that do not
    // match are returned unchanged.
    static const QRegularExpression forma(QStringLiteral("^cdsQ(\\d)(\\d?)([A-C]?)\\d*$"));
    const auto m = forma.match(dataset);
    if (!m.hasMatch())
        return dataset;
    QString nome = QStringLiteral("QUADRO ") + m.captured(1);
    if (!m.captured(2).isEmpty())
        nome += QLatin1Char('.') + m.captured(2);
    if (!m.captured(3).isEmpty())
        nome += QStringLiteral(" (parte ") + m.captured(3) + QLatin1Char(')');
    return nome;
}

QString FormacaoDaFonte(const LinhaFonte &fonte) {
    // Postings take precedence over other rows; a row with neither gives an empty text.
    if (!fonte.parcelas.isEmpty())
        return QStringLiteral("lançamentos");
    if (!fonte.fontes.isEmpty())
        return QStringLiteral("outras linhas");
    return {};
}
