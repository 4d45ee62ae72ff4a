// Statement 2 on small fixtures whose figures are worked out by hand below.
#include "engine/impressao.h"
#include "statements/quadro2/dm_quadro2.h"
#include "statements/quadro2/ensino_q2.h"
#include "tests/support/locale_c_pt_br.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/texto_pdf.h"

#include <gtest/gtest.h>

using testsupport::AmbienteQuadro;
using testsupport::Lancamento;

namespace {

struct Linha {
    int quadro;
    int seq;
    QString fongrupo, vingrupo, vincodigo, codre, catec; // empty: NULL
    double prevInicial, prevAtual, acumulado;
};

std::vector<Linha> linhas(ds::ClientDataSet &cds) {
    std::vector<Linha> out;
    for (cds.first(); !cds.eof(); cds.next()) {
        const auto t = [&](const char *campo) { return cds.asString(QString::fromLatin1(campo)); };
        const auto v = [&](const char *campo) { return cds.asFloat(QString::fromLatin1(campo)); };
        out.push_back({cds.asInteger(QStringLiteral("QUADRO")),
                       cds.asInteger(QStringLiteral("SEQ")), t("FONGRUPO"), t("VINGRUPO"),
                       t("VINCODIGO"), t("CODRE"), t("CATEC"), v("PREV_INICIAL"), v("PREV_ATUAL"),
                       v("ACUMULADO")});
    }
    return out;
}

void confere(const std::vector<Linha> &obtidas, const std::vector<Linha> &esperadas) {
    ASSERT_EQ(obtidas.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
        const Linha &o = obtidas[i];
        const Linha &e = esperadas[i];
        SCOPED_TRACE(testing::Message() << "row " << i << " " << e.codre.toStdString());
        EXPECT_EQ(o.quadro, e.quadro);
        EXPECT_EQ(o.seq, e.seq);
        EXPECT_EQ(o.fongrupo, e.fongrupo);
        EXPECT_EQ(o.vingrupo, e.vingrupo);
        EXPECT_EQ(o.vincodigo, e.vincodigo);
        EXPECT_EQ(o.codre, e.codre);
        EXPECT_EQ(o.catec, e.catec);
        EXPECT_DOUBLE_EQ(o.prevInicial, e.prevInicial);
        EXPECT_DOUBLE_EQ(o.prevAtual, e.prevAtual);
        EXPECT_DOUBLE_EQ(o.acumulado, e.acumulado);
    }
}

QString S(const char *t) {
    return QString::fromUtf8(t);
}

// Fund groups, applications, categories, a budget line and revenue names. The revenue name of
// 17580111 has no numeric code yet: this statement does not rebuild that column.
void cadastros(AmbienteQuadro &a) {
    db::Connection &b = a.banco();
    for (const auto &[fg, nome] :
         {std::pair{"01", "Tesouro"}, std::pair{"02", "Vinculados"}, std::pair{"05", "Convênios"}})
        b.execute(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)"),
                  {S(fg), S(nome)});
    for (const auto &[vg, vc, nome] : {std::tuple{"220", "001", "Salário-Educação"},
                                       std::tuple{"263", "001", "FUNDEB Aplicações"}})
        b.execute(
            QStringLiteral(
                "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)"),
            {S(vg), S(vc), S(nome)});
    for (const char *catec : {"3.3.90.39.00", "3.1.90.11.00"})
        b.execute(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, 'x')"), {S(catec)});
    b.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, CATEC) VALUES (7, '3.1.90.11.00')"));
    b.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, CODRENUMERO, NOMRE) VALUES "
                             "('1718.05.11.00', '1718051100', 'Salário-Educação Cota')"));
    testsupport::insereReceita(b, QStringLiteral("1758.01.11.00"), QStringLiteral("FUNDEB"));
}

// A posting whose month column says a later month than its date (the host keeps both).
void mesPosterior(AmbienteQuadro &a, const Lancamento &l, const QString &mes) {
    a.insere(l);
    a.banco().execute(QStringLiteral("UPDATE CONDIA_TCE SET MES = ? WHERE CODRE = ? AND DATAE = ?"),
                      {mes, l.codre, QDateTime(l.data, QTime(0, 0), Qt::UTC)});
}

// Fiscal year 2019 (2018 coding), period up to 31/03/2019. The key of a row is part, fund
// group, application group and code, revenue and category:
//   A 02/220/001/17180511: forecast 1000 (521100000), updated 1000 + 200 (521200000);
//     collected 700 + 30 (a March posting whose month column says April still counts in
//     this coding), less deduction 50; 90 in April is after the period   -> 1000, 1200, 680
//     Collected 500 with application 000 and 400 in fund group 01 are left out.
//   B the same key but category 3.3.90.39.00 on the posting: collected 40  -> 0, 0, 40
//   C 05/230/002/24281021: only updated 300                                -> 0, 300, 0
//   D 02/200/003/17180600: only a deduction of 25                          -> 0, 0, -25
//   E section 2, 01/220/001/13210011: forecast 20, collected 12.34        -> 20, 20, 12.34
//   F section 3, 02/261/000/17580111: forecast 8000, collected 2500 - 100  -> 8000, 8000, 2400
//   G section 3, 05/271/000/17580121: collected 300                         -> 0, 0, 300
//   H section 4, 02/263/001/13210021: forecast 600, collected 55.55 + 5.00 (a category that
//     is not in TABCATEC reads as none)                                    -> 600, 600, 60.55
//   I as H, category of budget line 7 (DESPES): collected 10                -> 0, 0, 10
void lancamentos2019(AmbienteQuadro &a) {
    cadastros(a);
    const auto chave = [](const char *fg, const char *vg, const char *vc, const char *codre) {
        Lancamento l;
        l.fongrupo = S(fg);
        l.vingrupo = S(vg);
        l.vincodigo = S(vc);
        l.codre = S(codre);
        l.data = QDate(2019, 2, 10);
        return l;
    };
    const auto com = [](Lancamento l, const char *balco, double debito, double credito) {
        l.balco = S(balco);
        l.debito = debito;
        l.credito = credito;
        return l;
    };
    const Lancamento A = chave("02", "220", "001", "17180511");
    a.insere(com(A, "521100000", 1000, 0));
    a.insere(com(A, "521200000", 200, 0));
    a.insere(com(A, "621200000", 0, 700));
    a.insere(com(A, "621320000", 0, 50));
    Lancamento abril = com(A, "621200000", 0, 90);
    abril.data = QDate(2019, 4, 10);
    a.insere(abril);
    Lancamento marco = com(A, "621200000", 0, 30);
    marco.data = QDate(2019, 3, 20);
    mesPosterior(a, marco, QStringLiteral("04"));
    a.insere(com(chave("02", "220", "000", "17180511"), "621200000", 0, 500));
    a.insere(com(chave("01", "220", "001", "17180511"), "621200000", 0, 400));
    Lancamento B = com(A, "621200000", 0, 40);
    B.cdcatec = QStringLiteral("3.3.90.39.00");
    a.insere(B);
    a.insere(com(chave("05", "230", "002", "24281021"), "521200000", 300, 0));
    a.insere(com(chave("02", "200", "003", "17180600"), "621390000", 0, 25));
    const Lancamento E = chave("01", "220", "001", "13210011");
    a.insere(com(E, "521100000", 20, 0));
    a.insere(com(E, "621200000", 0, 12.34));
    const Lancamento F = chave("02", "261", "000", "17580111");
    a.insere(com(F, "521100000", 8000, 0));
    a.insere(com(F, "621200000", 0, 2500));
    a.insere(com(F, "621320000", 0, 100));
    a.insere(com(chave("05", "271", "000", "17580121"), "621200000", 0, 300));
    const Lancamento H = chave("02", "263", "001", "13210021");
    a.insere(com(H, "521100000", 600, 0));
    a.insere(com(H, "621200000", 0, 55.55));
    Lancamento semCategoria = com(H, "621200000", 0, 5);
    semCategoria.cdcatec = QStringLiteral("9.9.99.99.99");
    a.insere(semCategoria);
    Lancamento I = com(H, "621200000", 0, 10);
    I.pkemp = 7;
    a.insere(I);
}

const std::vector<Linha> kEsperadas2019 = {
    {1, 1, S("02"), S("200"), S("003"), S("17180600"), {}, 0, 0, -25},
    {1, 1, S("02"), S("220"), S("001"), S("17180511"), {}, 1000, 1200, 680},
    {1, 1, S("02"), S("220"), S("001"), S("17180511"), S("3.3.90.39.00"), 0, 0, 40},
    {1, 1, S("05"), S("230"), S("002"), S("24281021"), {}, 0, 300, 0},
    {1, 2, S("01"), S("220"), S("001"), S("13210011"), {}, 20, 20, 12.34},
    {2, 3, S("02"), S("261"), S("000"), S("17580111"), {}, 8000, 8000, 2400},
    {2, 3, S("05"), S("271"), S("000"), S("17580121"), {}, 0, 0, 300},
    {2, 4, S("02"), S("263"), S("001"), S("13210021"), {}, 600, 600, 60.55},
    {2, 4, S("02"), S("263"), S("001"), S("13210021"), S("3.1.90.11.00"), 0, 0, 10},
};

bool imprime(TdmQuadro2 &dm, int unidade, const QDate &fim) {
    dm.grUnidIndex = unidade;
    return dm.imprime(QStringLiteral("01/01/") + QString::number(fim.year()),
                      fim.toString(QStringLiteral("dd/MM/yyyy")), QDate(fim.year(), 1, 1), fim);
}

} // namespace

TEST(Quadro2, Coding2018RowsMergedByKeyAndCategory) {
    AmbienteQuadro a;
    lancamentos2019(a);
    TdmQuadro2 dm;
    ASSERT_TRUE(imprime(dm, 0, QDate(2019, 3, 31))) << dm.FMsgErro.toStdString();
    EXPECT_EQ(a.saida.apresentados, 1);
    confere(linhas(dm.cdsQ2), kEsperadas2019);

    // Titles by section, names through the joins; a revenue without its numeric code has no
    // name, and that column is left as it was.
    ds::ClientDataSet &c = dm.cdsQ2;
    const struct {
        QString codre;
        QString titulo, fonte, aplicacao, receita;
    } nomes[] = {
        {S("17180511"), S("TRANSFERÊNCIAS"), S("Vinculados"), S("Salário-Educação"),
         S("Salário-Educação Cota")},
        {S("13210011"), S("APLICAÇÕES FINANCEIRAS"), S("Tesouro"), S("Salário-Educação"), {}},
        {S("17580111"), S("TRANSFERÊNCIAS"), S("Vinculados"), {}, {}},
        {S("13210021"), S("APLICAÇÕES FINANCEIRAS"), S("Vinculados"), S("FUNDEB Aplicações"), {}},
    };
    for (const auto &n : nomes) {
        SCOPED_TRACE(n.codre.toStdString());
        ASSERT_TRUE(c.locate(QStringLiteral("CODRE"), {n.codre}));
        EXPECT_EQ(c.asString(QStringLiteral("TITULO")), n.titulo);
        EXPECT_EQ(c.asString(QStringLiteral("FONGRUPODESC")), n.fonte);
        EXPECT_EQ(c.asString(QStringLiteral("VINCODIGONOME")), n.aplicacao);
        EXPECT_EQ(c.asString(QStringLiteral("NOMRE")), n.receita);
    }
    EXPECT_TRUE(
        a.banco()
            .query(QStringLiteral("SELECT CODRENUMERO FROM RECTAB WHERE CODRE = '1758.01.11.00'"))
            .rows[0][0]
            .isNull());
    EXPECT_EQ(c.indexFieldNames(), QStringLiteral("QUADRO;SEQ;FONGRUPO;VINGRUPO;VINCODIGO;CODRE"));
    EXPECT_EQ(a.interacao.aguardeAbertos, 1);
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
}

TEST(Quadro2, ThousandsRoundEachAmountAndTheBasisChangesNothing) {
    // The C library on the decimal comma must not change a single figure.
    testsupport::NumerosCPtBr ptBr;
    AmbienteQuadro a;
    lancamentos2019(a);
    TdmQuadro2 dm;
    // A first print in reais; the second, in thousands, keeps nothing of it.
    ASSERT_TRUE(imprime(dm, 0, QDate(2019, 3, 31)));
    ASSERT_TRUE(imprime(dm, 1, QDate(2019, 3, 31)));
    // Each amount divided by 1000 and rounded before it is stored or subtracted:
    //   A 0.70 + 0.03 = 0.73 collected in one group, less 0.05 -> 0.68;
    //   D -round(0.025 = 0.025000000000000001387) = -0.03; E 0.01234 -> 0.01;
    //   F 2.50 - 0.10 = 2.40; H 0.06055 -> 0.06; I 0.01.
    confere(linhas(dm.cdsQ2),
            {
                {1, 1, S("02"), S("200"), S("003"), S("17180600"), {}, 0, 0, -0.03},
                {1, 1, S("02"), S("220"), S("001"), S("17180511"), {}, 1, 1.2, 0.68},
                {1, 1, S("02"), S("220"), S("001"), S("17180511"), S("3.3.90.39.00"), 0, 0, 0.04},
                {1, 1, S("05"), S("230"), S("002"), S("24281021"), {}, 0, 0.3, 0},
                {1, 2, S("01"), S("220"), S("001"), S("13210011"), {}, 0.02, 0.02, 0.01},
                {2, 3, S("02"), S("261"), S("000"), S("17580111"), {}, 8, 8, 2.4},
                {2, 3, S("05"), S("271"), S("000"), S("17580121"), {}, 0, 0, 0.3},
                {2, 4, S("02"), S("263"), S("001"), S("13210021"), {}, 0.6, 0.6, 0.06},
                {2, 4, S("02"), S("263"), S("001"), S("13210021"), S("3.1.90.11.00"), 0, 0, 0.01},
            });

    // Another statement runs the generator on a dataset of its own, with either basis.
    for (const QString &base : {QStringLiteral("O"), QStringLiteral("C")}) {
        SCOPED_TRACE(base.toStdString());
        TEnsinoQ2::periodo.dataFinal = QDate(2019, 3, 31);
        TEnsinoQ2::periodo.DivisorUnidade = 1;
        ds::ClientDataSet outro;
        Impressao impressao(::dm->Conexao);
        TEnsinoQ2::GeraQuadro(impressao, outro, base);
        confere(linhas(outro), kEsperadas2019);
        outro.setFilter(QStringLiteral("QUADRO = 2 AND SEQ = 0003"));
        outro.setFiltered(true);
        EXPECT_DOUBLE_EQ(outro.sum(QStringLiteral("ACUMULADO")), 2700);
    }
}

// Fiscal year 2017 (earlier coding), period up to 31/03/2017:
//   X/Y 02/200/001/13250105: forecast 1000 (521110000), collected 500, deduction 30.
//     Section 1's deduction filter has no revenue condition: it appends X in section 1 with
//     -30. Section 2's forecast appends Y (1000, 0, 0) without looking; its updated,
//     collected and deduction passes find X first (same part, same key) and write there:
//     X = 0, 1000, 500 - 30 = 470.
//   Z 05/210/001/17213501: forecast 900; collected 200 on 10/03; 77 and a deduction of 11
//     dated in March but with month 04 are left out by the month rule -> 900, 900, 200
//   W 05/261/001/17213501: updated 50 (the updated filter of section 1 has no application
//     condition, the forecast has)                                        -> 0, 50, 0
//   V section 3, 02/261/000/17240100: forecast 3000, collected 1000       -> 3000, 3000, 1000
//   U section 4, 02/263/001/13250102: collected 40 (not in part 1: 263 is FUNDEB)
TEST(Quadro2, EarlierCodingMergesAcrossSectionsAndBoundsTheMonth) {
    AmbienteQuadro a(QStringLiteral("2017"));
    const auto l = [](const char *balco, const char *fg, const char *vg, const char *vc,
                      const char *codre, double debito, double credito,
                      QDate data = QDate(2017, 2, 10)) {
        Lancamento x;
        x.balco = S(balco);
        x.fongrupo = S(fg);
        x.vingrupo = S(vg);
        x.vincodigo = S(vc);
        x.codre = S(codre);
        x.debito = debito;
        x.credito = credito;
        x.data = data;
        return x;
    };
    a.insere(l("521110000", "02", "200", "001", "13250105", 1000, 0));
    a.insere(l("621320000", "02", "200", "001", "13250105", 0, 30));
    a.insere(l("621200000", "02", "200", "001", "13250105", 0, 500));
    a.insere(l("521110000", "05", "210", "001", "17213501", 900, 0));
    a.insere(l("621200000", "05", "210", "001", "17213501", 0, 200, QDate(2017, 3, 10)));
    mesPosterior(a, l("621200000", "05", "210", "001", "17213501", 0, 77, QDate(2017, 3, 25)),
                 QStringLiteral("04"));
    mesPosterior(a, l("621390000", "05", "210", "001", "17213501", 0, 11, QDate(2017, 3, 28)),
                 QStringLiteral("04"));
    a.insere(l("521200000", "05", "261", "001", "17213501", 50, 0));
    a.insere(l("521110000", "02", "261", "000", "17240100", 3000, 0));
    a.insere(l("621200000", "02", "261", "000", "17240100", 0, 1000));
    a.insere(l("621200000", "02", "263", "001", "13250102", 0, 40));

    TdmQuadro2 dm;
    ASSERT_TRUE(imprime(dm, 0, QDate(2017, 3, 31))) << dm.FMsgErro.toStdString();
    confere(linhas(dm.cdsQ2),
            {
                {1, 1, S("02"), S("200"), S("001"), S("13250105"), {}, 0, 1000, 470},
                {1, 1, S("05"), S("210"), S("001"), S("17213501"), {}, 900, 900, 200},
                {1, 1, S("05"), S("261"), S("001"), S("17213501"), {}, 0, 50, 0},
                {1, 2, S("02"), S("200"), S("001"), S("13250105"), {}, 1000, 0, 0},
                {2, 3, S("02"), S("261"), S("000"), S("17240100"), {}, 3000, 3000, 1000},
                {2, 4, S("02"), S("263"), S("001"), S("13250102"), {}, 0, 0, 40},
            });
}

// Sums of the fixture of 2019 as the report prints them:
//   fund group 02 of section 1: 1000, 1200, -25 + 680 + 40 = 695; its application 220/001:
//   1000, 1200, 720; part 1: 1000 + 20, 1200 + 300 + 20, 695 + 12.34 = 707.34;
//   part 2: 8600, 8600, 2400 + 300 + 60.55 + 10 = 2770.55; total 9620, 10120, 3477.89.
TEST(Quadro2, ReportPartsGroupsAndSums) {
    AmbienteQuadro a;
    lancamentos2019(a);
    TdmQuadro2 dm;
    ASSERT_TRUE(imprime(dm, 0, QDate(2019, 3, 31)));
    const QString texto = testsupport::TextoDoPdf(dm);
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2) << texto.toStdString();
    for (const QString &esperado :
         {S("Anexo II"), S("Relatório das Receitas Vinculadas de Educação"), S("Fonte"),
          S("Recurso"), S("Classificação Econômica da Receita"), S("Arrecadação"),
          S("RECEITAS VINCULADAS (EXCETO FUNDEB)"),
          S("Receitas Vinculadas de Educação - (Layout de acordo com Quadro 2 - KORMAT)"),
          S("Página 1 de 2")})
        EXPECT_TRUE(paginas[0].simplified().contains(esperado)) << esperado.toStdString() << "\n"
                                                                << paginas[0].toStdString();
    EXPECT_FALSE(paginas[0].contains(S("\nFUNDEB\n")));
    EXPECT_TRUE(testsupport::LinhaCom(paginas[1], S("FUNDEB")) == S("FUNDEB"))
        << paginas[1].toStdString();

    const struct {
        QString marca, linha;
    } linhas[] = {
        {S("Vinculados"), S("02 Vinculados 1.000,00 1.200,00 695,00")},
        {S("220 001 Salário-Educação"), S("220 001 Salário-Educação 1.000,00 1.200,00 720,00")},
        {S("17180511 -"),
         S("02 220 001 17180511 - Salário-Educação Cota 1.000,00 1.200,00 680,00")},
        {S("17180600 -"), S("02 200 003 17180600 - 0,00 0,00 -25,00")},
        {S("SUBTOTAL"), S("SUBTOTAL DAS RECEITAS 1.020,00 1.520,00 707,34")},
    };
    for (const auto &l : linhas)
        EXPECT_EQ(testsupport::LinhaCom(paginas[0], l.marca), l.linha) << paginas[0].toStdString();
    EXPECT_EQ(testsupport::LinhaCom(paginas[1], S("SUBTOTAL")),
              S("SUBTOTAL DAS RECEITAS 8.600,00 8.600,00 2.770,55"));
    EXPECT_EQ(testsupport::LinhaCom(paginas.last(), S("TOTAL:")),
              S("TOTAL: 9.620,00 10.120,00 3.477,89"));
}
