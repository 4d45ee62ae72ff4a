// The postings of one cell through the batch tool: "--lancamentos CAMPO@FILTRO".
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using testecli::Execucao;
using testecli::executa;
using testsupport::InstalacaoTeste;

namespace {

// The tax 11120111 collected 1,234.56 (10/02) and a deduction of it of 34.56 (20/02):
// Statement 1 shows 1,200.00, made of the two postings, the deduction counted negative.
void preenche(InstalacaoTeste &inst) {
    testecli::preencheUmImposto(inst);
    testsupport::insere(inst.conexao(), {.balco = QStringLiteral("621320000"),
                                         .codre = QStringLiteral("11120111"),
                                         .data = QDate(2019, 2, 20),
                                         .credito = 34.56});
    inst.conexao().close();
}

QStringList argumentos(const InstalacaoTeste &inst, const QString &celula,
                       const QStringList &mais = {}) {
    return QStringList{QStringLiteral("--ini"),         inst.ini(),
                       QStringLiteral("--quadro"),      QStringLiteral("1"),
                       QStringLiteral("--de"),          QStringLiteral("01/01/2019"),
                       QStringLiteral("--ate"),         QStringLiteral("28/02/2019"),
                       QStringLiteral("--lancamentos"), celula} +
           mais;
}

} // namespace

TEST(CliLancamentos, ThePostingsOfOneCellWithTheirTotal) {
    InstalacaoTeste inst;
    preenche(inst);
    // In thousands the statement shows 1.20; the postings keep their reais.
    const Execucao e = executa(argumentos(inst, QStringLiteral("ACUMULADO@RECEITA = '11120111'"),
                                          {QStringLiteral("--unidade"), QStringLiteral("1000")}));
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    QJsonParseError erro;
    const QJsonObject raiz = QJsonDocument::fromJson(e.saida, &erro).object();
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << e.saida.toStdString();
    EXPECT_EQ(raiz.value(QStringLiteral("quadro")).toString(), QStringLiteral("1"));
    EXPECT_EQ(raiz.value(QStringLiteral("campo")).toString(), QStringLiteral("ACUMULADO"));
    EXPECT_DOUBLE_EQ(raiz.value(QStringLiteral("total")).toDouble(), 1200.00);
    const QJsonArray filtros = raiz.value(QStringLiteral("filtros")).toArray();
    ASSERT_EQ(filtros.size(), 2);
    // Each part's WHERE with the group written in: the collected, then the deducted.
    const QString realizado = filtros[0].toString();
    EXPECT_TRUE(realizado.startsWith(QStringLiteral("WHERE ((P.BALCO like '621200000')")))
        << realizado.toStdString();
    EXPECT_TRUE(realizado.endsWith(
        QStringLiteral(" AND (P.CODRE = '11120111') AND (R.NOMRE = 'IPTU – Próprio')")))
        << realizado.toStdString();
    EXPECT_TRUE(filtros[1].toString().contains(QStringLiteral("621320000")));
    const QJsonArray linhas = raiz.value(QStringLiteral("datasets"))
                                  .toObject()
                                  .value(QStringLiteral("lancamentos"))
                                  .toArray();
    ASSERT_EQ(linhas.size(), 2) << e.saida.toStdString();
    QStringList lidas;
    for (const QJsonValue &v : linhas) {
        const QJsonObject l = v.toObject();
        lidas.append(l.value(QStringLiteral("DATA")).toString() + u' ' +
                     l.value(QStringLiteral("CONTA")).toString() + u' ' +
                     l.value(QStringLiteral("RECEITA")).toString() + u' ' +
                     QString::number(l.value(QStringLiteral("DEBITO")).toDouble()) + u' ' +
                     QString::number(l.value(QStringLiteral("CREDITO")).toDouble()) + u' ' +
                     QString::number(l.value(QStringLiteral("VALOR")).toDouble()));
    }
    EXPECT_EQ(lidas, QStringList({"2019-02-10 621200000 11120111 0 1234.56 1234.56",
                                  "2019-02-20 621320000 11120111 0 34.56 -34.56"}));

    // CSV: the same rows, decimal comma.
    const Execucao c = executa(argumentos(inst, QStringLiteral("ACUMULADO@RECEITA = '11120111'"),
                                          {QStringLiteral("--formato"), QStringLiteral("csv")}));
    ASSERT_EQ(c.status, 0) << c.erros.toStdString();
    EXPECT_TRUE(c.saida.contains(";-34,56\r\n")) << c.saida.toStdString();
}

// A filter that selects several rows, a dataset without the field and a malformed cell are
// refused.
TEST(CliLancamentos, OneCellOnly) {
    InstalacaoTeste inst;
    preenche(inst);
    const Execucao varias = executa(argumentos(inst, QStringLiteral("ACUMULADO@QUADRO = 1")));
    EXPECT_EQ(varias.status, 1);
    EXPECT_TRUE(varias.erros.contains(QStringLiteral("escolha uma só")))
        << varias.erros.toStdString();
    const Execucao outro = executa(argumentos(inst, QStringLiteral("cdsQ5A.ACUMULADO@SEQ = 2")));
    EXPECT_EQ(outro.status, 1);
    EXPECT_TRUE(outro.erros.contains(QStringLiteral("cdsQ5A"))) << outro.erros.toStdString();
    const Execucao uso = executa(argumentos(inst, QStringLiteral("ACUMULADO")));
    EXPECT_EQ(uso.status, 2);
}

// A total row lists the cells of the same column it adds up instead of postings: "PROPRIOS"
// (row 2) adds up rows 3, 10 and 20, of which only "IMPOSTOS" (row 3, 1,200.00) has anything,
// itself a total of the tax's row; the total of the lines is the figure. The dataset may be
// named before the field.
TEST(CliLancamentos, ATotalRowListsTheCellsItAddsUp) {
    InstalacaoTeste inst;
    preenche(inst);
    const Execucao e = executa(argumentos(inst, QStringLiteral("cdsQ1.ACUMULADO@SEQ = 2")));
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    const QJsonObject raiz = QJsonDocument::fromJson(e.saida).object();
    EXPECT_EQ(raiz.value(QStringLiteral("campo")).toString(), QStringLiteral("ACUMULADO"));
    EXPECT_EQ(raiz.value(QStringLiteral("linha")).toString(), QStringLiteral("SEQ = 2"));
    EXPECT_EQ(raiz.value(QStringLiteral("composicao")).toString(), QStringLiteral("soma"));
    EXPECT_DOUBLE_EQ(raiz.value(QStringLiteral("total")).toDouble(), 1200.00);
    QStringList lidas;
    for (const QJsonValue &v : raiz.value(QStringLiteral("datasets"))
                                   .toObject()
                                   .value(QStringLiteral("fontes"))
                                   .toArray()) {
        const QJsonObject l = v.toObject();
        lidas.append(l.value(QStringLiteral("QUADRO")).toString() + u'|' +
                     l.value(QStringLiteral("LINHA")).toString() + u'|' +
                     l.value(QStringLiteral("CAMPO")).toString() + u'|' +
                     QString::number(l.value(QStringLiteral("VALOR")).toDouble()) + u'|' +
                     l.value(QStringLiteral("CONTA_COMO")).toString() + u'|' +
                     l.value(QStringLiteral("FORMADO_POR")).toString());
    }
    EXPECT_EQ(lidas, QStringList({"QUADRO 1|IMPOSTOS|ACUMULADO|1200|+|outras linhas",
                                  "QUADRO 1|DÍVIDA ATIVA DE IMPOSTOS|ACUMULADO|0|+|",
                                  "QUADRO 1|JUROS E MULTAS DE IMPOSTOS E DE DÍVIDA ATIVA DE "
                                  "IMPOSTOS|ACUMULADO|0|+|"}))
        << e.saida.toStdString();
    // CSV: one line per source cell, under its heading.
    const Execucao c = executa(argumentos(inst, QStringLiteral("cdsQ1.ACUMULADO@SEQ = 2"),
                                          {QStringLiteral("--formato"), QStringLiteral("csv")}));
    ASSERT_EQ(c.status, 0) << c.erros.toStdString();
    EXPECT_TRUE(c.saida.contains("QUADRO;LINHA;CAMPO;VALOR;CONTA_COMO;FORMADO_POR\r\n"))
        << c.saida.toStdString();
    EXPECT_EQ(c.saida.count("\r\n"), 4);
}

// A text cell, and a cell that nothing made, are not lists of postings: the tool says why and
// ends with 1.
TEST(CliLancamentos, ATextOrEmptyCellSaysWhy) {
    InstalacaoTeste inst;
    preenche(inst);
    const struct {
        const char *celula;
        const char *motivo;
    } casos[] = {
        {"TITULO@RECEITA = '11120111'", "é um texto, não um valor formado por lançamentos"},
        {"PREV_INICIAL@RECEITA = '11120111'", "não é formado por nenhum lançamento"},
        {"ACUMULADO@SEQ = 1", "é um título"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.celula);
        const Execucao e = executa(argumentos(inst, QString::fromUtf8(c.celula)));
        EXPECT_EQ(e.status, 1);
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.motivo))) << e.erros.toStdString();
        EXPECT_TRUE(e.saida.isEmpty());
    }
}
