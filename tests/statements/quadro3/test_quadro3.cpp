// Statement 3 on a small fixture whose figures are worked out by hand below.
#include "engine/impressao.h"
#include "platform/db/db_error.h"
#include "statements/quadro3/dm_quadro3.h"
#include "statements/quadro3/ensino_q3.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/texto_pdf.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using testsupport::AmbienteQuadro;
using testsupport::Lancamento;

namespace {

struct Linha {
    int quadro;
    QString funcao, subfuncao, fongrupo, vingrupo, vincodigo, catec;
    double inicial, atualizado, empenhado, liquidado, pago;
};

std::vector<Linha> linhas(ds::ClientDataSet &cds) {
    std::vector<Linha> out;
    for (cds.first(); !cds.eof(); cds.next()) {
        const auto s = [&](const char *campo) { return cds.asString(QString::fromLatin1(campo)); };
        const auto v = [&](const char *campo) {
            const QVariant valor = cds.value(QString::fromLatin1(campo));
            EXPECT_FALSE(valor.isNull()) << campo; // an amount no filter produced is 0
            return valor.toDouble();
        };
        out.push_back({cds.asInteger(QStringLiteral("QUADRO")), s("FUNCAO"), s("SUBFUNCAO"),
                       s("FONGRUPO"), s("VINGRUPO"), s("VINCODIGO"), s("CATEC"), v("INICIAL"),
                       v("ATUALIZADO"), v("EMPENHADO"), v("LIQUIDADO"), v("PAGO")});
    }
    return out;
}

void confere(const std::vector<Linha> &obtidas, const std::vector<Linha> &esperadas) {
    ASSERT_EQ(obtidas.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
        const Linha &o = obtidas[i];
        const Linha &e = esperadas[i];
        SCOPED_TRACE(testing::Message()
                     << "row " << i << " " << e.subfuncao.toStdString() << "/"
                     << e.fongrupo.toStdString() << "/" << e.vingrupo.toStdString() << "/"
                     << e.catec.toStdString());
        EXPECT_EQ(o.quadro, e.quadro);
        EXPECT_EQ(o.funcao, e.funcao);
        EXPECT_EQ(o.subfuncao, e.subfuncao);
        EXPECT_EQ(o.fongrupo, e.fongrupo);
        EXPECT_EQ(o.vingrupo, e.vingrupo);
        EXPECT_EQ(o.vincodigo, e.vincodigo);
        EXPECT_EQ(o.catec, e.catec);
        EXPECT_DOUBLE_EQ(o.inicial, e.inicial);
        EXPECT_DOUBLE_EQ(o.atualizado, e.atualizado);
        EXPECT_DOUBLE_EQ(o.empenhado, e.empenhado);
        EXPECT_DOUBLE_EQ(o.liquidado, e.liquidado);
        EXPECT_DOUBLE_EQ(o.pago, e.pago);
    }
}

Linha linha(int quadro, const char *sub, const char *fon, const char *vin, const char *catec,
            double inicial, double atualizado, double empenhado, double liquidado, double pago) {
    return {quadro,
            QStringLiteral("12"),
            QString::fromLatin1(sub),
            QString::fromLatin1(fon),
            QString::fromLatin1(vin),
            QStringLiteral("000"),
            QString::fromLatin1(catec),
            inicial,
            atualizado,
            empenhado,
            liquidado,
            pago};
}

const char *const kPessoal = "3.1.90.11.00";
const char *const kServicos = "3.3.90.39.00";
const char *const kPasep = "3.3.90.47.12";
const char *const kEquipamentos = "4.4.90.52.00";

void cadastros(db::Connection &b) {
    const auto sql = [&](const char *texto) { b.execute(QString::fromUtf8(texto)); };
    sql("INSERT INTO TABSUBFUNCAO VALUES ('361', 'Ensino Fundamental')");
    sql("INSERT INTO TABSUBFUNCAO VALUES ('365', 'Educação Infantil')");
    sql("INSERT INTO TABSUBFUNCAO VALUES ('122', 'Administração Geral')");
    sql("INSERT INTO FONGRUPO VALUES ('101', 'Recursos do Tesouro')");
    sql("INSERT INTO FONGRUPO VALUES ('102', 'Transferências do FUNDEB')");
    sql("INSERT INTO VINCODIGO VALUES ('212', '000', 'Ensino - 25%')");
    sql("INSERT INTO VINCODIGO VALUES ('261', '000', 'FUNDEB 60%')");
    sql("INSERT INTO TABCATEC VALUES ('3.1.90.11.00', 'Vencimentos e Vantagens Fixas')");
    sql("INSERT INTO TABCATEC VALUES ('3.3.90.39.00', 'Outros Serviços de Terceiros')");
    sql("INSERT INTO TABCATEC VALUES ('3.3.90.47.12', 'Contribuição para o PIS/PASEP')");
    sql("INSERT INTO TABCATEC VALUES ('4.4.90.52.00', 'Equipamentos e Material Permanente')");
    // Budget lines: FICHA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE.
    sql("INSERT INTO DESDIS VALUES (10, 12, 361, '3.1.90.11.00', 90)");
    sql("INSERT INTO DESDIS VALUES (11, 12, 361, '3.3.90.39.00', 71)");
    sql("INSERT INTO DESDIS VALUES (12, 12, 122, '3.3.90.39.00', 90)");
    sql("INSERT INTO DESDIS VALUES (13, 12, 365, '3.3.90.47.12', 90)");
    sql("INSERT INTO DESDIS VALUES (14, 4, 122, '3.3.90.39.00', 90)");
    sql("INSERT INTO DESDIS VALUES (15, 12, 392, '3.3.90.39.00', 90)");
    // A commitment of an earlier year, with no budget line of this one.
    sql("INSERT INTO DESPES VALUES (500, NULL, '4.4.90.52.00', '12.361.0001')");
}

// Postings of the fiscal year `ano`, the period ending on 31/03:
//  A ficha 10 (361, personnel, modality 90), fund 101, application 212/000:
//    initial 10000 (522110100); updated 10000 + 2000 (522120101), 500 on 522130000 left out;
//    committed 6000 - 1000 + 4000 + 2500 = 11500 (62213%); liquidated 4000 + 2500 = 6500
//    (622130300, 622130400); paid 2500 (622130400); 999 committed in April is after the period.
//  B ficha 11 (361, services, modality 71): initial 800; committed 700, left out when the
//    statement prints itself.
//  C ficha 13 (365, category 3.3.90.47.12), fund 102, application 261/000: paid 300 on
//    622130400, left out when the statement prints itself (then there is no row at all).
//  D commitment 500, no budget line: function 12 and subfunction 361 from its old programme
//    code, category from CATEC_ANT; 1500 on 853240000 (committed, liquidated and paid). Its
//    modality is unknown, so the exclusion clause drops it too.
//  E a posting with its own function, subfunction and category and no application: initial 300
//    under "000"/"000"; a commitment of 50 without application counts nowhere.
//  F ficha 10 without fund group: initial 400 and committed 100 merge into one row (the empty
//    fund group of both matches).
//  G ficha 12 (122), fund 101, 212/000: initial 5000; committed and liquidated 1234.56.
//  H ficha 12 but the posting's own subfunction 128 (no name): paid 100, no appropriation.
//  Function 4 (ficha 14) and subfunction 392 (ficha 15) give no row.
void lancamentos(AmbienteQuadro &a, int ano) {
    cadastros(a.banco());
    const QDate jan(ano, 1, 2);
    const QDate fev(ano, 2, 10);
    const auto s = [](const char *t) { return QString::fromLatin1(t); };
    const auto l = [&](const char *balco, double debito, double credito, QVariant ficha,
                       const char *fon, const char *vin, QDate data) {
        return Lancamento{.balco = s(balco),
                          .data = data,
                          .debito = debito,
                          .credito = credito,
                          .fongrupo = s(fon),
                          .vingrupo = s(vin),
                          .vincodigo = *vin ? QStringLiteral("000") : QString(),
                          .fichaDes = ficha};
    };
    for (const Lancamento &p : {
             l("522110100", 10000, 0, 10, "101", "212", jan),
             l("522120101", 2000, 0, 10, "101", "212", fev),
             l("522130000", 500, 0, 10, "101", "212", fev),
             l("622130100", 0, 6000, 10, "101", "212", fev),
             l("622130100", 1000, 0, 10, "101", "212", fev),
             l("622130300", 0, 4000, 10, "101", "212", fev),
             l("622130400", 0, 2500, 10, "101", "212", QDate(ano, 3, 31)),
             l("622130100", 0, 999, 10, "101", "212", QDate(ano, 4, 10)),
             l("522110100", 800, 0, 11, "101", "212", jan),
             l("622130100", 0, 700, 11, "101", "212", fev),
             l("622130400", 0, 300, 13, "102", "261", fev),
             l("622130100", 0, 50, 10, "101", "", fev),
             l("522110100", 400, 0, 10, "", "212", jan),
             l("622130100", 0, 100, 10, "", "212", fev),
             l("522110100", 5000, 0, 12, "101", "212", jan),
             l("622130300", 0, 1234.56, 12, "101", "212", fev),
             l("522110100", 777, 0, 14, "101", "212", jan),
             l("622130100", 0, 888, 15, "101", "212", fev),
         })
        a.insere(p);
    Lancamento d = l("853240000", 0, 1500, QVariant(), "101", "212", fev);
    d.pkemp = 500;
    a.insere(d);
    Lancamento e = l("522110100", 300, 0, QVariant(), "101", "", jan);
    e.cdfuncao = 12;
    e.cdsubfuncao = 361;
    e.cdcatec = s(kPessoal);
    a.insere(e);
    Lancamento h = l("622130400", 0, 100, 12, "101", "212", fev);
    h.cdsubfuncao = 128;
    a.insere(h);
}

// The rows common to both origins, and those that only the other statements see.
std::vector<Linha> esperadas(bool impressaoPropria) {
    std::vector<Linha> r = {
        linha(1, "361", "", "212", kPessoal, 400, 400, 100, 0, 0),
        linha(1, "361", "101", "000", kPessoal, 300, 300, 0, 0, 0),
        linha(1, "361", "101", "212", kPessoal, 10000, 12000, 11500, 6500, 2500),
        linha(1, "361", "101", "212", kServicos, 800, 800, impressaoPropria ? 0 : 700, 0, 0),
    };
    if (!impressaoPropria) {
        r.push_back(linha(1, "361", "101", "212", kEquipamentos, 0, 0, 1500, 1500, 1500));
        r.push_back(linha(1, "365", "102", "261", kPasep, 0, 0, 300, 300, 300));
    }
    r.push_back(linha(2, "122", "101", "212", kServicos, 5000, 5000, 1234.56, 1234.56, 0));
    r.push_back(linha(2, "128", "101", "212", kServicos, 0, 0, 100, 100, 100));
    return r;
}

bool imprime(TdmQuadro3 &dm, int ano, int unidade = 0) {
    dm.grUnidIndex = unidade;
    const QDate ini(ano, 1, 1);
    const QDate fim(ano, 3, 31);
    return dm.imprime(ini.toString(QStringLiteral("dd/MM/yyyy")),
                      fim.toString(QStringLiteral("dd/MM/yyyy")), ini, fim);
}

class Quadro3 : public testing::TestWithParam<int> {};

} // namespace

// One coding only: a database of 2017 and one of 2019 give the same statement.
TEST_P(Quadro3, OwnPrintLeavesOutExcludedModalitiesAndCategoryOthersKeepThem) {
    const int ano = GetParam();
    AmbienteQuadro a(QString::number(ano));
    lancamentos(a, ano);
    TdmQuadro3 dm;
    ASSERT_TRUE(imprime(dm, ano)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(a.saida.apresentados, 1);
    EXPECT_EQ(a.interacao.aguardeAbertos, 1);
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
    EXPECT_EQ(TEnsinoQ3::periodo.dataFinal, QDate(ano, 3, 31));
    confere(linhas(dm.cdsQ3), esperadas(true));

    // Names, part titles and sections come with the rows.
    ds::ClientDataSet &q = dm.cdsQ3;
    ASSERT_TRUE(q.locate(QStringLiteral("SUBFUNCAO;FONGRUPO;VINGRUPO;CATEC"),
                         {QStringLiteral("361"), QStringLiteral("101"), QStringLiteral("212"),
                          QString::fromLatin1(kPessoal)}));
    EXPECT_EQ(q.asInteger(QStringLiteral("SEQ")), 1);
    EXPECT_EQ(q.asString(QStringLiteral("TITULO")),
              QStringLiteral("FUNÇÃO: 12 - EDUCAÇÃO / SUBFUNÇÕES TÍPICAS DE EDUCAÇÃO"));
    EXPECT_EQ(q.asString(QStringLiteral("FUNCAONOME")), QStringLiteral("Ensino Fundamental"));
    EXPECT_EQ(q.asString(QStringLiteral("FONGRUPODESC")), QStringLiteral("Recursos do Tesouro"));
    EXPECT_EQ(q.asString(QStringLiteral("VINCODIGONOME")), QStringLiteral("Ensino - 25%"));
    EXPECT_EQ(q.asString(QStringLiteral("NOME")), QStringLiteral("Vencimentos e Vantagens Fixas"));
    ASSERT_TRUE(q.locate(QStringLiteral("SUBFUNCAO"), {QStringLiteral("128")}));
    EXPECT_EQ(q.asInteger(QStringLiteral("SEQ")), 3);
    EXPECT_EQ(q.asString(QStringLiteral("TITULO")),
              QStringLiteral("FUNÇÃO: 12 - EDUCAÇÃO / SUBFUNÇÕES ATÍPICAS DE EDUCAÇÃO"));
    EXPECT_TRUE(q.isNull(QStringLiteral("FUNCAONOME")));

    // Another statement runs the generator with an empty origin on a new dataset.
    ds::ClientDataSet outro;
    Impressao impressao(::dm->Conexao);
    TEnsinoQ3::GeraQuadro(impressao, outro, QString());
    confere(linhas(outro), esperadas(false));
}

INSTANTIATE_TEST_SUITE_P(Codificacoes, Quadro3, testing::Values(2017, 2019));

TEST(Quadro3Unidade, ThousandsRoundEachAmountAndASecondPrintKeepsNothingOfTheFirst) {
    AmbienteQuadro a;
    lancamentos(a, 2019);
    TdmQuadro3 dm;
    ASSERT_TRUE(imprime(dm, 2019, 0));
    ASSERT_TRUE(imprime(dm, 2019, 1));
    // 12000 -> 12; 1234.56 -> 1.23456 -> 1.23; 6500 -> 6.5.
    confere(linhas(dm.cdsQ3), {
                                  linha(1, "361", "", "212", kPessoal, 0.4, 0.4, 0.1, 0, 0),
                                  linha(1, "361", "101", "000", kPessoal, 0.3, 0.3, 0, 0, 0),
                                  linha(1, "361", "101", "212", kPessoal, 10, 12, 11.5, 6.5, 2.5),
                                  linha(1, "361", "101", "212", kServicos, 0.8, 0.8, 0, 0, 0),
                                  linha(2, "122", "101", "212", kServicos, 5, 5, 1.23, 1.23, 0),
                                  linha(2, "128", "101", "212", kServicos, 0, 0, 0.1, 0.1, 0.1),
                              });
}

// An old programme code that is not a number aborts the query: the host's data, shown to the
// user as any database error.
TEST(Quadro3Falhas, AnOldProgrammeCodeThatIsNotANumberReachesTheCaller) {
    AmbienteQuadro a;
    a.banco().execute(QStringLiteral("INSERT INTO DESPES VALUES (9, NULL, NULL, 'XX.YYY')"));
    a.insere({.balco = QStringLiteral("622130100"),
              .data = QDate(2019, 3, 1),
              .credito = 10,
              .vingrupo = QStringLiteral("212"),
              .pkemp = 9});
    TdmQuadro3 dm;
    EXPECT_THROW(imprime(dm, 2019), db::DbError);
    EXPECT_EQ(a.interacao.aguardeAbertos, 1);
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
    EXPECT_EQ(a.saida.apresentados, 0);
}

// The report: part titles and group headers with their look-ahead sums, the report total.
TEST(Quadro3Pdf, GroupHeadersCarryTheirSumsAndTheSummaryTheTotal) {
    AmbienteQuadro a;
    lancamentos(a, 2019);
    TdmQuadro3 dm;
    ASSERT_TRUE(imprime(dm, 2019));
    const QString texto = testsupport::TextoDoPdf(dm);
    for (const QString &esperado : {
             QStringLiteral("Anexo III"),
             QStringLiteral("Despesas com Educação"),
             QStringLiteral("Despesas Orçamentárias com Recursos Próprios, Vinculados, FUNDEF e "
                            "FUNDEB do Exercício e de Exercícios Anteriores"),
             QStringLiteral("Classificação Econômica"),
             QStringLiteral("Empenhada"),
             QStringLiteral("(Layout de acordo com Quadro 3 - KORMAT)"),
             QStringLiteral("Página 1 de 2"),
             QStringLiteral("Página 2 de 2"),
         })
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n"
                                              << texto.toStdString();
    EXPECT_EQ(dm.ppLabelVersao->caption(),
              QStringLiteral("Despesas com Educação  -  (Layout de acordo com Quadro 3 - KORMAT)"));
    // Sums worked out from the rows of the own print:
    //   part 1 = subfunction 361: 400+300+10000+800, 400+300+12000+800, 100+11500, 6500, 2500;
    //   fund 101 in 361: 300+10000+800, 300+12000+800, 11500, 6500, 2500;
    //   application 212/000 of fund 101: 10000+800, 12000+800, 11500, 6500, 2500;
    //   part 2: 5000, 5000, 1234.56+100, 1234.56+100, 100; total: both parts.
    const QString s = QStringLiteral("\\s+");
    const auto linha = [&](const QString &inicio, const QStringList &valores) {
        return QRegularExpression(inicio + s + valores.join(s) + QStringLiteral("\\n"));
    };
    const struct {
        const char *inicio;
        QStringList valores;
    } casos[] = {
        {"TÍPICAS DE EDUCAÇÃO", {"11.500,00", "13.500,00", "11.600,00", "6.500,00", "2.500,00"}},
        {"361\\s+Ensino Fundamental",
         {"11.500,00", "13.500,00", "11.600,00", "6.500,00", "2.500,00"}},
        {"101\\s+Recursos do Tesouro",
         {"11.100,00", "13.100,00", "11.500,00", "6.500,00", "2.500,00"}},
        {"212\\s+000\\s+Ensino - 25%",
         {"10.800,00", "12.800,00", "11.500,00", "6.500,00", "2.500,00"}},
        {"ATÍPICAS DE EDUCAÇÃO", {"5.000,00", "5.000,00", "1.334,56", "1.334,56", "100,00"}},
        {"3.1.90.11.00\\s+-\\s+Vencimentos e Vantagens Fixas",
         {"10.000,00", "12.000,00", "11.500,00", "6.500,00", "2.500,00"}},
        {"TOTAL:", {"16.500,00", "18.500,00", "12.934,56", "7.834,56", "2.600,00"}},
    };
    for (const auto &c : casos)
        EXPECT_TRUE(texto.contains(linha(QString::fromUtf8(c.inicio), c.valores)))
            << c.inicio << "\n"
            << texto.toStdString();
}
