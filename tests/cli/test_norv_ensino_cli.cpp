// The batch tool as other programs call it: exit statuses, messages and the output files.
#include "statements/catalogo_quadros.h"
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"
#include "tests/support/planilha_xlsx.h"
#include "tests/support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::InstalacaoTeste;

namespace {

using testecli::Ambiente;
using testecli::Execucao;

// Runs the batch tool as a child process and checks its exit status, standard error, standard
// output and written files. This wrapper hands testecli::executa only a locale, and an empty
// locale is passed as it stands. preenche loads one tax code's postings, with the last one in
// February 2019. Each test builds its own installation, fills it, and runs the tool one or more
// times against its settings file. Status 1 marks errors, 3 marks refusals by the print path, and
// 0 marks success.
Execucao executa(const QStringList &args, const QString &locale = {}) {
    return testecli::executa(args, Ambiente{.locale = locale});
}

// Every test starts from the same data, so the one detail row of 1234.56 and its February end date
// hold throughout this file.
void preenche(InstalacaoTeste &inst) {
    testecli::preencheUmImposto(inst);
}

} // namespace

// Covers the two failure statuses: errors before the tool can run (1), and refusals of the asked
// period (3).
TEST(NorvEnsinoCli, ErrorsExitWithOneAndRefusalsWithThree) {
    InstalacaoTeste inst;
    preenche(inst);
    // No settings file.
    Execucao e = executa({QStringLiteral("--ini"), inst.pasta() + QStringLiteral("/nao/NORV.INI"),
                          QStringLiteral("--quadro"), QStringLiteral("1"),
                          QStringLiteral("--trimestre"), QStringLiteral("1")});
    EXPECT_EQ(e.status, 1);
    // The settings file names a year whose database does not exist.
    QTemporaryDir outra;
    QFile ini(outra.filePath(QStringLiteral("NORV.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The settings file gets CRLF line endings and a base path that ends in a slash. It points at
    // a folder holding only this file.
    ini.write("[NORV]\r\nAno=2018\r\nCaminho_Base_Dados=" + outra.path().toUtf8() + "/\r\n");
    ini.close();
    e = executa({QStringLiteral("--ini"), ini.fileName(), QStringLiteral("--quadro"),
                 QStringLiteral("1"), QStringLiteral("--trimestre"), QStringLiteral("1")});
    EXPECT_EQ(e.status, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("Base de Dados do sistema não encontrada")))
        << e.erros.toStdString();
    // The last posting is in February: a March end date is refused by the print path.
    e = executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                 QStringLiteral("1"), QStringLiteral("--de"), QStringLiteral("01/01/2019"),
                 QStringLiteral("--ate"), QStringLiteral("31/03/2019")});
    // The refusal message is checked after the status, so a callers' status test and the wording
    // are both covered.
    EXPECT_EQ(e.status, 3);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("maior que a ultima data encontrada")))
        << e.erros.toStdString();
    // A refused run writes nothing to standard output, so a caller reading it never gets part of a
    // statement.
    EXPECT_TRUE(e.saida.isEmpty());
}

TEST(NorvEnsinoCli, JsonAndCsvOfStatement1) {
    InstalacaoTeste inst;
    preenche(inst);
    const Execucao e = executa(
        {QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"), QStringLiteral("1"),
         QStringLiteral("--de"), QStringLiteral("01/01/2019"), QStringLiteral("--ate"),
         QStringLiteral("28/02/2019"), QStringLiteral("--unidade"), QStringLiteral("1000")});
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    QJsonParseError erro;
    // With no --saida the JSON goes to standard output. The parse error is asserted next so that
    // failures show the raw output.
    const QJsonObject raiz = QJsonDocument::fromJson(e.saida, &erro).object();
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << e.saida.toStdString();
    EXPECT_EQ(raiz.value(QStringLiteral("quadro")).toString(), QStringLiteral("1"));
    EXPECT_EQ(raiz.value(QStringLiteral("de")).toString(), QStringLiteral("01/01/2019"));
    EXPECT_EQ(raiz.value(QStringLiteral("ate")).toString(), QStringLiteral("28/02/2019"));
    EXPECT_EQ(raiz.value(QStringLiteral("unidade")).toInt(), 1000);
    const QJsonArray linhas =
        raiz.value(QStringLiteral("datasets")).toObject().value(QStringLiteral("cdsQ1")).toArray();
    // 13 title and total rows, and the one tax code.
    ASSERT_EQ(linhas.size(), 14);
    const QJsonObject primeira = linhas[0].toObject();
    // Seven keys, the same columns as the CSV header below. Title and total rows carry null
    // RECEITA and PREV_INICIAL rather than leaving the keys out.
    EXPECT_EQ(primeira.keys().size(), 7);
    EXPECT_TRUE(primeira.value(QStringLiteral("RECEITA")).isNull());
    EXPECT_TRUE(primeira.value(QStringLiteral("PREV_INICIAL")).isNull());
    // Index 3 is the fourth row, SEQ 4, the detail row of the one tax code.
    const QJsonObject detalhe = linhas[3].toObject();
    EXPECT_EQ(detalhe.value(QStringLiteral("SEQ")).toInt(), 4);
    EXPECT_EQ(detalhe.value(QStringLiteral("TITULO")).toString(),
              QStringLiteral("           11120111 - IPTU – Próprio"));
    // 1234.56 / 1000 = 1.23456 -> 1.23, written as the shortest text of that double.
    EXPECT_TRUE(e.saida.contains("\"ACUMULADO\":1.23}")) << e.saida.toStdString();
    // Checked on the raw bytes, because QJsonObject sorts its keys and would hide the written
    // order QUADRO, SEQ.
    EXPECT_TRUE(e.saida.contains("\"QUADRO\":1,\"SEQ\":4,")) << e.saida.toStdString();

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("q1.csv"));
    const Execucao c = executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                                QStringLiteral("1"), QStringLiteral("--trimestre"),
                                QStringLiteral("1"), QStringLiteral("--saida"), csv});
    // --trimestre 1 ends on 31/03, past the February posting, so it is refused. The explicit range
    // that follows succeeds with the same path.
    ASSERT_EQ(c.status, 3) << "the last posting is in February";
    const Execucao c2 = executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                                 QStringLiteral("1"), QStringLiteral("--de"),
                                 QStringLiteral("01/01/2019"), QStringLiteral("--ate"),
                                 QStringLiteral("28/02/2019"), QStringLiteral("--saida"), csv});
    // No --formato is given here; the output is CSV because the path ends in .csv.
    ASSERT_EQ(c2.status, 0) << c2.erros.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    // The file opens with a UTF-8 byte order mark, and has semicolon separators and CRLF line
    // ends.
    EXPECT_TRUE(texto.startsWith(
        "\xEF\xBB\xBFQUADRO;SEQ;RECEITA;TITULO;PREV_INICIAL;PREV_ATUAL;ACUMULADO\r\n"));
    // Without --unidade the amount is the full 1234,56 with a decimal comma. The zero forecasts
    // are written as 0.
    EXPECT_TRUE(texto.contains(
        "1;4;11120111;           11120111 - IPTU \xE2\x80\x93 Pr\xC3\xB3prio;0;0;1234,56\r\n"))
        << texto.toStdString();
}

TEST(NorvEnsinoCli, AllStatementsWriteOneFileEachIntoAFolder) {
    InstalacaoTeste inst;
    preenche(inst);
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("saida"));
    const Execucao e =
        executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                 QStringLiteral("todos"), QStringLiteral("--de"), QStringLiteral("01/01/2019"),
                 QStringLiteral("--ate"), QStringLiteral("28/02/2019"), QStringLiteral("--formato"),
                 QStringLiteral("pdf"), QStringLiteral("--saida"), pasta});
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    // One file per statement built, named by its id, and nothing else.
    QStringList esperados;
    // Only statements the catalog marks available are expected, each as quadro<id>.pdf.
    for (const InfoQuadro &q : CatalogoQuadros()) {
        if (q.disponivel())
            esperados.append(QStringLiteral("quadro") + q.id + QStringLiteral(".pdf"));
    }
    QStringList arquivos = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    // Both lists are sorted so the comparison does not depend on the folder's listing order.
    arquivos.sort();
    esperados.sort();
    ASSERT_EQ(arquivos, esperados);
    for (const QString &a : arquivos) {
        QFile f(QDir(pasta).filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Each file must at least open with the PDF header.
        EXPECT_TRUE(f.read(5) == "%PDF-") << a.toStdString();
    }
}

// A Brazilian workstation and a C one give the same figures: the JSON byte for byte, and a
// spreadsheet whose numbers are stored with a decimal point and read back as the same values.
TEST(NorvEnsinoCli, TheUsersLocaleChangesNoFigure) {
    InstalacaoTeste inst;
    preenche(inst);
    const QStringList args = {QStringLiteral("--ini"),     inst.ini(),
                              QStringLiteral("--quadro"),  QStringLiteral("1"),
                              QStringLiteral("--de"),      QStringLiteral("01/01/2019"),
                              QStringLiteral("--ate"),     QStringLiteral("28/02/2019"),
                              QStringLiteral("--unidade"), QStringLiteral("1000")};
    // The locale reaches the child through Ambiente, so only the child's environment differs
    // between the two runs.
    const Execucao c = executa(args, QStringLiteral("C.UTF-8"));
    const Execucao ptBr = executa(args, QStringLiteral("pt_BR.UTF-8"));
    ASSERT_EQ(c.status, 0) << c.erros.toStdString();
    ASSERT_EQ(ptBr.status, 0) << ptBr.erros.toStdString();
    // Byte equality also covers key order and number text, not just the parsed values.
    EXPECT_EQ(ptBr.saida, c.saida);
    // 1234.56 / 1000 rounded: the detail row, and the totals above it that hold only it.
    EXPECT_TRUE(ptBr.saida.contains("\"ACUMULADO\":1.23}")) << ptBr.saida.toStdString();

    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("q1.xlsx"));
    const Execucao x =
        executa(args + QStringList{QStringLiteral("--saida"), xlsx}, QStringLiteral("pt_BR.UTF-8"));
    ASSERT_EQ(x.status, 0) << x.erros.toStdString();
    // The spreadsheet holds one sheet, named after the dataset cdsQ1 as in the JSON.
    const auto folhas = testsupport::leXlsx(xlsx);
    ASSERT_EQ(folhas.size(), 1);
    EXPECT_EQ(folhas[0].nome, QStringLiteral("cdsQ1"));
    int numeros = 0;
    bool achou = false;
    for (const auto &celula : folhas[0].celulas) {
        // Text cells such as TITULO are skipped; only cells stored as numbers are checked.
        if (!celula.numero)
            continue;
        ++numeros;
        bool ok = false;
        // Parsing with the C locale fails on a decimal comma, so ok proves a decimal point was
        // stored.
        const double v = QLocale::c().toDouble(celula.valor, &ok);
        EXPECT_TRUE(ok) << celula.referencia.toStdString() << ": " << celula.valor.toStdString();
        // G is the seventh column, ACUMULADO. Row 5 is the fourth data row, if the header takes
        // row 1; it should hold 1234.56 / 1000 rounded to 1.23.
        achou = achou || (celula.referencia == u"G5" && v == 1.23);
    }
    // 14 rows times the two integer columns is 28. More than that means the amounts are numeric
    // cells too.
    EXPECT_GT(numeros, 14 * 2); // QUADRO and SEQ of every row at least
    EXPECT_TRUE(achou) << "ACUMULADO of the tax code's row";
}
