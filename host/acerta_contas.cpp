#include "host/acerta_contas.h"

#include "host/interacao.h"
#include "host/progresso_trabalho.h"
#include "host/tdm.h"
#include "platform/db/db_error.h"

#include <QLocale>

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

void atualizaContas(Tdm &tdm, ResultadoAcerto &resultado) {
    tdm.abreConsulta(tdm.cdsDESCON, sqlDescon);
    db::Statement atualiza(tdm.Conexao, sqlAtualiza);
    ds::ClientDataSet &descon = tdm.cdsDESCON;
    ProgressoTrabalho::defineTotal(descon.recordCount());
    for (descon.first(); !descon.eof(); descon.next()) {
        const QString conta = descon.asString(QStringLiteral("CONTA"));
        const ContaBancaria c = ContaDoDescon(conta, descon.asString(QStringLiteral("CONTA_XML")),
                                              descon.asString(QStringLiteral("DV_CONTA_XML")));
        // Texts, never NULL: an empty number looks for postings recorded empty.
        const qint64 acertados = atualiza.execute({conta, c.numero, c.digito});
        resultado.lancamentos += acertados;
        resultado.contas += acertados > 0 ? 1 : 0;
        ProgressoTrabalho::avanca();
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

// After a failed statement, which undid itself: the updates before it stay, with the lock dates
// put back from the copy made in this same transaction (`restaura`). Before that copy was made
// the saved column may hold an old date, so then everything is rolled back instead.
void terminaAposFalha(Tdm &tdm, bool restaura) {
    if (!restaura || !restauraEConfirma(tdm))
        desfaz(tdm.Conexao);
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

long long LancamentosPendentes() {
    const db::QueryResult r = dm->qrAtualiza(sqlPendentes);
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("TOT")).toLongLong();
}

bool ContasPendentes() {
    return LancamentosPendentes() > 0;
}

QString ResultadoAcerto::texto() const {
    const QLocale local;
    const auto quantos = [&](long long n, const QString &um, const QString &varios) -> QString {
        return local.toString(n) + QLatin1Char(' ') + (n == 1 ? um : varios);
    };
    QString t;
    if (lancamentos > 0)
        t = quantos(lancamentos, QStringLiteral("lançamento acertado"),
                    QStringLiteral("lançamentos acertados")) +
            QStringLiteral(" em ") +
            quantos(contas, QStringLiteral("conta"), QStringLiteral("contas"));
    else
        t = QStringLiteral("Nenhum lançamento foi acertado");
    if (pendentes > 0)
        t += (lancamentos > 0 ? QStringLiteral("; ") : QStringLiteral(": ")) +
             quantos(pendentes,
                     QStringLiteral("lançamento importado continua sem conta, pois sua conta "
                                    "bancária não está no cadastro de contas (DESCON)"),
                     QStringLiteral("lançamentos importados continuam sem conta, pois suas "
                                    "contas bancárias não estão no cadastro de contas (DESCON)"));
    return t + QLatin1Char('.');
}

ResultadoAcerto ACERTA_CONTAS_BANCARIA() {
    Tdm &tdm = *dm;
    db::Connection &conexao = tdm.Conexao;
    ResultadoAcerto resultado;
    interacao().aguarda(QStringLiteral("Acertando as contas bancárias"), [&] {
        // One transaction: a crash or a kill before the commit leaves every lock date as it
        // was, since the server rolls the whole fix-up back.
        conexao.startTransaction();
        bool salvou = false;
        try {
            tdm.executaAtualiza(sqlSalvaTrava);
            salvou = true;
            tdm.executaAtualiza(sqlLimpaTrava);
            atualizaContas(tdm, resultado);
            tdm.executaAtualiza(sqlRestauraTrava);
            conexao.commit();
        } catch (const db::DbError &e) {
            // Work cancelled in the wait window leaves nothing behind.
            terminaAposFalha(tdm, salvou && !e.cancelled());
            throw;
        } catch (...) {
            terminaAposFalha(tdm, salvou);
            throw;
        }
        resultado.pendentes = LancamentosPendentes();
    });
    return resultado;
}
