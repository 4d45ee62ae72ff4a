// The pages of every statement and of the legal minimums, as the report engine laid them out,
// on the demo municipality and on a small one whose names are as long as the host allows, in
// reais and in thousands, without and with signatures: how many pages; a detail line on every
// page (no page of the frame or of the signatures alone); the column headings above the first
// line of every page a block occupies; and no text cut at the edges of its box.
#include "demo/demo_data.h"
#include "host/assinatura_cds.h"
#include "host/tdm.h"
#include "host/versao_relatorio.h"
#include "statements/catalogo_quadros.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/support/test_database.h"

#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

using namespace testsupport;

namespace {

// The bands that carry each report's column headings.
const QMap<QString, QStringList> kCabecalhos = {
    {QStringLiteral("1"), {QStringLiteral("ppGroupHeaderBand1")}},
    {QStringLiteral("2"), {QStringLiteral("ppGroupHeaderBand1")}},
    {QStringLiteral("3"), {QStringLiteral("PageHeader")}}, // in the page header itself
    {QStringLiteral("4"), {QStringLiteral("ppGroupHeaderBand6")}},
    {QStringLiteral("5"), {QStringLiteral("ppGroupHeaderColunas")}},
    {QStringLiteral("5.1"), {QStringLiteral("ppGroupHeaderColunas")}},
    {QStringLiteral("6"), {QStringLiteral("ppGroupHeaderColunas")}},
    {QStringLiteral("7"), {QStringLiteral("ppGroupHeaderBand1")}},
    {QStringLiteral("8"), {QStringLiteral("PageHeader")}}, // lines of text and amount
    {QStringLiteral("9"), {QStringLiteral("ppGroupHeaderBand2")}},
    {QStringLiteral("indices"), {QStringLiteral("ppGroupHeaderIndices")}},
};

// How many pages a report takes without and with the signatures of the entity.
struct Paginas {
    const char *id;
    int sem;
    int com;
};

// Prints the report of the first quarter of 2019 in the unit and checks its pages.
void confereFolhas(const InfoQuadro &q, int unidade, int paginas) {
    SCOPED_TRACE(q.caption.toStdString() + (unidade ? " R$1000" : " R$1"));
    std::unique_ptr<TdmRelatorio> dm = q.cria();
    dm->grUnidIndex = unidade;
    dm->defineExercicio(QStringLiteral("2019"));
    dm->acrescentaVersao(kSufixoVersaoRelatorio);
    ASSERT_TRUE(dm->imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                            QDate(2019, 1, 1), QDate(2019, 3, 31)))
        << dm->FMsgErro.toStdString();
    const rpt::Document documento = dm->documento();
    EXPECT_EQ(documento.pageCount(), paginas);
    const QStringList cabecalhos = kCabecalhos.value(q.id);
    for (int p = 0; p < documento.pageCount(); ++p) {
        SCOPED_TRACE("página " + std::to_string(p + 1));
        const QList<rpt::PageEntry> &faixas = documento.entries(p);
        const auto linha = std::find_if(faixas.cbegin(), faixas.cend(),
                                        [](const rpt::PageEntry &f) { return f.detail; });
        EXPECT_NE(linha, faixas.cend()) << "a page without a detail line";
        EXPECT_TRUE(std::any_of(faixas.cbegin(), linha, [&](const rpt::PageEntry &f) {
            return cabecalhos.contains(f.band);
        })) << "lines without their column headings";
        EXPECT_EQ(documento.cutTexts(p), QStringList());
    }
}

// The whole catalogue and the legal minimums in both units, first without a signature record,
// then with the entity's three signatures.
void confereCatalogo(Tdm &tdm, const QList<Paginas> &esperado) {
    QList<const InfoQuadro *> relatorios;
    for (const InfoQuadro &q : CatalogoQuadros())
        relatorios.append(&q);
    relatorios.append(&InfoIndices());
    ASSERT_EQ(relatorios.size(), esperado.size());
    for (const bool comAssinaturas : {false, true}) {
        SCOPED_TRACE(comAssinaturas ? "com assinaturas" : "sem assinaturas");
        if (comAssinaturas) {
            ds::ClientDataSet &a = tdm.CdsAssinatura;
            CriaCdsAssinatura(a);
            a.append();
            a.setValue(QStringLiteral("COD_EMPRESA"), QStringLiteral("1"));
            for (const char *lado : {"ESQUERDA", "CENTRO", "DIREITA"})
                a.setValue(QStringLiteral("FAZ_") + QString::fromLatin1(lado), true);
            a.setValue(QStringLiteral("NOME_ESQUERDA"),
                       QStringLiteral("Raimundo Nonato dos Santos Ferreira de Albuquerque Filho"));
            a.setValue(QStringLiteral("CARGO_ESQUERDA"), QStringLiteral("Prefeito Municipal"));
            a.setValue(QStringLiteral("CPF_ESQUERDA"), QStringLiteral("123.456.789-09"));
            a.setValue(QStringLiteral("NOME_CENTRO"),
                       QStringLiteral("Maria Auxiliadora de Nazaré Figueiredo Pantoja"));
            a.setValue(QStringLiteral("CARGO_CENTRO"),
                       QStringLiteral("Secretária Municipal de Educação, Cultura, Desporto e "
                                      "Lazer e Presidente do Conselho Municipal do FUNDEB"));
            a.setValue(QStringLiteral("CPF_CENTRO"), QStringLiteral("987.654.321-00"));
            a.setValue(QStringLiteral("NOME_DIREITA"), QStringLiteral("José Ribamar Cardoso"));
            a.setValue(QStringLiteral("CARGO_DIREITA"),
                       QStringLiteral("Contador - CRC/PA 012345/O-6"));
            a.setValue(QStringLiteral("CPF_DIREITA"), QStringLiteral("111.222.333-44"));
            a.post();
            tdm.SAVE_XML_DB(a, CaminhoAssinatura());
            a.close();
        }
        for (qsizetype i = 0; i < relatorios.size(); ++i) {
            ASSERT_EQ(relatorios[i]->id, QString::fromLatin1(esperado[i].id));
            for (const int unidade : {0, 1})
                confereFolhas(*relatorios[i], unidade,
                              comAssinaturas ? esperado[i].com : esperado[i].sem);
        }
    }
}

} // namespace

// The demo municipality (20,000 postings of 2019), first quarter.
//   1, 2 and 4: two parts, each on pages of its own; 3: its rows run over three pages; 7: the
//     rows of its resources fill a page and go on on the next.
//   5: the three blocks on one page; the signatures do not fit under them, and take the last
//     block (the percentages) with them, under its column headings.
//   5.1, 6 and 9: the summary part and the signatures fit under the last lines.
//   8 and the legal minimums: one page.
TEST(PaginasCatalogo, DemoMunicipality) {
    TestDatabase banco;
    demo::preencheDadosDemo(banco.connection(), demo::DemoOptions{});
    Tdm tdm;
    tdm.abreConexao(banco.userParams());
    tdm.abreCliente();
    InteracaoGravada interacao;
    SaidaGravada saida;
    defineInteracao(&interacao);
    interacao.saida = &saida;
    confereCatalogo(tdm, {{"1", 2, 2},
                          {"2", 2, 2},
                          {"3", 3, 3},
                          {"4", 6, 6},
                          {"5", 1, 2},
                          {"5.1", 1, 1},
                          {"6", 1, 2},
                          {"7", 2, 2},
                          {"8", 1, 1},
                          {"9", 1, 2},
                          {"indices", 1, 1}});
    defineInteracao(nullptr);
}

namespace {

QString repete(const QString &texto, int tamanho) {
    QString s;
    while (s.size() < tamanho)
        s += texto;
    return s.left(tamanho).trimmed();
}

// A small municipality with every name as long as its column: the client record's name and
// address (60), the entity (80), the source groups and links (70), the subfunctions (70), the
// expenditure categories and revenues (60). Own taxes, Union and State transfers, FUNDEB
// revenue, retention and expenditure, an earmarked resource with revenue, expenditure and cash,
// and a balance from earlier years: each statement has lines in both its parts.
void municipioDeNomesLongos(AmbienteQuadro &a) {
    db::Connection &c = a.banco();
    c.execute(QStringLiteral("UPDATE CADCLI SET CLNT1 = ?, ENDERE = ?"),
              {repete(QStringLiteral("Prefeitura Municipal de São Sebastião da Boa Vista "), 60),
               repete(QStringLiteral("Avenida Governador Magalhães Barata, 1234 - Centro "), 60)});
    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, ADM) VALUES (1, ?, 'D')"),
              {repete(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO SEBASTIÃO DA BOA VISTA "), 80)});
    for (const char *fonte : {"01", "02", "92"})
        c.execute(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)"),
                  {QString::fromLatin1(fonte),
                   repete(QStringLiteral("Transferências e Convênios Estaduais - Vinculados - "
                                         "Exercícios Anteriores "),
                          70)});
    for (const auto &[grupo, codigo] :
         {std::pair{"220", "005"}, {"221", "000"}, {"261", "000"}, {"271", "000"}, {"211", "000"}})
        c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) "
                                 "VALUES (?, ?, ?)"),
                  {QString::fromLatin1(grupo), QString::fromLatin1(codigo),
                   repete(QStringLiteral("Programa Nacional de Apoio ao Transporte do Escolar "
                                         "- PNATE - Ensino Fundamental "),
                          70)});
    for (const char *sub : {"361", "365"})
        c.execute(
            QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, ?)"),
            {QString::fromLatin1(sub),
             repete(QStringLiteral("Ensino Fundamental e Educação de Jovens e Adultos "), 70)});
    for (const char *catec : {"3.3.90.30.00", "3.1.90.11.01", "3.1.90.01.01"})
        c.execute(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)"),
                  {QString::fromLatin1(catec),
                   repete(QStringLiteral("Vencimentos e Vantagens Fixas - Pessoal Civil "), 60)});
    const CodigosReceita r = Codigos2018();
    const QString salarioEducacao = QStringLiteral("17180531");
    for (const QString &codigo : {r.imposto, r.transferenciaUniao, r.transferenciaEstado,
                                  r.transferenciaFundeb, r.aplicacaoFundeb, salarioEducacao})
        insereReceita(
            c,
            codigo.left(4) + u'.' + codigo.mid(4, 2) + u'.' + codigo.mid(6, 2) +
                QStringLiteral(".00"),
            repete(QStringLiteral("Imposto sobre a Propriedade Predial e Territorial Urbana "),
                   60));
    // Budget lines, so that Statement 3 lists the expenditure.
    for (const auto &[ficha, sub, catec] : {std::tuple{1, 361, "3.1.90.11.01"},
                                            {2, 361, "3.1.90.01.01"},
                                            {3, 361, "3.3.90.30.00"},
                                            {4, 365, "3.3.90.30.00"}})
        c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE) "
                                 "VALUES (?, 12, ?, ?, 90)"),
                  {ficha, sub, QString::fromLatin1(catec)});
    const auto despesa = [&](const Classificacao &classe, Fase fase, double valor, int ficha,
                             const QString &vincodigo = {}) {
        Lancamento l = Despesa(classe, fase, valor);
        l.fichaDes = ficha;
        l.vincodigo = vincodigo;
        a.insere(l);
    };

    a.insere(Previsao(r.imposto, 100000.00));
    a.insere(Arrecadacao(r.imposto, 31234.56));
    a.insere(Arrecadacao(r.transferenciaUniao, 250000.00));
    a.insere(Arrecadacao(r.transferenciaEstado, 180000.00));
    a.insere(Retencao(r.retencaoUniao, 50000.00));
    a.insere(Retencao(r.retencaoEstado, 36000.00));
    const QString fundeb = QStringLiteral("02");
    a.insere(Arrecadacao(r.transferenciaFundeb, 120000.00, fundeb, QStringLiteral("261")));
    a.insere(Arrecadacao(r.aplicacaoFundeb, 345.67, fundeb, QStringLiteral("263")));
    despesa({361, fundeb, QStringLiteral("271"), QStringLiteral("3.1.90.11.01")}, Fase::Pago,
            80000.00, 1);
    despesa({361, fundeb, QStringLiteral("271"), QStringLiteral("3.1.90.01.01")}, Fase::Pago,
            1500.00, 2);
    despesa({361, QStringLiteral("01"), QStringLiteral("221"), QStringLiteral("3.3.90.30.00")},
            Fase::Pago, 95000.00, 3);
    despesa({365, QStringLiteral("01"), QStringLiteral("211"), QStringLiteral("3.3.90.30.00")},
            Fase::Liquidado, 20000.00, 4);
    Lancamento salario = Arrecadacao(salarioEducacao, 40000.00, fundeb, QStringLiteral("220"));
    salario.vincodigo = QStringLiteral("005");
    a.insere(salario);
    despesa({361, fundeb, QStringLiteral("220"), QStringLiteral("3.3.90.30.00")}, Fase::Pago,
            12000.00, 3, QStringLiteral("005"));
    a.insere(SaldoRecurso(Exercicio::Atual, fundeb, QStringLiteral("220"), QStringLiteral("005"),
                          28000.00));
    a.insere(SaldoRecurso(Exercicio::Anteriores, QStringLiteral("92"), QStringLiteral("220"),
                          QStringLiteral("005"), 7000.00));
    a.insere({.balco = QStringLiteral("111110200"),
              .data = QDate(2019, 2, 15),
              .debito = 40000.00,
              .vingrupo = QStringLiteral("220"),
              .ie = 10});
    a.tdm().abreCliente(); // the record as the reports read it, names included
}

} // namespace

// The small municipality: every part of every statement fits one page, without the
// signatures and with them (the names and roles wrap onto a second line), except Statement 5,
// whose signatures take its last block with them.
TEST(PaginasCatalogo, LongestNamesAndASmallMunicipality) {
    AmbienteQuadro a;
    municipioDeNomesLongos(a);
    confereCatalogo(a.tdm(), {{"1", 2, 2},
                              {"2", 2, 2},
                              {"3", 1, 1},
                              {"4", 2, 2},
                              {"5", 1, 2},
                              {"5.1", 1, 1},
                              {"6", 1, 2},
                              {"7", 1, 1},
                              {"8", 1, 1},
                              {"9", 1, 2},
                              {"indices", 1, 1}});
}
