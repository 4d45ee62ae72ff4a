// The legal minimums month by month through the batch tool: "--quadro evolucao" in its formats.
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"
#include "tests/support/planilha_xlsx.h"
#include "tests/support/statements/lancamentos_educacao.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testecli::Execucao;
using testecli::executa;
using testecli::json;
using testsupport::InstalacaoTeste;

namespace {

// One tax of 1,234.56 collected on 10/02/2019 and another of 765.44 on 05/03: 2,000.00 by
// March; fundamental education from own resources (01/221/361) paid 400.00 on 12/02; the own
// taxes forecast at 10,000.00 (02/01); no FUNDEB at all.
//   MDE: January without a base; February 400 / 1,234.56 = 32.40 %; March 400 / 2,000 =
//     20.00 %.
//   Projection at the end of March: 25 % of 10,000 = 2,500.00, 400 applied, 2,100.00 missing in
//     each column; no appropriation: 2,500.00 short. FUNDEB has no forecast: nothing rests on
//     one.
void preenche(InstalacaoTeste &inst) {
    // Besides the two postings added below, this brings the tax of 1,234.56 collected on
    // 10/02/2019, so revenue reaches 2,000.00 only from March on.
    testecli::preencheUmImposto(inst);
    db::Connection &c = inst.conexao();
    const QString imposto = testsupport::Codigos2018().imposto;
    // The forecast of 10,000.00 is what the projection takes as its annual base. The postings of
    // January, February and March each fall in a different month, so the tool reports three
    // months.
    testsupport::insere(c, testsupport::Previsao(imposto, 10000.00, {}, {}, QDate(2019, 1, 2)));
    testsupport::insere(c, testsupport::Arrecadacao(imposto, 765.44, {}, {}, QDate(2019, 3, 5)));
    testsupport::insere(c,
                        testsupport::Despesa({361, QStringLiteral("01"), QStringLiteral("221"),
                                              QStringLiteral("3.3.90.30.00")},
                                             testsupport::Fase::Pago, 400.00, QDate(2019, 2, 12)));
    // The tool runs as a separate process against this database, so the test's own connection is
    // closed before any run.
    inst.conexao().close();
}

// No --de or --ate is passed by default. The evolution starts on 1 January, and its end comes from
// the month of the last posting unless `mais` brings --ate.
QStringList argumentos(const InstalacaoTeste &inst, const QStringList &mais = {}) {
    return QStringList{QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                       QStringLiteral("evolucao")} +
           mais;
}

// QJsonObject keeps its keys sorted, so each expected key list below is written in alphabetical
// order and checks the exact set of keys.
QStringList chaves(const QJsonObject &o) {
    return o.keys();
}

} // namespace

// The contract: the fiscal year, the unit, the months up to the last one with postings, each
// with the objects --quadro indices gives for 1 January to its end (the same run of the tool
// for that period), and the projection of the minimums with a forecast base.
TEST(CliEvolucao, JsonOfTheMonthsAndTheProjection) {
    InstalacaoTeste inst;
    preenche(inst);
    // Without --saida the tool writes JSON to standard output, which `json` parses.
    const Execucao e = executa(argumentos(inst));
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    const QJsonObject raiz = json(e);
    EXPECT_EQ(chaves(raiz), QStringList({"exercicio", "meses", "projecao", "quadro", "unidade"}));
    EXPECT_EQ(raiz.value(QStringLiteral("quadro")).toString(), QStringLiteral("evolucao"));
    EXPECT_EQ(raiz.value(QStringLiteral("exercicio")).toInt(), 2019);
    EXPECT_EQ(raiz.value(QStringLiteral("unidade")).toInt(), 1);

    const QJsonArray meses = raiz.value(QStringLiteral("meses")).toArray();
    // Postings run to 05/03, so the months are January, February and March, each ending on its
    // last day.
    ASSERT_EQ(meses.size(), 3) << "up to March, the month of the last posting";
    const char *fins[] = {"31/01/2019", "28/02/2019", "31/03/2019"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(fins[i]);
        const QJsonObject mes = meses[i].toObject();
        EXPECT_EQ(chaves(mes), QStringList({"ate", "de", "indices"}));
        EXPECT_EQ(mes.value(QStringLiteral("de")).toString(), QStringLiteral("01/01/2019"));
        EXPECT_EQ(mes.value(QStringLiteral("ate")).toString(), QString::fromLatin1(fins[i]));
        // Each month is checked against a fresh run of --quadro indices from 01/01 to that month's
        // end. The two arrays must be equal, so the evolution holds the very same objects.
        const Execucao periodo = executa({QStringLiteral("--ini"), inst.ini(),
                                          QStringLiteral("--quadro"), QStringLiteral("indices"),
                                          QStringLiteral("--de"), QStringLiteral("01/01/2019"),
                                          QStringLiteral("--ate"), QString::fromLatin1(fins[i])});
        ASSERT_EQ(periodo.status, 0) << periodo.erros.toStdString();
        EXPECT_EQ(mes.value(QStringLiteral("indices")).toArray(),
                  json(periodo).value(QStringLiteral("indices")).toArray());
    }
    // Takes the first indicator (MDE) and its "pago" column. It yields the percentage and the
    // verdict joined by a space.
    const auto mde = [&](int mes) -> QString {
        const QJsonObject c = meses[mes]
                                  .toObject()
                                  .value(QStringLiteral("indices"))
                                  .toArray()[0]
                                  .toObject()
                                  .value(QStringLiteral("pago"))
                                  .toObject();
        return c.value(QStringLiteral("percentual")).toVariant().toString() + u' ' +
               c.value(QStringLiteral("situacao")).toString();
    };
    // January has no revenue, so the percentage is null. A null value converts to an empty string,
    // which leaves only the leading space before the verdict.
    EXPECT_EQ(mde(0), QStringLiteral(" sem base"));
    // 400 / 1,234.56 = 0.3240, that is 32.40 %. The trailing zero is dropped in conversion, and
    // the result is above the 25 % minimum.
    EXPECT_EQ(mde(1), QStringLiteral("32.4 cumprido"));
    // 400 / 2,000.00 = 20 %, below 25 %. The March deposit lowers the ratio that February had met.
    EXPECT_EQ(mde(2), QStringLiteral("20 nao cumprido"));

    const QJsonArray projecao = raiz.value(QStringLiteral("projecao")).toArray();
    // The projection holds one entry per indicator with a forecast base. Entry 0 is MDE and entry
    // 2 is FUNDEB_TOTAL.
    ASSERT_EQ(projecao.size(), 3);
    const QJsonObject p = projecao[0].toObject();
    EXPECT_EQ(chaves(p),
              QStringList({"base_prevista", "codigo", "colunas", "dotacao", "dotacao_falta",
                           "dotacao_suficiente", "minimo", "minimo_anual", "titulo"}));
    EXPECT_EQ(p.value(QStringLiteral("codigo")).toString(), QStringLiteral("MDE"));
    EXPECT_EQ(p.value(QStringLiteral("base_prevista")).toDouble(), 10000);
    // 25 % of the 10,000.00 forecast is 2,500.00.
    EXPECT_EQ(p.value(QStringLiteral("minimo_anual")).toDouble(), 2500);
    const QJsonObject colunas = p.value(QStringLiteral("colunas")).toObject();
    EXPECT_EQ(chaves(colunas), QStringList({"empenhado", "liquidado", "pago"}));
    for (const QString &c : chaves(colunas)) {
        const QJsonObject coluna = colunas.value(c).toObject();
        EXPECT_EQ(coluna.value(QStringLiteral("aplicado")).toDouble(), 400) << c.toStdString();
        // In every column, 2,500.00 − 400.00 applied leaves 2,100.00 to apply by 31/12.
        EXPECT_EQ(coluna.value(QStringLiteral("falta_ate_31_12")).toDouble(), 2100)
            << c.toStdString();
    }
    EXPECT_EQ(p.value(QStringLiteral("dotacao")).toDouble(), 0);
    EXPECT_EQ(p.value(QStringLiteral("dotacao_suficiente")), QJsonValue(false));
    // With no appropriation, the whole annual minimum of 2,500.00 is missing from it.
    EXPECT_EQ(p.value(QStringLiteral("dotacao_falta")).toDouble(), 2500);
    // Without a forecast nothing rests on one.
    const QJsonObject fundeb = projecao[2].toObject();
    EXPECT_EQ(fundeb.value(QStringLiteral("codigo")).toString(), QStringLiteral("FUNDEB_TOTAL"));
    // Without a FUNDEB forecast, these fields are null rather than zero, so no minimum or
    // shortfall is invented.
    EXPECT_TRUE(fundeb.value(QStringLiteral("minimo_anual")).isNull());
    EXPECT_TRUE(fundeb.value(QStringLiteral("dotacao_suficiente")).isNull());
    EXPECT_TRUE(fundeb.value(QStringLiteral("colunas"))
                    .toObject()
                    .value(QStringLiteral("pago"))
                    .toObject()
                    .value(QStringLiteral("falta_ate_31_12"))
                    .isNull());
}

// --ate ends it earlier; CSV holds one row per month and indicator column, and the
// projection; XLSX the same two sheets; the PDF the chart, the projection and the months.
TEST(CliEvolucao, EarlierEndCsvXlsxAndPdf) {
    InstalacaoTeste inst;
    preenche(inst);
    QTemporaryDir dir;
    // --ate 28/02 cuts the months to January and February. --unidade 1000 shows amounts in
    // thousands, and both flags are shared by the JSON, CSV and XLSX runs.
    const QStringList fevereiro{QStringLiteral("--ate"), QStringLiteral("28/02/2019"),
                                QStringLiteral("--unidade"), QStringLiteral("1000")};
    const Execucao j = executa(argumentos(inst, fevereiro));
    ASSERT_EQ(j.status, 0) << j.erros.toStdString();
    EXPECT_EQ(json(j).value(QStringLiteral("meses")).toArray().size(), 2);
    EXPECT_EQ(json(j).value(QStringLiteral("unidade")).toInt(), 1000);

    const QString csv = dir.filePath(QStringLiteral("evolucao.csv"));
    // The output named evolucao.csv becomes one file per dataset, named with the dataset's name as
    // a suffix. Those two files are the ones read below.
    const Execucao c = executa(argumentos(inst, fevereiro + QStringList{"--saida", csv}));
    ASSERT_EQ(c.status, 0) << c.erros.toStdString();
    QFile meses(dir.filePath(QStringLiteral("evolucao_cdsEvolucao.csv")));
    ASSERT_TRUE(meses.open(QIODevice::ReadOnly));
    const QByteArray bytes = meses.readAll();
    // The CSV starts with a UTF-8 byte order mark, separates fields with semicolons and ends lines
    // with CRLF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "MES;DE;ATE;CODIGO;TITULO;MINIMO;QUADRO;COLUNA;BASE;APLICADO;"
                                 "PERCENTUAL;SITUACAO;PARCIAL;FALTA\r\n"))
        << bytes.toStdString();
    const QString linhas = QString::fromUtf8(bytes);
    // Header plus 2 months × 10 indicator columns. The 10 columns are MDE's three, three for each
    // FUNDEB indicator and the transfer's single one.
    EXPECT_EQ(linhas.count(QStringLiteral("\r\n")), 1 + 2 * 10);
    // 0.40 of 1.23 (1,234.56 in thousands) = 32.52 %.
    EXPECT_TRUE(linhas.contains(QStringLiteral(";25;9;Pago;1,23;0,4;32,52;cumprido;S;0\r\n")))
        << linhas.toStdString();
    QFile projecao(dir.filePath(QStringLiteral("evolucao_cdsProjecao.csv")));
    ASSERT_TRUE(projecao.open(QIODevice::ReadOnly));
    const QString p = QString::fromUtf8(projecao.readAll());
    // Header plus one line per projection entry, the same three as in the JSON.
    EXPECT_EQ(p.count(QStringLiteral("\r\n")), 1 + 3) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("BASE_PREVISTA;MINIMO_ANUAL;EMPENHADO_APLICADO;"
                                          "EMPENHADO_FALTA;LIQUIDADO_APLICADO")))
        << p.toStdString();

    const QString xlsx = dir.filePath(QStringLiteral("evolucao.xlsx"));
    const Execucao x = executa(argumentos(inst, fevereiro + QStringList{"--saida", xlsx}));
    ASSERT_EQ(x.status, 0) << x.erros.toStdString();
    QStringList folhas;
    for (const testsupport::FolhaXlsx &f : testsupport::leXlsx(xlsx))
        folhas.append(f.nome);
    // The XLSX holds the same two datasets, as sheets in this order.
    EXPECT_EQ(folhas, QStringList({"cdsEvolucao", "cdsProjecao"}));

    const QString pdf = dir.filePath(QStringLiteral("evolucao.pdf"));
    // This run has no --ate or --unidade, so the PDF covers January to March in reais.
    const Execucao d = executa(argumentos(inst, {QStringLiteral("--saida"), pdf}));
    ASSERT_EQ(d.status, 0) << d.erros.toStdString();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so two feeds mean two pages.
    EXPECT_EQ(texto.count(QLatin1Char('\f')), 2) << "two pages";
    EXPECT_TRUE(texto.contains(QStringLiteral("Evolução dos Índices Legais")));
    EXPECT_TRUE(texto.contains(QStringLiteral("mínimo 25 % (MDE, Repasse decendial)")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PROJEÇÃO ATÉ 31/12")));
    // The missing appropriation of 2,500.00 from the JSON, in Brazilian number format.
    EXPECT_TRUE(texto.contains(QStringLiteral("insuficiente: faltam 2.500,00")))
        << texto.toStdString();
}

// An end in another year is refused (3); a database without postings as a statement is.
TEST(CliEvolucao, RefusedOutsideTheFiscalYearOrWithoutPostings) {
    InstalacaoTeste inst;
    preenche(inst);
    const Execucao fora =
        executa(argumentos(inst, {QStringLiteral("--ate"), QStringLiteral("31/12/2018")}));
    // 31/12/2018 is before the 2019 fiscal year. The tool ends with status 3 and names the fiscal
    // year in its message.
    EXPECT_EQ(fora.status, 3) << fora.erros.toStdString();
    EXPECT_TRUE(fora.erros.contains(QStringLiteral("deve estar nesse exercício")))
        << fora.erros.toStdString();

    InstalacaoTeste vazia;
    // This database holds only the 2019 client record, with no postings.
    testsupport::insereCliente(vazia.conexao(), QStringLiteral("2019"));
    vazia.conexao().close();
    const Execucao nada = executa(argumentos(vazia));
    EXPECT_EQ(nada.status, 3) << nada.erros.toStdString();
    // With no postings there is no last date, and the evolution is refused with the same message a
    // statement gives.
    EXPECT_TRUE(nada.erros.contains(QStringLiteral("maior que a ultima data encontrada")))
        << nada.erros.toStdString();
}
