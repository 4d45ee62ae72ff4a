/*
 * Helpers that write fixture rows through parameterised statements: postings into CONDIA_TCE, the
 * client record into CADCLI and revenues into RECTAB. Empty text becomes NULL and amounts are sent
 * as exact two-decimal numerics.
 */
#include "tests/support/lancamentos.h"

#include "platform/db/numeric.h"

#include <QDateTime>

#include <cmath>

namespace testsupport {

namespace {
QVariant texto(const QString &s) {
    // An empty string is stored as NULL rather than as an empty text.
    return s.isEmpty() ? QVariant() : QVariant(s);
}
QVariant centavos(double v) {
    // Rounds to whole cents before scaling: 321.09 × 100 is just below 32109 in binary, llround
    // gives 32109, and scale 2 stores 321.09.
    return QVariant::fromValue(db::Numeric{std::llround(v * 100), 2});
}
} // namespace

void insere(db::Connection &c, const Lancamento &l) {
    // DATAE is the date at midnight UTC, and MES is the month padded to two digits, so March
    // becomes "03".
    c.execute(
        QStringLiteral(
            "INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, MES, IE, DEBIT, CREDI, UG, CONTA, "
            "CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO, FICHA_DES, PKEMP, CDCATEC, "
            "CDFUNCAO, CDSUBFUNCAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)"),
        {texto(l.balco), texto(l.codre), QDateTime(l.data, QTime(0, 0), Qt::UTC),
         QStringLiteral("%1").arg(l.data.month(), 2, 10, QLatin1Char('0')), l.ie,
         centavos(l.debito), centavos(l.credito), l.ug, texto(l.conta), texto(l.contaXml),
         texto(l.dvContaXml), texto(l.fongrupo), texto(l.vingrupo), texto(l.vincodigo), l.fichaDes,
         l.pkemp, texto(l.cdcatec), l.cdfuncao, l.cdsubfuncao});
}

void insereCliente(db::Connection &c, const QString &ano, int empresa, const QString &municipio) {
    // One CADCLI row, with the fiscal year in MEXER and a fixed address and CGC.
    c.execute(QStringLiteral(
                  "INSERT INTO CADCLI (CLNT1, ENDERE, CGC, MEXER, EMPRESA) VALUES (?, ?, ?, ?, ?)"),
              {municipio, QStringLiteral("Praça da Matriz, 100 - Centro"),
               QStringLiteral("12.345.678/0001-90"), ano, empresa});
}

void insereReceita(db::Connection &c, const QString &codigoPontuado, const QString &nome) {
    c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)"),
              {codigoPontuado, nome});
}

} // namespace testsupport
