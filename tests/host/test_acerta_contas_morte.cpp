// The bank-account fix-up killed with SIGKILL at many points of its run, in a process of its
// own on the local database (as the desktop program runs it): every company's journal lock
// date stays what it was, and the postings are either all fixed or all untouched.
#include "platform/db/connection.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

using testsupport::TestDatabase;

namespace {

constexpr int kContas = 150;
constexpr int kPorConta = 10;
constexpr int kOutros = 4000;
constexpr int kMortes = 30;

const QString kPendentes = QStringLiteral(
    "SELECT COUNT(*) AS N FROM CONDIA_TCE WHERE CONTA_XML IS NOT NULL AND CONTA IS NULL");
const QString kCertos = QStringLiteral(
    "SELECT COUNT(*) AS N FROM CONDIA_TCE WHERE CONTA = CONTA_XML || '-' || DVCONTA_XML");

qint64 conta(db::Connection &c, const QString &sql) {
    return c.query(sql).value(0, QStringLiteral("N")).toLongLong();
}

QList<QVariant> travas(db::Connection &c) {
    QList<QVariant> datas;
    const auto r = c.query(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA ORDER BY EMPRESA"));
    for (const auto &linha : r.rows)
        datas.append(linha.at(0));
    return datas;
}

// Six companies, two of them without a lock date; their saved copies hold a date that must
// never come back. Accounts "NNNN-d" in DESCON and postings that carry their number and
// digit without the account code, among others that the fix-up must not touch.
void preenche(db::Connection &c) {
    for (int e = 1; e <= 6; ++e) {
        const QVariant trava = e % 3 == 0 ? QVariant() : QVariant(QDate(2019, e, 28));
        c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVADIARIO, "
                                 "BKP_TRAVADIARIO) VALUES (?, ?, ?, ?)"),
                  {e, QStringLiteral("ENTIDADE %1").arg(e), trava, QDate(2017, 1, 1)});
    }
    c.startTransaction();
    db::Statement descon(
        c, QStringLiteral("INSERT INTO DESCON (CONTA, CONTA_XML, DV_CONTA_XML) VALUES (?, ?, ?)"));
    db::Statement lancamento(c, QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, UG, CONTA_XML, "
                                               "DVCONTA_XML, CONTA) VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < kContas; ++i) {
        const QString numero = QString::number(1000 + i);
        const QString digito = QString::number(i % 10);
        descon.execute({QString(numero + QLatin1Char('-') + digito), QVariant(), QVariant()});
        for (int j = 0; j < kPorConta; ++j)
            lancamento.execute(
                {QStringLiteral("621200000"), 1 + (i + j) % 6, numero, digito, QVariant()});
    }
    for (int i = 0; i < kOutros; ++i)
        lancamento.execute({QStringLiteral("521100000"), 1 + i % 6, QVariant(), QVariant(),
                            QStringLiteral("OUTRA")});
    c.commit();
}

struct Execucao {
    bool comecou = false;
    bool terminouSozinho = false;
    qint64 duracaoMs = 0;
};

// Starts the fix-up in a process of its own and kills it `atrasoMs` after it says it starts
// (never, when negative). Bounded: half a minute for each step.
Execucao executa(const QString &banco, int atrasoMs) {
    Execucao e;
    QProcess filho;
    // The child's engine keeps its lock and trace files in a folder of its own: a kill may
    // leave a mutex of them held (see the README), and the machine's lock folder is every
    // other program's. This process attaches only when the child is gone.
    static QTemporaryDir travas;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas.path());
    filho.setProcessEnvironment(ambiente);
    filho.setProgram(QStringLiteral(ENSINO_BINARY_DIR "/tests/acerta_contas_filho"));
    filho.setArguments({banco});
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    filho.start();
    if (!filho.waitForStarted(30000))
        return e;
    QByteArray saida;
    while (!saida.contains("inicio\n") && filho.waitForReadyRead(30000))
        saida += filho.readAllStandardOutput();
    e.comecou = saida.contains("inicio\n");
    QElapsedTimer relogio;
    relogio.start();
    if (atrasoMs >= 0) {
        QThread::msleep(static_cast<unsigned long>(atrasoMs));
        e.terminouSozinho = filho.state() == QProcess::NotRunning;
        filho.kill();
    }
    filho.waitForFinished(30000);
    e.duracaoMs = relogio.elapsed();
    if (atrasoMs < 0)
        e.terminouSozinho = filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0;
    return e;
}

} // namespace

TEST(AcertaContasMorte, AKillAtAnyPointKeepsTheLockDatesAndFixesAllPostingsOrNone) {
    TestDatabase banco;
    // The checks attach when the child is gone. A process attached meanwhile could hang: the
    // embedded engine of Firebird 3 opens a shared database with a lock table whose mutex a
    // killed process may leave held (measured; see README, several programs on one local
    // database), and the child is killed on purpose. For the same reason the child's engine
    // uses a lock folder of its own.
    db::Connection c;
    c.open(banco.ownerParams());
    preenche(c);
    const QList<QVariant> antes = travas(c);
    const qint64 pendentes = conta(c, kPendentes);
    ASSERT_EQ(pendentes, kContas * kPorConta);
    const auto volta = [&] {
        c.execute(QStringLiteral("UPDATE CONDIA_TCE SET CONTA = NULL WHERE CONTA_XML IS NOT NULL"));
    };
    c.close();

    // One whole run: it fixes everything, and its length spreads the kills over the fix-up.
    const Execucao inteira = executa(banco.filePath(), -1);
    c.open(banco.ownerParams());
    ASSERT_TRUE(inteira.comecou);
    ASSERT_TRUE(inteira.terminouSozinho);
    ASSERT_EQ(conta(c, kPendentes), 0);
    ASSERT_EQ(conta(c, kCertos), pendentes);
    ASSERT_EQ(travas(c), antes);
    volta();
    c.close();

    int durante = 0;
    int depois = 0;
    int todas = 0; // runs that fixed every posting before they were killed or ended
    for (int i = 0; i < kMortes; ++i) {
        // From right at the start to past the end of a whole run.
        const int atraso = static_cast<int>(inteira.duracaoMs * 3 / 2 * i / (kMortes - 1));
        const Execucao e = executa(banco.filePath(), atraso);
        c.open(banco.ownerParams());
        ASSERT_TRUE(e.comecou) << "run " << i;
        SCOPED_TRACE(testing::Message() << "kill " << i << " after " << atraso << " ms");
        EXPECT_EQ(travas(c), antes);
        const qint64 restantes = conta(c, kPendentes);
        if (restantes == 0) {
            EXPECT_EQ(conta(c, kCertos), pendentes);
            volta();
            ++todas;
        } else {
            EXPECT_EQ(restantes, pendentes) << "part of the postings fixed";
            EXPECT_EQ(conta(c, kCertos), 0);
        }
        (e.terminouSozinho ? depois : durante) += 1;
        c.close();
    }
    std::cout << "[ figures  ] fix-up of " << pendentes << " postings, whole run "
              << inteira.duracaoMs << " ms: " << kMortes << " kills, " << durante
              << " while running, " << depois << " after it ended; " << todas
              << " left every posting fixed, " << kMortes - todas << " none" << std::endl;
    EXPECT_GT(durante, kMortes / 2);
}
