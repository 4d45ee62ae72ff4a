// Doubtful host data: revenue codes that differ only by a trailing blank are two rows whose
// drill-downs never share postings; revenue codes of RECTAB that give one numeric code, and bank
// accounts listed twice in DESCON, make the statements' joins count postings twice: the print
// says so, naming the codes and the statements, and keeps the statements' figures.
#include "engine/composicao_celula.h"
#include "engine/impressao.h"
#include "engine/lancamentos_celula.h"
#include "statements/catalogo_quadros.h"
#include "statements/quadro1/dm_quadro1.h"
#include "tests/support/statements/ambiente_quadro.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

std::unique_ptr<TdmRelatorio> imprime(const char *quadro) {
    auto dm = ProcuraQuadro(QString::fromLatin1(quadro))->cria();
    dm->defineExercicio(QStringLiteral("2019"));
    EXPECT_TRUE(dm->imprime(QStringLiteral("01/01/2019"), QStringLiteral("28/02/2019"),
                            QDate(2019, 1, 1), QDate(2019, 2, 28)))
        << dm->FMsgErro.toStdString();
    return dm;
}

QStringList avisos(const AmbienteQuadro &a) {
    QStringList lista;
    for (const QString &m : a.interacao.mensagens) {
        if (m.startsWith(QStringLiteral("Dados duvidosos: ")))
            lista.append(m.mid(17));
    }
    return lista;
}

// A budget line of function 12, subfunction 361, in DESDIS.
void insereFicha(AmbienteQuadro &a, int ficha, const QString &catec, int modalidade) {
    a.banco().execute(QStringLiteral("INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC, "
                                     "MODALIDADE) VALUES (?, 12, 361, ?, ?)"),
                      {ficha, catec, modalidade});
}

} // namespace

// '11120112' (IPTU, 100.00) and '11120112 ' (with a trailing blank, no name, 7.00): two rows of
// row 4, each listing its own posting and total.
TEST(DadosDuvidosos, CodesThatDifferByATrailingBlankNeverSharePostings) {
    AmbienteQuadro a;
    insereReceita(a.banco(), QStringLiteral("1112.01.12.00"), QStringLiteral("IPTU"));
    Lancamento iptu{.balco = QStringLiteral("621200000"),
                    .codre = QStringLiteral("11120112"),
                    .data = QDate(2019, 2, 10),
                    .credito = 100};
    a.insere(iptu);
    iptu.codre = QStringLiteral("11120112 ");
    iptu.credito = 7;
    a.insere(iptu);
    TdmQuadro1 dm;
    dm.defineExercicio(QStringLiteral("2019"));
    ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("28/02/2019"),
                           QDate(2019, 1, 1), QDate(2019, 2, 28)));
    const struct {
        const char *receita;
        double valor;
    } casos[] = {{"11120112", 100}, {"11120112 ", 7}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.receita);
        ASSERT_TRUE(
            dm.cdsQ1.locate(QStringLiteral("SEQ;RECEITA"), {4, QString::fromLatin1(c.receita)}));
        EXPECT_DOUBLE_EQ(dm.cdsQ1.asFloat(QStringLiteral("ACUMULADO")), c.valor);
        const ComposicaoCelula composicao = ComposicaoDaCelula(
            dm.origens(), &dm.cdsQ1, dm.cdsQ1.currentValues(), QStringLiteral("ACUMULADO"));
        ASSERT_EQ(composicao.tipo, TipoComposicao::Lancamentos);
        const LancamentosCelula lista = ListaLancamentos(composicao.parcelas);
        ASSERT_EQ(lista.lancamentos.size(), 1);
        EXPECT_DOUBLE_EQ(lista.total, c.valor);
        EXPECT_DOUBLE_EQ(lista.lancamentos[0].credito, c.valor);
    }
}

// '1112.01.11.00' and '1112-01-11-00' both give 1112011100: the IPTU collected (1,000.00) and
// its deduction (100.00) join both names, so the statement merges the two groups into one row
// and subtracts the deduction twice (800.00), as its queries say. The warning names both codes,
// the posting code and the statements; Statement 9 reads Statement 1.
TEST(DadosDuvidosos, RevenueCodesWithOneNumericCodeAreNamed) {
    AmbienteQuadro a;
    insereReceita(a.banco(), QStringLiteral("1112.01.11.00"), QStringLiteral("IPTU"));
    insereReceita(a.banco(), QStringLiteral("1112-01-11-00"), QStringLiteral("IPTU (cópia)"));
    // A code that no posting uses is not named, repeated or not.
    insereReceita(a.banco(), QStringLiteral("1112.01.13.00"), QStringLiteral("ITBI"));
    insereReceita(a.banco(), QStringLiteral("1112-01-13-00"), QStringLiteral("ITBI (cópia)"));
    a.insere({.balco = QStringLiteral("621200000"),
              .codre = QStringLiteral("11120111"),
              .data = QDate(2019, 2, 10),
              .credito = 1000});
    a.insere({.balco = QStringLiteral("621320000"),
              .codre = QStringLiteral("11120111"),
              .data = QDate(2019, 2, 12),
              .credito = 100});
    auto q1 = imprime("1");
    auto *dm = static_cast<TdmQuadro1 *>(q1.get());
    ASSERT_TRUE(dm->cdsQ1.locate(QStringLiteral("SEQ;RECEITA"), {4, QStringLiteral("11120111")}));
    EXPECT_DOUBLE_EQ(dm->cdsQ1.asFloat(QStringLiteral("ACUMULADO")), 800);
    const QString aviso = QStringLiteral(
        "Os códigos de receita '1112-01-11-00' e '1112.01.11.00' da tabela RECTAB dão o mesmo "
        "código numérico '1112011100': cada lançamento da receita '11120111' conta 2 vezes ");
    ASSERT_EQ(avisos(a).size(), 1) << a.interacao.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(avisos(a)[0], aviso + QStringLiteral("no QUADRO 1. Corrija a tabela de receitas no "
                                                   "sistema."));
    // The warning comes once the statement is generated, before it is shown.
    EXPECT_EQ(a.saida.apresentados, 1);

    a.interacao.mensagens.clear();
    imprime("9");
    ASSERT_EQ(avisos(a).size(), 1);
    EXPECT_EQ(avisos(a)[0], aviso + QStringLiteral("no QUADRO 1, que este relatório lê. "
                                                   "Corrija a tabela de receitas no sistema."));

    // Statement 3 reads no revenue names: nothing to say.
    a.interacao.mensagens.clear();
    imprime("3");
    EXPECT_TRUE(avisos(a).isEmpty());
}

// A bank account listed twice in DESCON doubles its postings in Statement 4's join.
TEST(DadosDuvidosos, ABankAccountListedTwiceIsNamed) {
    AmbienteQuadro a;
    for (int i = 0; i < 2; ++i)
        a.banco().execute(QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, VINGRUPO, VINCODIGO) "
                                         "VALUES ('1234', '001', '220', '005')"));
    a.insere({.balco = QStringLiteral("111110200"),
              .data = QDate(2019, 2, 10),
              .debito = 50,
              .fongrupo = QStringLiteral("02"),
              .vingrupo = QStringLiteral("220"),
              .ie = 10,
              .conta = QStringLiteral("1234")});
    imprime("4");
    ASSERT_EQ(avisos(a).size(), 1) << a.interacao.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(avisos(a)[0], QStringLiteral("A conta bancária '1234' aparece 2 vezes na tabela "
                                           "DESCON: cada lançamento dela conta 2 vezes no "
                                           "QUADRO 4. Corrija o cadastro de contas no sistema."));
}

// Statement 3's own print leaves out the expenses whose exclusion clause compares NULLs (no
// budget line, so no modality): it says how many and how much; a budget line of modality 90
// is counted and not named, one of modality 71 is left out as the statement means to.
TEST(DadosDuvidosos, ExpensesStatement3LeavesOutForWantOfAModalityAreNamed) {
    // The two postings without a budget line share their key and day: the reading holds them
    // as one sum, and counts them as two.
    for (const CaminhoConsultas caminho :
         {CaminhoConsultas::Passagem, CaminhoConsultas::Referencia}) {
        SCOPED_TRACE(caminho == CaminhoConsultas::Passagem ? "reading" : "host");
        AmbienteQuadro a;
        insereFicha(a, 1, QStringLiteral("3.3.90.30.00"), 90);
        insereFicha(a, 2, QStringLiteral("3.3.71.30.00"), 71);
        Lancamento despesa{.balco = QStringLiteral("622130100"),
                           .data = QDate(2019, 2, 10),
                           .credito = 300,
                           .fongrupo = QStringLiteral("01"),
                           .vingrupo = QStringLiteral("200"),
                           .cdcatec = QStringLiteral("3.3.90.30.00"),
                           .cdfuncao = 12,
                           .cdsubfuncao = 361};
        a.insere(despesa); // no budget line: left out, named
        despesa.credito = 45.5;
        a.insere(despesa);
        despesa.fichaDes = 1;
        despesa.credito = 1000; // modality 90: counted
        a.insere(despesa);
        despesa.fichaDes = 2;
        despesa.credito = 7; // modality 71: left out on purpose
        a.insere(despesa);
        auto dm = ProcuraQuadro(QStringLiteral("3"))->cria();
        dm->defineExercicio(QStringLiteral("2019"));
        dm->opcoes.caminho = caminho;
        EstatisticasImpressao estatisticas;
        dm->opcoes.estatisticas = &estatisticas;
        QList<ConsultaAgrupada> registro;
        dm->opcoes.registro = &registro;
        ASSERT_TRUE(dm->imprime(QStringLiteral("01/01/2019"), QStringLiteral("28/02/2019"),
                                QDate(2019, 1, 1), QDate(2019, 2, 28)));
        ASSERT_EQ(avisos(a).size(), 1) << a.interacao.mensagens.join(u'\n').toStdString();
        EXPECT_EQ(
            avisos(a)[0],
            QStringLiteral("Há lançamentos de despesa da educação sem modalidade de aplicação na "
                           "ficha de despesa (DESDIS) ou sem categoria econômica: 2, R$ 345,50 "
                           "empenhados até 28/02/2019. A exclusão das modalidades 71, 73 e 74 "
                           "deixa-os fora deste quadro, e os QUADROS 5, 5.1, 6 e 7 contam-nos. "
                           "Corrija as fichas de despesa no sistema."));
        if (caminho == CaminhoConsultas::Passagem) {
            // Every query, the counts included, answered by the reading.
            QSet<QString> marcadas;
            bool contou = false;
            for (const ConsultaAgrupada &c : registro) {
                if (c.somas)
                    marcadas.insert(c.texto());
                contou = contou || (c.contaLancamentos && c.somas);
            }
            EXPECT_TRUE(contou);
            EXPECT_EQ(estatisticas.naPassagem, marcadas.size());
        }
    }
}

// A source group left blank in one posting and NULL in another is one blank code to the
// statements: the print names the column once, whether its reading of the postings or the host
// tells it; a column blank or NULL throughout names nothing.
TEST(DadosDuvidosos, ASourceGroupBlankInSomePostingsAndNullInOthersIsNamed) {
    const struct {
        const char *nome;
        CaminhoConsultas caminho;
        QString fontes[2];
        bool avisa;
    } casos[] = {
        {"reading, blank and NULL", CaminhoConsultas::Passagem, {QStringLiteral(" "), {}}, true},
        {"host, blank and NULL", CaminhoConsultas::Referencia, {QStringLiteral(" "), {}}, true},
        {"reading, NULL only", CaminhoConsultas::Passagem, {{}, {}}, false},
        {"host, blank only",
         CaminhoConsultas::Referencia,
         {QStringLiteral(" "), QStringLiteral("  ")},
         false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        AmbienteQuadro a;
        insereFicha(a, 1, QStringLiteral("3.3.90.30.00"), 90);
        Lancamento despesa{.balco = QStringLiteral("622130100"),
                           .data = QDate(2019, 2, 10),
                           .credito = 300,
                           .vingrupo = QStringLiteral("200"),
                           .fichaDes = 1,
                           .cdcatec = QStringLiteral("3.3.90.30.00"),
                           .cdfuncao = 12,
                           .cdsubfuncao = 361};
        for (const QString &fonte : c.fontes) {
            despesa.fongrupo = fonte;
            a.insere(despesa);
        }
        auto dm = ProcuraQuadro(QStringLiteral("3"))->cria();
        dm->defineExercicio(QStringLiteral("2019"));
        dm->opcoes.caminho = c.caminho;
        ASSERT_TRUE(dm->imprime(QStringLiteral("01/01/2019"), QStringLiteral("28/02/2019"),
                                QDate(2019, 1, 1), QDate(2019, 2, 28)));
        const QStringList esperados =
            c.avisa ? QStringList{QStringLiteral(
                          "O grupo da fonte (coluna FONGRUPO de CONDIA_TCE) está em branco em "
                          "alguns lançamentos e sem valor (NULL) em outros: os dois contam como "
                          "um só código em branco no QUADRO 3. Confira esses lançamentos no "
                          "sistema.")}
                    : QStringList{};
        EXPECT_EQ(avisos(a), esperados) << a.interacao.mensagens.join(u'\n').toStdString();
    }
}
