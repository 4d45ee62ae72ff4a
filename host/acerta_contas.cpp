#include "host/acerta_contas.h"

#include "host/interacao.h"
#include "host/tdm.h"

namespace {

const QString sqlPendentes = QStringLiteral(
    "SELECT COUNT(*) AS TOT FROM CONDIA_TCE P LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.UG WHERE "
    "(NOT P.CONTA_XML IS NULL) AND (P.CONTA IS NULL) AND COALESCE(E.INCORPORADO,'N') = 'N'");
const QString sqlSalvaTrava =
    QStringLiteral("UPDATE TABEMPRESA SET BKP_TRAVADIARIO = TRAVADIARIO;");
const QString sqlLimpaTrava = QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL;");
const QString sqlRestauraTrava =
    QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = BKP_TRAVADIARIO;");
const QString sqlDescon = QStringLiteral("select * from descon order by conta");
const QString sqlAtualiza = QStringLiteral("update condia_tce set conta = ? where CONTA_XML = ? "
                                           "and DVCONTA_XML = ? and conta is null");

bool vazio(const QString &texto) {
    return texto.trimmed().isEmpty();
}

QString soDigitos(const QString &texto) {
    QString digitos;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            digitos += c;
    }
    return digitos;
}

void atualizaContas(Tdm &tdm) {
    tdm.abreConsulta(tdm.cdsDESCON, sqlDescon);
    db::Statement atualiza(tdm.Conexao, sqlAtualiza);
    ds::ClientDataSet &descon = tdm.cdsDESCON;
    for (descon.first(); !descon.eof(); descon.next()) {
        const QString conta = descon.asString(QStringLiteral("CONTA"));
        const ContaBancaria c = ContaDoDescon(conta, descon.asString(QStringLiteral("CONTA_XML")),
                                              descon.asString(QStringLiteral("DV_CONTA_XML")));
        // Texts, never NULL: an empty number looks for postings recorded empty.
        atualiza.execute({conta, c.numero, c.digito});
    }
}

bool restauraEConfirma(Tdm &tdm) {
    try {
        tdm.executaAtualiza(sqlRestauraTrava);
        tdm.Conexao.commit();
        return true;
    } catch (...) {
        return false;
    }
}

void desfaz(db::Connection &conexao) {
    try {
        conexao.rollback();
    } catch (...) {
        // A connection that cannot roll back is lost, and the server rolls back for it.
    }
}

} // namespace

ContaBancaria ContaDoDescon(const QString &conta, const QString &contaXml,
                            const QString &dvContaXml) {
    ContaBancaria c;
    if (vazio(conta))
        return c;
    if (!vazio(contaXml)) {
        c.numero = contaXml;
        if (!vazio(dvContaXml))
            c.digito = dvContaXml;
        return c;
    }
    c.numero = soDigitos(conta.left(conta.size() - 1));
    const QChar ultimo = conta.back();
    if (ultimo != u' ')
        c.digito = ultimo.toUpper();
    return c;
}

bool ContasPendentes() {
    const db::QueryResult r = dm->qrAtualiza(sqlPendentes);
    return !r.isEmpty() && r.value(0, QStringLiteral("TOT")).toLongLong() > 0;
}

void ACERTA_CONTAS_BANCARIA() {
    Tdm &tdm = *dm;
    db::Connection &conexao = tdm.Conexao;
    AguardeAberto aguarde;
    // One transaction: a crash or a kill before the commit leaves every lock date as it was,
    // since the server rolls the whole fix-up back.
    conexao.startTransaction();
    bool salvou = false;
    try {
        tdm.executaAtualiza(sqlSalvaTrava);
        salvou = true;
        tdm.executaAtualiza(sqlLimpaTrava);
        atualizaContas(tdm);
        tdm.executaAtualiza(sqlRestauraTrava);
        conexao.commit();
    } catch (...) {
        // The failed statement undid itself; the updates before it stay, with the lock dates
        // put back from the copy made in this same transaction. Before that copy was made the
        // saved column may hold an old date, so then everything is rolled back instead.
        if (!salvou || !restauraEConfirma(tdm))
            desfaz(conexao);
        throw;
    }
}
