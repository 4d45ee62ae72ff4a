/*
 * Writes each posting as one row of CONDIA_TCE by refilling a single 19-value parameter list and
 * running the prepared INSERT. Dates and month strings are built once and reused. The constructor
 * opens a transaction when none is active, grava commits and reopens it every m_lote rows, conclui
 * commits the tail, and the destructor rolls back whatever is still uncommitted.
 */
#include "demo/gravador_lancamentos.h"

#include "demo/demo_error.h"
#include "platform/db/numeric.h"

#include <QDateTime>
#include <QTime>

namespace demo {

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, MES, IE, DEBIT, CREDI, UG, CONTA, CONTA_XML, "
    "DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO, FICHA_DES, PKEMP, CDCATEC, CDFUNCAO, "
    "CDSUBFUNCAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// A null string becomes SQL NULL; an empty but non-null one is written as empty text.
QVariant texto(const QString &s) {
    return s.isNull() ? QVariant() : QVariant(s);
}

// Zero stands for absent here, so a ficha, pkemp, function or subfunction of 0 is written as NULL.
QVariant numero(int n) {
    return n == 0 ? QVariant() : QVariant(n);
}

// Amounts go as db::Numeric built from the cents and 2, not as floating point; zero is written as
// a value, not as NULL.
QVariant dinheiro(qint64 centavos) {
    return QVariant::fromValue(db::Numeric{centavos, 2});
}

} // namespace

GravadorLancamentos::GravadorLancamentos(db::Connection &conexao, int ano, qint64 lote)
    : m_conexao(conexao), m_insert(conexao, kInsert), m_ano(ano), m_lote(lote),
      m_transacaoPropria(!conexao.inTransaction()) {
    m_parametros.resize(19);
    for (int m = 0; m < 12; ++m)
        m_meses[static_cast<size_t>(m)] =
            QString::number(m + 1).rightJustified(2, QLatin1Char('0'));
    if (m_transacaoPropria)
        m_conexao.startTransaction();
}

GravadorLancamentos::~GravadorLancamentos() {
    if (m_transacaoPropria && m_conexao.inTransaction()) {
        try {
            m_conexao.rollback();
        } catch (const std::exception &) {
            // Already failing: the caller reports the first error.
        }
    }
}

const QVariant &GravadorLancamentos::dataDoDia(const QDate &data) {
    if (data.year() != m_ano)
        throw DemoError(QStringLiteral("Lançamento de demonstração fora do exercício: ") +
                        data.toString(QStringLiteral("dd/MM/yyyy")));
    // dayOfYear runs from 1 to 366, hence the 367 slots; each day's value is built on first use.
    QVariant &v = m_datas[static_cast<size_t>(data.dayOfYear())];
    // Midnight: the statements bound dates with 'dd.mm.yyyy' literals, and a time of day on the
    // last day of a period would fall outside it.
    if (!v.isValid())
        v = QDateTime(data, QTime(0, 0), Qt::UTC);
    return v;
}

void GravadorLancamentos::grava(const LancamentoDemo &l) {
    QVariantList &p = m_parametros;
    p[0] = texto(l.balco);
    p[1] = texto(l.codre);
    p[2] = dataDoDia(l.data);
    p[3] = m_meses[static_cast<size_t>(l.data.month() - 1)];
    p[4] = l.ie;
    p[5] = dinheiro(l.debito);
    p[6] = dinheiro(l.credito);
    p[7] = l.ug;
    p[8] = texto(l.conta);
    p[9] = texto(l.contaXml);
    p[10] = texto(l.dvContaXml);
    p[11] = texto(l.fonte);
    p[12] = texto(l.vinGrupo);
    p[13] = texto(l.vinCodigo);
    p[14] = numero(l.ficha);
    p[15] = numero(l.pkemp);
    p[16] = texto(l.catec);
    p[17] = numero(l.funcao);
    p[18] = numero(l.subfuncao);
    m_insert.execute(p);
    ++m_gravados;
    // With the default lote of 200000, commits follow rows 200000, 400000 and so on, each
    // reopening a transaction for the next batch; rows after the last commit are rolled back by
    // the destructor unless conclui runs.
    if (m_transacaoPropria && m_gravados % m_lote == 0) {
        m_conexao.commit();
        m_conexao.startTransaction();
    }
}

void GravadorLancamentos::conclui() {
    if (m_transacaoPropria && m_conexao.inTransaction())
        m_conexao.commit();
}

} // namespace demo
