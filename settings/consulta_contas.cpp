/*
 * Builds the account query as fixed SQL text plus a list of bound values, checks the filter before
 * it is sent, defines the result dataset's columns and fills it. monta appends one condition per
 * filled field, and each pushes its values onto the parameter list in the order its placeholders
 * appear, so text and list must grow together. abre prepares the dataset, builds the query and
 * runs it through the host connection.
 */
#include "settings/consulta_contas.h"

#include "engine/expressoes_despesa.h"
#include "engine/regras_periodo.h"
#include "host/dataset_consulta.h"
#include "host/tdm.h"

#include <algorithm>

namespace {

const QString &funcao = kExpressaoFuncao;
const QString &subfuncao = kExpressaoSubfuncao;

// Nine plain columns and the summed balance, credits minus debits, cast to two decimals; the
// category falls back from the posting to the commitment, then the budget item, then the
// commitment's former category, and the same fallback joins the category name. The WHERE keeps
// postings with an account, so each added condition can start with AND.
const QString selecao =
    QStringLiteral("SELECT        P.BALCO,         P.DATAE,         ") + kExpressaoFuncao +
    QStringLiteral(" AS \"FUNCAO\",         ") + kExpressaoSubfuncao +
    QStringLiteral(
        " AS \"SUBFUNCAO\",         P.FONGRUPO, COALESCE(P.VINGRUPO,'000') AS \"VINGRUPO\",        "
        " "
        "COALESCE(P.VINCODIGO,'000') AS \"VINCODIGO\",         COALESCE(P.CDCATEC, E.CATEC, "
        "D.CATEC, E.CATEC_ANT) AS \"CATEC\", T.NOME,         "
        "CAST(COALESCE(SUM(P.CREDI)-SUM(P.DEBIT),"
        "0) AS NUMERIC(14,2)) AS \"EMPENHADO\"         FROM CONDIA_TCE P         LEFT JOIN "
        "FONGRUPO "
        "F     ON F.FONGRUPO  = P.FONGRUPO         LEFT JOIN VINCODIGO V    ON V.VINGRUPO  = "
        "P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO         LEFT JOIN DESDIS D       ON D.FICHA     "
        "= "
        "P.FICHA_DES         LEFT JOIN DESPES E       ON E.PKEMP     = P.PKEMP         LEFT JOIN "
        "TABCATEC T     ON T.CATEC     = COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT)        "
        " "
        "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = ") +
    kExpressaoSubfuncao + QStringLiteral("     WHERE (NOT P.BALCO IS NULL) ");
// Groups by the nine plain columns and sorts by account, date, function, fund group, application
// group and category.
const QString agrupamento =
    QStringLiteral("        GROUP BY 1,2,3,4,5,6,7,8,9        ORDER BY 1,2,3,5,6,8");

// A LIKE pattern as long as the typed text: a bare placeholder would take the column's width
// and refuse a longer text, which in the SQL text simply found nothing.
QString comecaCom(const QString &coluna, const QString &texto, QVariantList &parametros) {
    // Only a trailing wildcard, so the typed text must be the beginning of the column; e.g. "1.1"
    // binds "1.1%" and casts it to VARCHAR(4).
    const QString valor = texto + u'%';
    parametros.append(valor);
    return QStringLiteral(" AND (") % coluna % QStringLiteral(" LIKE CAST(? AS VARCHAR(") %
           QString::number(valor.size()) % QStringLiteral("))) ");
}

// A typed number is compared as a number, as it was when it stood in the SQL text.
const QString numero = QStringLiteral("CAST(? AS DOUBLE PRECISION)");

} // namespace

ConsultaContas::Consulta ConsultaContas::monta(const FiltroConsultaContas &f) {
    Consulta c;
    QVariantList &p = c.parametros;
    QString condicoes;
    if (!f.conta.isEmpty())
        condicoes += comecaCom(QStringLiteral("P.BALCO"), f.conta, p);
    if (!f.catec.isEmpty())
        condicoes += comecaCom(QStringLiteral("E.CATEC"), f.catec, p);
    // A date range needs both dates; with only one filled the period is not filtered at all.
    if (f.dataIni.isValid() && f.dataFim.isValid()) {
        condicoes += QStringLiteral(" AND (P.DATAE >= ? AND P.DATAE <= ?)");
        p << f.dataIni << f.dataFim;
    }
    if (!f.funcao.isEmpty()) {
        condicoes += QStringLiteral(" AND (") % funcao % QStringLiteral(" =  ") % numero %
                     QStringLiteral(") ");
        // The function text is bound as typed and made a number by the cast in the SQL, which is
        // why recusa checks for digits first.
        p << f.funcao;
    }
    // As with the dates, both subfunction limits must be filled; the range includes both ends.
    if (!f.sub1.isEmpty() && !f.sub2.isEmpty()) {
        condicoes += QStringLiteral(" AND (((") % subfuncao % QStringLiteral(" >= ") % numero %
                     QStringLiteral(")   AND  (") % subfuncao % QStringLiteral(" <= ") % numero %
                     QStringLiteral("))) ");
        p << f.sub1 << f.sub2;
    }
    if (!f.fon.isEmpty())
        condicoes += comecaCom(QStringLiteral("P.FONGRUPO"), f.fon, p);
    if (!f.vinGrupo.isEmpty())
        condicoes += comecaCom(QStringLiteral("P.VINGRUPO"), f.vinGrupo, p);
    if (!f.vinCodigo.isEmpty())
        condicoes += comecaCom(QStringLiteral("P.VINCODIGO"), f.vinCodigo, p);
    // The conditions go between the fixed WHERE and the GROUP BY, in the same order as their
    // values in c.parametros.
    c.sql = selecao + condicoes + agrupamento;
    return c;
}

std::optional<ConsultaContas::Recusa> ConsultaContas::recusa(const FiltroConsultaContas &f) {
    const auto numero = [](const QString &texto) {
        const QString t = texto.trimmed();
        // Digits only after trimming; an empty text passes, since an empty field adds no
        // condition.
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!numero(f.funcao))
        return Recusa{QStringLiteral("Função deve ser numérica."), QStringLiteral("edFuncao")};
    if (!numero(f.sub1))
        return Recusa{QStringLiteral("SubFunção deve ser numérica."), QStringLiteral("edSub1")};
    if (!numero(f.sub2))
        return Recusa{QStringLiteral("SubFunção deve ser numérica."), QStringLiteral("edSub2")};
    // Checked only when both dates are filled, as in monta; the message comes from the shared
    // period rules.
    if (f.dataIni.isValid() && f.dataFim.isValid()) {
        const QString periodo = RecusaDoPeriodo(f.dataIni, f.dataFim);
        if (!periodo.isEmpty())
            return Recusa{periodo, QStringLiteral("evDtINI")};
    }
    return std::nullopt;
}

void ConsultaContas::preparaResultado(ds::ClientDataSet &cds) {
    using ds::FieldType;
    // Closing first drops any earlier result, so the field definitions can be replaced.
    cds.close();
    cds.clearFieldDefs();
    cds.addFieldDef(QStringLiteral("BALCO"), FieldType::String, 18);
    cds.addFieldDef(QStringLiteral("DATAE"), FieldType::DateTime);
    cds.addFieldDef(QStringLiteral("FUNCAO"), FieldType::String, 21);
    cds.addFieldDef(QStringLiteral("SUBFUNCAO"), FieldType::String, 21);
    cds.addFieldDef(QStringLiteral("FONGRUPO"), FieldType::String, 3);
    cds.addFieldDef(QStringLiteral("VINGRUPO"), FieldType::String, 3);
    cds.addFieldDef(QStringLiteral("VINCODIGO"), FieldType::String, 3);
    cds.addFieldDef(QStringLiteral("CATEC"), FieldType::String, 12);
    cds.addFieldDef(QStringLiteral("NOME"), FieldType::String, 60);
    cds.addFieldDef(QStringLiteral("EMPENHADO"), FieldType::Float);
}

void ConsultaContas::abre(Tdm &tdm, ds::ClientDataSet &cds, const FiltroConsultaContas &filtro) {
    preparaResultado(cds);
    const Consulta c = monta(filtro);
    PreencheDataSet(cds, tdm.Conexao.query(c.sql, c.parametros));
}

double ConsultaContas::total(const ds::ClientDataSet &cds) {
    // A dataset that is not open totals zero instead of being summed.
    return cds.isOpen() ? cds.sum(QStringLiteral("EMPENHADO")) : 0.0;
}
