// The batch tool's output files: written whole or not at all, checked on every write, the
// destination checked before anything is computed, and the files of a run of every statement
// each whole, with those written before a failure named.
#include "statements/catalogo_quadros.h"
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using testecli::Execucao;
using testecli::executa;
using testsupport::InstalacaoTeste;

namespace {

QStringList quadro1(const InstalacaoTeste &inst, const QString &saida) {
    return {QStringLiteral("--ini"),    inst.ini(),
            QStringLiteral("--quadro"), QStringLiteral("1"),
            QStringLiteral("--de"),     QStringLiteral("01/01/2019"),
            QStringLiteral("--ate"),    QStringLiteral("28/02/2019"),
            QStringLiteral("--saida"),  saida};
}

QByteArray conteudo(const QString &arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString &arquivo, const QByteArray &dados) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// Everything in the folder but what the test put there: a temporary file left behind.
QStringList sobras(const QString &pasta, const QStringList &esperados) {
    QStringList resto = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &e : esperados)
        resto.removeAll(e);
    return resto;
}

QString codigoNumerico(InstalacaoTeste &inst) {
    const QString v = inst.conexao()
                          .query(QStringLiteral("SELECT CODRENUMERO FROM RECTAB"))
                          .value(0, QStringLiteral("CODRENUMERO"))
                          .toString();
    inst.conexao().close();
    return v;
}

} // namespace

// The tool refuses a destination it cannot write before it opens the database: Statement 1
// would otherwise have rewritten the revenue table's numeric codes for nothing.
TEST(CliSaidas, ADestinationThatCannotBeWrittenIsRefusedBeforeAnythingIsComputed) {
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    QTemporaryDir dir;
    grava(dir.filePath(QStringLiteral("arquivo")), "x");
    // Links to nothing: as the destination, and as one statement's file of a folder.
    const QString quebrado = dir.filePath(QStringLiteral("quebrado.pdf"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("sumiu.pdf")), quebrado));
    const QString pasta = dir.filePath(QStringLiteral("todos"));
    QDir().mkpath(pasta);
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("sumiu.json")),
                            pasta + QStringLiteral("/quadro9.json")));
    struct Caso {
        const char *caso;
        QStringList args;
        QString nomeado; // the path the refusal names
        const char *motivo;
    };
    const Caso casos[] = {
        {"pasta que nao existe", quadro1(inst, dir.filePath(QStringLiteral("nao/existe.pdf"))),
         dir.filePath(QStringLiteral("nao/existe.pdf")), "não existe"},
        {"uma pasta", quadro1(inst, dir.path()), dir.path(), "é uma pasta"},
        {"dentro de um arquivo", quadro1(inst, dir.filePath(QStringLiteral("arquivo/q1.json"))),
         dir.filePath(QStringLiteral("arquivo/q1.json")), "não é uma pasta"},
        {"link para nada", quadro1(inst, quebrado), quebrado, "é um link simbólico para"},
        {"link para nada na pasta de todos",
         {QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"), QStringLiteral("todos"),
          QStringLiteral("--trimestre"), QStringLiteral("1"), QStringLiteral("--formato"),
          QStringLiteral("json"), QStringLiteral("--saida"), pasta},
         pasta + QStringLiteral("/quadro9.json"),
         "é um link simbólico para"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const Execucao e = executa(c.args);
        EXPECT_EQ(e.status, 1);
        EXPECT_TRUE(e.primeiraLinhaDeErro().startsWith(QStringLiteral("Não é possível gravar em ") +
                                                       c.nomeado))
            << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.motivo))) << e.erros.toStdString();
        EXPECT_FALSE(e.erros.contains(QStringLiteral("Aguarde"))) << "computed before checking";
    }
    EXPECT_EQ(codigoNumerico(inst), QString()) << "RECTAB was rewritten";
}

// A full device: every format fails with the system's reason instead of saying "gravado".
TEST(CliSaidas, WriteErrorsAreReportedForEveryFormat) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    for (const char *formato : {"json", "csv", "pdf", "xlsx"}) {
        SCOPED_TRACE(formato);
        const Execucao e =
            executa(quadro1(inst, QStringLiteral("/dev/full")) +
                    QStringList{QStringLiteral("--formato"), QString::fromLatin1(formato)});
        EXPECT_EQ(e.status, 1) << e.erros.toStdString();
        EXPECT_FALSE(e.erros.contains(QStringLiteral("gravado"))) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("/dev/full"))) << e.erros.toStdString();
    }
}

// A file already at the destination stays whole when the new one cannot be made, and is
// replaced whole when it can; no temporary file is left in the folder either way.
TEST(CliSaidas, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("q1.pdf"));
    grava(destino, "%PDF-1.4 o relatório do mês passado");

    // Refused by the print path (the last posting is in February): the old file stays.
    Execucao e = executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                          QStringLiteral("1"), QStringLiteral("--trimestre"), QStringLiteral("1"),
                          QStringLiteral("--saida"), destino});
    EXPECT_EQ(e.status, 3);
    EXPECT_EQ(conteudo(destino), QByteArray("%PDF-1.4 o relatório do mês passado"));
    EXPECT_EQ(sobras(dir.path(), {QStringLiteral("q1.pdf")}), QStringList());

    // A folder the tool may not write into: the old file stays.
    if (geteuid() != 0) {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        e = executa(quadro1(inst, destino));
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(conteudo(destino), QByteArray("%PDF-1.4 o relatório do mês passado"));
    }

    e = executa(quadro1(inst, destino));
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    EXPECT_TRUE(conteudo(destino).startsWith("%PDF-1."));
    EXPECT_TRUE(conteudo(destino).trimmed().endsWith("%%EOF"));
    EXPECT_EQ(sobras(dir.path(), {QStringLiteral("q1.pdf")}), QStringList());
}

// Every statement into a folder where one of the files cannot be made: the others are whole,
// and the tool says which were written before the failure.
TEST(CliSaidas, AllStatementsNameTheFilesWrittenBeforeAFailure) {
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("saida"));
    QStringList disponiveis;
    for (const InfoQuadro &q : CatalogoQuadros()) {
        if (q.disponivel())
            disponiveis.append(q.id);
    }
    ASSERT_GE(disponiveis.size(), 2);
    // The second statement's file is taken by a folder.
    QDir().mkpath(pasta + QStringLiteral("/quadro") + disponiveis[1] + QStringLiteral(".json"));
    const Execucao e =
        executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                 QStringLiteral("todos"), QStringLiteral("--de"), QStringLiteral("01/01/2019"),
                 QStringLiteral("--ate"), QStringLiteral("28/02/2019"), QStringLiteral("--formato"),
                 QStringLiteral("json"), QStringLiteral("--saida"), pasta});
    EXPECT_EQ(e.status, 1);
    const QString primeiro =
        pasta + QStringLiteral("/quadro") + disponiveis[0] + QStringLiteral(".json");
    EXPECT_TRUE(e.erros.contains(QStringLiteral("Gravados antes da falha: ") + primeiro))
        << e.erros.toStdString();
    EXPECT_TRUE(conteudo(primeiro).trimmed().endsWith("}}"));
}

// Two runs writing one file at the same time: the file is one of the two, whole.
TEST(CliSaidas, TwoRunsOnOneFileLeaveOneWholeFile) {
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("q1.pdf"));
    for (int vez = 0; vez < 3; ++vez) {
        QProcess a, b;
        testecli::inicia(a, quadro1(inst, destino));
        testecli::inicia(b, quadro1(inst, destino));
        ASSERT_TRUE(a.waitForFinished(120000));
        ASSERT_TRUE(b.waitForFinished(120000));
        EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
        EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
        const QByteArray pdf = conteudo(destino);
        EXPECT_TRUE(pdf.startsWith("%PDF-1."));
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        EXPECT_EQ(pdf.count("%%EOF"), 1);
        EXPECT_EQ(sobras(dir.path(), {QStringLiteral("q1.pdf")}), QStringList());
    }
}

// A device takes every dataset in place (a statement of several datasets as CSV writes them one
// after the other, never files beside it); through a link the file it names is replaced.
TEST(CliSaidas, DevicesAndLinksTakeTheOutputWhereTheyPoint) {
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    const QStringList antes =
        QDir(QStringLiteral("/dev"))
            .entryList({QStringLiteral("null_*")}, QDir::AllEntries | QDir::System);
    Execucao e =
        executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                 QStringLiteral("9"), QStringLiteral("--de"), QStringLiteral("01/01/2019"),
                 QStringLiteral("--ate"), QStringLiteral("28/02/2019"), QStringLiteral("--formato"),
                 QStringLiteral("csv"), QStringLiteral("--saida"), QStringLiteral("/dev/null")});
    EXPECT_EQ(e.status, 0) << e.erros.toStdString();
    EXPECT_EQ(QDir(QStringLiteral("/dev"))
                  .entryList({QStringLiteral("null_*")}, QDir::AllEntries | QDir::System),
              antes);

    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("relatorios/q1.pdf"));
    QDir().mkpath(dir.filePath(QStringLiteral("relatorios")));
    grava(alvo, "antigo");
    const QString link = dir.filePath(QStringLiteral("atual.pdf"));
    ASSERT_TRUE(QFile::link(alvo, link));
    e = executa(quadro1(inst, link));
    EXPECT_EQ(e.status, 0) << e.erros.toStdString();
    EXPECT_TRUE(conteudo(alvo).startsWith("%PDF-1."));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(sobras(dir.filePath(QStringLiteral("relatorios")), {QStringLiteral("q1.pdf")}),
              QStringList());
}

// Amounts in JSON as their cents, in plain decimals: 500000, not 5e+05; never a sum's binary
// noise.
TEST(CliSaidas, JsonAmountsArePlainDecimalsWithTheirCents) {
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    testsupport::insere(inst.conexao(), {.balco = QStringLiteral("621200000"),
                                         .codre = QStringLiteral("11120111"),
                                         .data = QDate(2019, 2, 11),
                                         .credito = 498765.44});
    inst.conexao().close();
    QTemporaryDir dir;
    const Execucao e =
        executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                 QStringLiteral("todos"), QStringLiteral("--de"), QStringLiteral("01/01/2019"),
                 QStringLiteral("--ate"), QStringLiteral("28/02/2019"), QStringLiteral("--formato"),
                 QStringLiteral("json"), QStringLiteral("--saida"), dir.path()});
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    EXPECT_TRUE(
        conteudo(dir.filePath(QStringLiteral("quadro1.json"))).contains("\"ACUMULADO\":500000}"));
    const QRegularExpression numero(QStringLiteral(":(-?[0-9][0-9.eE+-]*)[,}]"));
    const QRegularExpression simples(QStringLiteral("^-?[0-9]+(\\.[0-9]{1,2})?$"));
    int numeros = 0;
    for (const QString &arquivo : QDir(dir.path()).entryList({QStringLiteral("*.json")})) {
        const QString json = QString::fromUtf8(conteudo(dir.filePath(arquivo)));
        for (auto it = numero.globalMatch(json); it.hasNext(); ++numeros) {
            const QString n = it.next().captured(1);
            EXPECT_TRUE(simples.match(n).hasMatch())
                << arquivo.toStdString() << ": " << n.toStdString();
        }
    }
    EXPECT_GT(numeros, 100);
}
