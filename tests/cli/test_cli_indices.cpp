// The legal minimums through the batch tool: "--quadro indices" in its formats.
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"
#include "tests/support/statements/lancamentos_educacao.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testecli::Execucao;
using testecli::executa;
using testsupport::InstalacaoTeste;

namespace {

// One tax of 1,234.56 collected (10/02/2019); fundamental education from own resources
// (01/221/361) paid 400.00; 200.00 moved into the education bank account 111110200.
//   MDE: 400 / 1,234.56 = 32.40 % in each column, met.
//   FUNDEB: no FUNDEB revenue, no base.
//   Transfer: 200 / 1,234.56 = 16.20 %, not met; 25% of 1,234.56 = 308.64, missing 108.64.
void preenche(InstalacaoTeste &inst) {
    // This brings the tax of 1,234.56 collected on 10/02/2019, the only revenue and so the base of
    // MDE and of the transfer.
    testecli::preencheUmImposto(inst);
    testsupport::insere(inst.conexao(),
                        testsupport::Despesa({361, QStringLiteral("01"), QStringLiteral("221"),
                                              QStringLiteral("3.3.90.30.00")},
                                             testsupport::Fase::Pago, 400.00, QDate(2019, 2, 12)));
    // A debit of 200.00 into the education bank account on 15/02. It is the amount the transfer
    // indicator counts as applied.
    testsupport::insere(inst.conexao(), {.balco = QStringLiteral("111110200"),
                                         .data = QDate(2019, 2, 15),
                                         .debito = 200.00,
                                         .vingrupo = QStringLiteral("220"),
                                         .ie = 10});
    // The tool opens the database in its own process, so the test's connection is closed first.
    inst.conexao().close();
}

// Every run covers 01/01 to 28/02/2019, the month of the last posting, so `mais` only adds output
// options.
QStringList argumentos(const InstalacaoTeste &inst, const QStringList &mais = {}) {
    return QStringList{QStringLiteral("--ini"),    inst.ini(),
                       QStringLiteral("--quadro"), QStringLiteral("indices"),
                       QStringLiteral("--de"),     QStringLiteral("01/01/2019"),
                       QStringLiteral("--ate"),    QStringLiteral("28/02/2019")} +
           mais;
}

// Flattens one column into text: percentage, verdict, an optional "parcial", shortfall, base and
// amount applied. A null percentage is written as "null", and QString::number drops trailing
// zeros, so 32.40 shows as 32.4.
QString coluna(const QJsonObject &indice, const char *nome) {
    const QJsonObject c = indice.value(QString::fromLatin1(nome)).toObject();
    const QJsonValue p = c.value(QStringLiteral("percentual"));
    return (p.isNull() ? QStringLiteral("null") : QString::number(p.toDouble())) +
           QStringLiteral(" ") + c.value(QStringLiteral("situacao")).toString() +
           (c.value(QStringLiteral("parcial")).toBool() ? QStringLiteral(" parcial") : QString()) +
           QStringLiteral(" ") + QString::number(c.value(QStringLiteral("falta")).toDouble()) +
           QStringLiteral(" de ") + QString::number(c.value(QStringLiteral("base")).toDouble()) +
           QStringLiteral(" aplicado ") +
           QString::number(c.value(QStringLiteral("aplicado")).toDouble());
}

} // namespace

TEST(CliIndices, JsonOfTheFourIndicators) {
    InstalacaoTeste inst;
    preenche(inst);
    const Execucao e = executa(argumentos(inst));
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    QJsonParseError erro;
    // The JSON goes to standard output. A parse error stops the test and prints that output.
    const QJsonObject raiz = QJsonDocument::fromJson(e.saida, &erro).object();
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << e.saida.toStdString();
    EXPECT_EQ(raiz.value(QStringLiteral("quadro")).toString(), QStringLiteral("indices"));
    EXPECT_EQ(raiz.value(QStringLiteral("de")).toString(), QStringLiteral("01/01/2019"));
    EXPECT_EQ(raiz.value(QStringLiteral("ate")).toString(), QStringLiteral("28/02/2019"));
    EXPECT_EQ(raiz.value(QStringLiteral("unidade")).toInt(), 1);
    const QJsonArray indices = raiz.value(QStringLiteral("indices")).toArray();
    // There are four indicators: MDE, the two FUNDEB ones and the decendial transfer.
    ASSERT_EQ(indices.size(), 4) << e.saida.toStdString();
    QStringList lidos;
    for (const QJsonValue &v : indices) {
        const QJsonObject i = v.toObject();
        QString linha = i.value(QStringLiteral("codigo")).toString() + QLatin1Char(' ') +
                        QString::number(i.value(QStringLiteral("minimo")).toDouble());
        // Only the keys an indicator has are appended. MDE and FUNDEB carry empenhado, liquidado
        // and pago, while the transfer carries only "valor".
        for (const char *c : {"empenhado", "liquidado", "pago", "valor"}) {
            if (i.contains(QString::fromLatin1(c)))
                linha += QStringLiteral(" | ") + QString::fromLatin1(c) + QLatin1Char(' ') +
                         coluna(i, c);
        }
        // Every indicator must carry a non-empty title; it is not part of the compared line.
        EXPECT_FALSE(i.value(QStringLiteral("titulo")).toString().isEmpty());
        // For the transfer, 25 % of 1,234.56 = 308.64, and 308.64 − 200 applied = 108.64 missing,
        // at 200 / 1,234.56 = 16.2 %.
        lidos.append(linha);
    }
    // The period ends on 28/02: every verdict is partial, the minimums being annual.
    EXPECT_EQ(lidos,
              QStringList({"MDE 25 | empenhado 32.4 cumprido parcial 0 de 1234.56 aplicado 400 | "
                           "liquidado 32.4 cumprido parcial 0 de 1234.56 aplicado 400 | pago 32.4 "
                           "cumprido parcial 0 de 1234.56 aplicado 400",
                           "FUNDEB_MAGISTERIO 60 | empenhado null sem base parcial 0 de 0 aplicado "
                           "0 | liquidado null sem base parcial 0 de 0 aplicado 0 | pago null sem "
                           "base parcial 0 de 0 aplicado 0",
                           "FUNDEB_TOTAL 95 | empenhado null sem base parcial 0 de 0 aplicado 0 | "
                           "liquidado null sem base parcial 0 de 0 aplicado 0 | pago null sem base "
                           "parcial 0 de 0 aplicado 0",
                           "REPASSE_DECENDIAL 25 | valor 16.2 nao cumprido parcial 108.64 de "
                           "1234.56 aplicado 200"}));
}

// The other formats hold one row per indicator and column; the PDF is one page with the
// verdicts and the shortfall beside the transfer's.
TEST(CliIndices, CsvAndPdf) {
    InstalacaoTeste inst;
    preenche(inst);
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("indices.csv"));
    const Execucao c = executa(argumentos(inst, {QStringLiteral("--saida"), csv}));
    ASSERT_EQ(c.status, 0) << c.erros.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "CODIGO;TITULO;MINIMO;QUADRO;COLUNA;BASE;APLICADO;PERCENTUAL;"
                                 "SITUACAO;PARCIAL;FALTA\r\n"))
        << bytes.toStdString();
    const QString texto = QString::fromUtf8(bytes);
    // Header plus 3 + 3 + 3 + 1 indicator columns gives 11 CRLF line ends.
    EXPECT_EQ(texto.count(QStringLiteral("\r\n")), 11) << texto.toStdString();
    // The transfer's row: minimum 25, column Valor, base 1234,56, applied 200, 16,2 %, not met,
    // partial, 108,64 short.
    EXPECT_TRUE(
        texto.contains(QStringLiteral(";25;8;Valor;1234,56;200;16,2;nao cumprido;S;108,64\r\n")))
        << texto.toStdString();
    // A FUNDEB column without base leaves PERCENTUAL empty between the semicolons.
    EXPECT_TRUE(texto.contains(QStringLiteral(";60;5;Pago;0;0;;sem base;S;0\r\n")))
        << texto.toStdString();

    const QString pdf = dir.filePath(QStringLiteral("indices.pdf"));
    const Execucao p = executa(argumentos(inst, {QStringLiteral("--saida"), pdf}));
    ASSERT_EQ(p.status, 0) << p.erros.toStdString();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString linhas = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(linhas.contains(QStringLiteral("Índices Legais da Educação")));
    EXPECT_EQ(linhas.count(QLatin1Char('\f')), 1) << "one page";
    // The count is case-sensitive, so "Não cumprido" does not add to the three "Cumprido" counted
    // next. Those three are MDE's columns.
    EXPECT_EQ(linhas.count(QStringLiteral("Não cumprido")), 1) << linhas.toStdString();
    EXPECT_EQ(linhas.count(QStringLiteral("Cumprido")), 3) << linhas.toStdString();
    // 2 FUNDEB indicators × 3 columns, none with a base, give 6.
    EXPECT_EQ(linhas.count(QStringLiteral("Sem base")), 6) << linhas.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("108,64"))) << linhas.toStdString();
    // The PDF shows two decimals where the CSV wrote 16,2.
    EXPECT_TRUE(linhas.contains(QStringLiteral("16,20 %"))) << linhas.toStdString();
    // The verdicts of the three met columns and of the transfer are partial; without a base
    // there is no verdict to mark.
    EXPECT_EQ(linhas.count(QStringLiteral("parcial: mínimo anual")), 4) << linhas.toStdString();
}

// As for any statement: an end date after the last posting's month is refused (3).
TEST(CliIndices, RefusedAsAStatementIs) {
    InstalacaoTeste inst;
    preenche(inst);
    // --trimestre 1 ends on 31/03. The last posting is on 15/02, so the period runs past it and is
    // refused.
    const Execucao e =
        executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                 QStringLiteral("indices"), QStringLiteral("--trimestre"), QStringLiteral("1")});
    EXPECT_EQ(e.status, 3) << e.erros.toStdString();
    EXPECT_TRUE(e.erros.contains(QStringLiteral("maior que a ultima data encontrada")))
        << e.erros.toStdString();
}
