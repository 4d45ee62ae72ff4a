// The batch tool on the application statements (5, 5.1, 6, 7 and 9): their datasets by name, in
// the order the report reads them and each row as the report reads it, and a print abandoned on a
// cache file it cannot write.
#include "demo/demo_data.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"
#include "tests/support/statements/lancamentos_educacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

struct Execucao {
    int status = -1;
    QByteArray saida;
    QString erros;
};

// The tool on a Brazilian workstation, as the accountants run it.
Execucao executa(const QStringList &args) {
    QProcess p;
    p.setProgram(QStringLiteral(ENSINO_BINARY_DIR "/cli/norv-ensino-cli"));
    p.setArguments(args);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LANG"), QStringLiteral("pt_BR.UTF-8"));
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
    p.setProcessEnvironment(ambiente);
    p.start();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

QStringList argumentos(const InstalacaoTeste &inst, const char *quadro) {
    return {QStringLiteral("--ini"),    inst.ini(),
            QStringLiteral("--quadro"), QString::fromLatin1(quadro),
            QStringLiteral("--de"),     QStringLiteral("01/01/2019"),
            QStringLiteral("--ate"),    QStringLiteral("31/03/2019")};
}

// Tax revenue of 1,000.00 and FUNDEB teaching-staff expenditure of 600.00, but no FUNDEB
// revenue: Statement 5's bases are 0.
void preenche(InstalacaoTeste &inst) {
    db::Connection &c = inst.conexao();
    insereCliente(c, QStringLiteral("2019"));
    insere(c, Arrecadacao(Codigos2018().imposto, 1000.00));
    insere(c, Despesa({361, QStringLiteral("02"), QStringLiteral("261"),
                       QStringLiteral("3.1.90.11.01")},
                      Fase::Pago, 600.00));
    c.close();
}

} // namespace

TEST(NorvEnsinoCliAplicacoes, DatasetsInReportOrderWithNullPercentages) {
    InstalacaoTeste inst;
    preenche(inst);
    const Execucao e = executa(argumentos(inst, "5"));
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    // No value is an infinity or NaN.
    const QRegularExpression naoNumero(QStringLiteral(":\\s*-?(nan|inf)"),
                                       QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(naoNumero.match(QString::fromUtf8(e.saida)).hasMatch()) << e.saida.toStdString();
    // The datasets in the order the report reads them.
    const qsizetype a = e.saida.indexOf("\"cdsQ5A\"");
    const qsizetype b = e.saida.indexOf("\"cdsQ5B\"");
    const qsizetype c = e.saida.indexOf("\"cdsQ5C\"");
    EXPECT_TRUE(a > 0 && a < b && b < c) << e.saida.toStdString();
    const QJsonObject datasets =
        QJsonDocument::fromJson(e.saida).object().value(QStringLiteral("datasets")).toObject();
    const QJsonArray partC = datasets.value(QStringLiteral("cdsQ5C")).toArray();
    ASSERT_EQ(partC.size(), 15);
    const QJsonObject total = partC[0].toObject();
    EXPECT_EQ(total.value(QStringLiteral("ORDEM")).toInt(), 1);
    EXPECT_EQ(total.value(QStringLiteral("PAGO")).toDouble(), 600.00);
    EXPECT_TRUE(total.value(QStringLiteral("PAGO_PER")).isNull());
    EXPECT_TRUE(total.value(QStringLiteral("DOTACAO_PER")).isNull());
    EXPECT_EQ(datasets.value(QStringLiteral("cdsQ5A")).toArray().size(), 4);
    EXPECT_EQ(datasets.value(QStringLiteral("cdsQ5B")).toArray().size(), 3);
}

// One CSV file per dataset of Statement 5.1; `todos` writes all ten statements.
TEST(NorvEnsinoCliAplicacoes, CsvPerDatasetAndAllStatements) {
    InstalacaoTeste inst;
    preenche(inst);
    QTemporaryDir dir;
    const Execucao e =
        executa(argumentos(inst, "5.1") +
                QStringList{QStringLiteral("--saida"), dir.filePath(QStringLiteral("q51.csv"))});
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("q51_cdsQ51A.csv"), QStringLiteral("q51_cdsQ51B.csv"),
                           QStringLiteral("q51_cdsQ51C.csv")}));
    QFile c(dir.filePath(QStringLiteral("q51_cdsQ51C.csv")));
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    // No FUNDEF balance, income or expenditure (link 261 is FUNDEB's): nothing pending.
    EXPECT_EQ(c.readAll(), QByteArray("\xEF\xBB\xBFORDEM;TITULO;VALOR\r\n"
                                      "1;SALDO PENDENTE DE APLICA\xC3\x87\xC3\x83O;0\r\n"));

    const QString pasta = dir.filePath(QStringLiteral("todos"));
    const Execucao t =
        executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                 QStringLiteral("todos"), QStringLiteral("--de"), QStringLiteral("01/01/2019"),
                 QStringLiteral("--ate"), QStringLiteral("31/03/2019"), QStringLiteral("--formato"),
                 QStringLiteral("json"), QStringLiteral("--saida"), pasta});
    ASSERT_EQ(t.status, 0) << t.erros.toStdString();
    const QStringList arquivos = QDir(pasta).entryList(QDir::Files);
    for (const char *id : {"1", "2", "3", "4", "5", "5.1", "6", "7", "8", "9"})
        EXPECT_TRUE(arquivos.contains(QStringLiteral("quadro") + QString::fromLatin1(id) +
                                      QStringLiteral(".json")))
            << id << ": " << arquivos.join(u' ').toStdString();
}

// A cache file nothing reads never stops a print: one this account may not write is
// replaced, one that cannot be written at all is left out with a notice.
TEST(NorvEnsinoCliAplicacoes, CacheFilesNeverStopAPrint) {
    struct Caso {
        const char *caso;
        bool pasta; // a folder where the file should be, else a read-only file
        bool aviso;
    };
    const Caso casos[] = {{"arquivo protegido", false, false}, {"pasta no lugar", true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        InstalacaoTeste inst;
        preenche(inst);
        const QString cache = QFileInfo(inst.banco()).path() + QStringLiteral("/QUELVARQ6B.XML");
        if (c.pasta) {
            ASSERT_TRUE(QDir().mkpath(cache));
        } else {
            QFile f(cache);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("antigo");
            f.close();
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        }
        QTemporaryDir dir;
        const QString saida = dir.filePath(QStringLiteral("q6.pdf"));
        const Execucao e =
            executa(argumentos(inst, "6") + QStringList{QStringLiteral("--saida"), saida});
        EXPECT_EQ(e.status, 0) << e.erros.toStdString();
        EXPECT_TRUE(QFile::exists(saida));
        EXPECT_EQ(
            e.erros.contains(QStringLiteral("aviso: Não foi possível gravar o arquivo ") + cache),
            c.aviso)
            << e.erros.toStdString();
        if (!c.pasta) {
            QFile f(cache);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_NE(f.readAll(), QByteArray("antigo"));
            // Still protected as it was.
            EXPECT_FALSE(QFileInfo(cache).permissions() & QFileDevice::WriteOwner);
        }
    }
}

namespace {

QStringList valores(const QJsonArray &linhas, const QStringList &campos) {
    QStringList out;
    for (const QJsonValue &l : linhas) {
        QStringList v;
        for (const QString &c : campos) {
            const QJsonValue x = l.toObject().value(c);
            v.append(x.isString() ? x.toString()
                     : x.isNull() ? QStringLiteral("null")
                                  : QString::number(x.toDouble()));
        }
        out.append(v.join(QStringLiteral(" | ")));
    }
    return out;
}

} // namespace

// Statement 7 in the order of source, link group and link code, not in the order its rows were
// appended (collected 02/220, carried 92/200, spent 02/261), with the balances calculated per
// row: the FUNDEB teaching staff's 600.00 paid, with nothing collected, leaves -600.00 to pay.
// Statement 9's part A as its two columns, each in SEQ order; part B in ORDEM order, "Outras"
// before "Total" (both ORDEM 3) as they were appended.
TEST(NorvEnsinoCliAplicacoes, EarmarkedResourcesAndSummaryInReportOrder) {
    InstalacaoTeste inst;
    db::Connection &c = inst.conexao();
    insereCliente(c, QStringLiteral("2019"));
    insere(c, Arrecadacao(Codigos2018().imposto, 1000.00));
    insere(c, Arrecadacao(QStringLiteral("17180531"), 50.00, QStringLiteral("02"),
                          QStringLiteral("220")));
    insere(c, SaldoRecurso(Exercicio::Anteriores, QStringLiteral("92"), QStringLiteral("200"),
                           QStringLiteral("001"), 10.00));
    insere(c, Despesa({361, QStringLiteral("02"), QStringLiteral("261"),
                       QStringLiteral("3.1.90.11.01")},
                      Fase::Pago, 600.00));
    c.close();

    const Execucao q7 = executa(argumentos(inst, "7"));
    ASSERT_EQ(q7.status, 0) << q7.erros.toStdString();
    const QJsonObject d7 =
        QJsonDocument::fromJson(q7.saida).object().value(QStringLiteral("datasets")).toObject();
    EXPECT_EQ(
        valores(d7.value(QStringLiteral("cdsQ7")).toArray(),
                {"FONGRUPO", "VINGRUPO", "ARRECADADO", "SALDO_ANT", "PAGO", "SOMAF", "SOMAL"}),
        QStringList({"02 | 220 | 50 | 0 | 0 | 50 | 50", "02 | 261 | 0 | 0 | 600 | 0 | -600",
                     "92 | 200 | 0 | 10 | 0 | 10 | 10"}));

    const Execucao q9 = executa(argumentos(inst, "9"));
    ASSERT_EQ(q9.status, 0) << q9.erros.toStdString();
    const qsizetype a1 = q9.saida.indexOf("\"cdsQ9A1\"");
    const qsizetype a2 = q9.saida.indexOf("\"cdsQ9A2\"");
    const qsizetype b = q9.saida.indexOf("\"cdsQ9B\"");
    EXPECT_TRUE(a1 > 0 && a1 < a2 && a2 < b) << q9.saida.toStdString();
    const QJsonObject d9 =
        QJsonDocument::fromJson(q9.saida).object().value(QStringLiteral("datasets")).toObject();
    EXPECT_EQ(valores(d9.value(QStringLiteral("cdsQ9A1")).toArray(), {"SEQ"}).join(u' '),
              QStringLiteral("1 2 3 4 5 10 11 12 20 21"));
    // Own taxes 1,000.00 and the earmarked 50.00 collected and 10.00 carried, as pt-BR texts.
    EXPECT_EQ(valores(d9.value(QStringLiteral("cdsQ9A1")).toArray(), {"VALOR"}).first(),
              QStringLiteral("1.000,00"));
    EXPECT_EQ(valores(d9.value(QStringLiteral("cdsQ9A2")).toArray(), {"SEQ", "VALOR"}),
              QStringList({"30 | 0,00", "31 | 0,00", "32 | 0,00", "40 | 0,00", "41 | 0,00",
                           "50 | 50,00", "51 | 10,00", "52 | 60,00", "53 | null", "54 | null"}));
    EXPECT_EQ(valores(d9.value(QStringLiteral("cdsQ9B")).toArray(), {"ORDEM", "TITULO"}),
              QStringList({"1 | Recursos Próprios - Ed. Básica", "2 | Magistério", "3 | Outras",
                           "3 | Total", "4 | Magistério", "5 | Total", "6 | OUTRAS VINCULAÇÕES"}));
}

// The statements of one `todos` run share one reading of the postings and the answers to their
// common queries: each file is the one the statement's own run writes.
TEST(NorvEnsinoCliAplicacoes, EachStatementOfAllIsTheFileOfItsOwnRun) {
    InstalacaoTeste inst;
    demo::DemoOptions o;
    o.lancamentos = 1500;
    demo::preencheDadosDemo(inst.conexao(), o);
    inst.conexao().close();
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("todos"));
    const Execucao t = executa(argumentos(inst, "todos") +
                               QStringList{QStringLiteral("--formato"), QStringLiteral("json"),
                                           QStringLiteral("--saida"), pasta});
    ASSERT_EQ(t.status, 0) << t.erros.toStdString();
    for (const char *id : {"1", "2", "3", "4", "5", "5.1", "6", "7", "8", "9"}) {
        SCOPED_TRACE(id);
        const Execucao e = executa(argumentos(inst, id) + QStringList{QStringLiteral("--formato"),
                                                                      QStringLiteral("json")});
        ASSERT_EQ(e.status, 0) << e.erros.toStdString();
        QFile f(pasta + QStringLiteral("/quadro") + QString::fromLatin1(id) +
                QStringLiteral(".json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), e.saida);
    }
}
