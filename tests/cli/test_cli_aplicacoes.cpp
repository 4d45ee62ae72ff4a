// The batch tool on the application statements (5, 5.1 and 6): their datasets by name, in the
// order the report reads them, and a print abandoned on a cache file it cannot write.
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

Execucao executa(const QStringList &args) {
    QProcess p;
    p.setProgram(QStringLiteral(ENSINO_BINARY_DIR "/cli/norv-ensino-cli"));
    p.setArguments(args);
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

// One CSV file per dataset of Statement 5.1; `todos` writes the three statements too.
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
    for (const char *nome : {"quadro5.json", "quadro5.1.json", "quadro6.json"})
        EXPECT_TRUE(arquivos.contains(QString::fromLatin1(nome)))
            << arquivos.join(u' ').toStdString();
}

// A cache file that cannot be written stops the statement with exit 1 and the error's text;
// no output file is written.
TEST(NorvEnsinoCliAplicacoes, UnwritableCacheFileExitsWithOne) {
    InstalacaoTeste inst;
    preenche(inst);
    const QString dados = QFileInfo(inst.banco()).path();
    ASSERT_TRUE(QDir().mkpath(dados + QStringLiteral("/QUELVARQ6B.XML")));
    QTemporaryDir dir;
    const QString saida = dir.filePath(QStringLiteral("q6.pdf"));
    const Execucao e =
        executa(argumentos(inst, "6") + QStringList{QStringLiteral("--saida"), saida});
    EXPECT_EQ(e.status, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("QUELVARQ6B.XML"))) << e.erros.toStdString();
    EXPECT_FALSE(QFile::exists(saida));
}
