// Statement 8 on small fixtures whose figures are worked out by hand below.
#include "host/pasta_programa.h"
#include "platform/db/db_error.h"
#include "statements/quadro1/ensino_q1.h"
#include "statements/quadro8/dm_quadro8.h"
#include "statements/quadro8/ensino_q8.h"
#include "tests/support/statements/ambiente_quadro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::AmbienteQuadro;
using testsupport::Lancamento;

namespace {

const QString kAtendeu = QStringLiteral("REPASSE ATENDEU O INDICE DE 25%");
const QString kNaoAtendeu = QStringLiteral("REPASSE NÃO ATENDEU O INDICE DE 25%");
const QDate kMarco(2019, 3, 10);

struct Linha {
    int quadro;
    int seq;
    QString titulo;
    QString valor;
    bool operator==(const Linha &) const = default;
};

void PrintTo(const Linha &l, std::ostream *os) {
    *os << l.quadro << "/" << l.seq << " " << l.titulo.toStdString() << " = '"
        << l.valor.toStdString() << "'";
}

std::vector<Linha> linhas(ds::ClientDataSet &cds) {
    std::vector<Linha> out;
    for (cds.first(); !cds.eof(); cds.next())
        out.push_back({cds.asInteger(QStringLiteral("QUADRO")),
                       cds.asInteger(QStringLiteral("SEQ")), cds.asString(QStringLiteral("TITULO")),
                       cds.asString(QStringLiteral("VALOR"))});
    return out;
}

std::vector<Linha> esperadas(const QString &receita, const QString &repasse,
                             const QString &percentual, const QString &veredito) {
    return {{0, 1, QStringLiteral("Valor da Receita Arrecadada"), receita},
            {0, 2, QStringLiteral("VALOR DOS REPASSES"), repasse},
            {0, 3, QStringLiteral("PERCENTUAL DE REPASSE"), percentual},
            {0, 3, veredito, QString()}};
}

// Revenue collected: IPTU, a tax of Statement 1's row 4 (so row 50 holds it).
void receita(AmbienteQuadro &a, double valor) {
    a.insere({.balco = QStringLiteral("621200000"),
              .codre = QStringLiteral("11120111"),
              .data = kMarco,
              .credito = valor});
}

// A transfer into an education bank account (application group 2).
void repasse(AmbienteQuadro &a, double valor) {
    a.insere({.balco = QStringLiteral("111110200"),
              .data = kMarco,
              .debito = valor,
              .vingrupo = QStringLiteral("201"),
              .ie = 10});
}

bool imprime(TdmQuadro8 &dm, int unidade, const QDate &fim = QDate(2019, 3, 31)) {
    dm.grUnidIndex = unidade;
    return dm.imprime(QStringLiteral("01/01/2019"), fim.toString(QStringLiteral("dd/MM/yyyy")),
                      QDate(2019, 1, 1), fim);
}

// A program folder of our own whose NORV.INI names a local installation in a temporary folder;
// the yearly data folder ARQ2019 exists only when asked.
class InstalacaoTemporaria {
public:
    explicit InstalacaoTemporaria(bool comPastaDeDados) {
        DefinePastaPrograma(dir.filePath(QStringLiteral("prog")) + u'/');
        QDir().mkpath(dir.filePath(QStringLiteral("prog")));
        QFile ini(dir.filePath(QStringLiteral("prog/NORV.INI")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[NORV]\r\nAno=2019\r\nCaminho_Base_Dados=" +
                      dir.filePath(QStringLiteral("base/")).toLocal8Bit() + "\r\n");
        if (comPastaDeDados)
            QDir().mkpath(pastaDados());
    }
    ~InstalacaoTemporaria() { DefinePastaPrograma(QString()); }
    QString pastaDados() const { return dir.filePath(QStringLiteral("base/ARQ2019")); }

private:
    QTemporaryDir dir;
};

} // namespace

// Each case worked out by hand (fiscal year 2019, period up to 31/03/2019):
//   25.00 % passes; 2499/10000 = 24.99 % fails; 2499.60/10000 = 24.996 % rounds to 25.00 and
//   passes; no revenue or no transfers give 0,00 % and fail; the percentage has no thousands
//   separator; in thousands 1,000,000 -> 1.000,00 and 300,000 -> 300,00, still 30 %.
TEST(Quadro8, PercentageAndVerdict) {
    const struct {
        double receita; // 0: no revenue posting
        double repasse; // 0: no transfer posting
        int unidade;
        std::vector<Linha> linhas;
    } casos[] = {
        {10000, 2500, 0, esperadas("10.000,00", "2.500,00", "25,00 %", kAtendeu)},
        {10000, 2499, 0, esperadas("10.000,00", "2.499,00", "24,99 %", kNaoAtendeu)},
        {10000, 2499.60, 0, esperadas("10.000,00", "2.499,60", "25,00 %", kAtendeu)},
        {0, 1234.57, 0, esperadas("0,00", "1.234,57", "0,00 %", kNaoAtendeu)},
        {5000, 0, 0, esperadas("5.000,00", "0,00", "0,00 %", kNaoAtendeu)},
        {10, 12345.67, 0, esperadas("10,00", "12.345,67", "123456,70 %", kAtendeu)},
        {1000000, 300000, 1, esperadas("1.000,00", "300,00", "30,00 %", kAtendeu)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message()
                     << c.receita << " / " << c.repasse << " unit " << c.unidade);
        AmbienteQuadro a;
        if (c.receita != 0)
            receita(a, c.receita);
        if (c.repasse != 0)
            repasse(a, c.repasse);
        TdmQuadro8 dm;
        ASSERT_TRUE(imprime(dm, c.unidade)) << dm.FMsgErro.toStdString();
        EXPECT_EQ(linhas(dm.cdsQ8), c.linhas);
    }
}

// Transfers: debits on 111110200, 1111106..., 111111900, 111113000, entry type 4 to 32, up to
// the end date, application group (DESCON's, else the posting's) beginning with 2.
//   counted: 100.10 (on the end date) + 200 (IE 4, 111110601) + 300 (IE 32, 111111900)
//            + 400 (111113000; its credit is ignored) + 500 (posting group 101, but DESCON
//            says 201) + 600 (DESCON has no group: the posting's 202) = 2100.10
//   against a revenue of 10000: 21.001 % -> 21,00 %, fails.
TEST(Quadro8, TransfersCountOnlyEducationBankDebitsOfThePeriod) {
    AmbienteQuadro a;
    receita(a, 10000);
    db::Connection &b = a.banco();
    b.execute(QStringLiteral("INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO) VALUES "
                             "('C1', '201', '001')"));
    b.execute(QStringLiteral("INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO) VALUES "
                             "('C2', '100', '001')"));
    b.execute(QStringLiteral("INSERT INTO DESCON (CONTA) VALUES ('C3')"));
    b.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('201', '001')"));
    b.execute(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO) VALUES ('001')"));
    const QString g201 = QStringLiteral("201");
    const QString conta = QStringLiteral("111110200");
    for (const Lancamento &l : std::initializer_list<Lancamento>{
             // counted
             {.balco = conta,
             .data = QDate(2019, 3, 31),
             .debito = 100.10,
             .vingrupo = g201,
             .vincodigo = QStringLiteral("001"),
             .ie = 10},
             {.balco = QStringLiteral("111110601"),
             .debito = 200,
             .vingrupo = QStringLiteral("299"),
             .ie = 4},
             {.balco = QStringLiteral("111111900"),
             .debito = 300,
             .fongrupo = QStringLiteral("001"),
             .vingrupo = QStringLiteral("205"),
             .ie = 32},
             {.balco = QStringLiteral("111113000"),
             .debito = 400,
             .credito = 999,
             .vingrupo = g201,
             .ie = 15},
             {.balco = conta,
             .debito = 500,
             .vingrupo = QStringLiteral("101"),
             .ie = 10,
             .conta = QStringLiteral("C1")},
             {.balco = conta,
             .debito = 600,
             .vingrupo = QStringLiteral("202"),
             .ie = 10,
             .conta = QStringLiteral("C3")},
             // not counted
             {.balco = QStringLiteral("111110300"), .debito = 1000, .vingrupo = g201, .ie = 10},
             {.balco = conta, .debito = 2000, .vingrupo = g201, .ie = 3},
             {.balco = conta, .debito = 4000, .vingrupo = g201, .ie = 33},
             {.balco = conta, .debito = 8000, .vingrupo = g201},
             {.balco = conta,
             .data = QDate(2019, 4, 1),
             .debito = 16000,
             .vingrupo = g201,
             .ie = 10},
             {.balco = conta, .debito = 32000, .vingrupo = QStringLiteral("101"), .ie = 10},
             {.balco = conta,
             .debito = 64000,
             .vingrupo = g201,
             .ie = 10,
             .conta = QStringLiteral("C2")},
             {.balco = conta, .debito = 128000, .ie = 10},
         })
        a.insere(l);
    TdmQuadro8 dm;
    ASSERT_TRUE(imprime(dm, 0)) << dm.FMsgErro.toStdString();
    EXPECT_EQ(linhas(dm.cdsQ8), esperadas("10.000,00", "2.100,10", "21,00 %", kNaoAtendeu));
    // Statement 1 ran with Statement 8's period.
    EXPECT_EQ(TEnsinoQ1::periodo.dataInicial, QDate(2019, 1, 1));
    EXPECT_EQ(TEnsinoQ1::periodo.dataFinal, QDate(2019, 3, 31));
    EXPECT_EQ(TEnsinoQ1::periodo.DivisorUnidade, 1);
    // The end date is bound, never written into the text.
    const QString texto = TEnsinoQ8::consultaRepasses(TEnsinoQ8::periodo).texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("(P.DATAE <= ?)")));
    EXPECT_FALSE(texto.contains(QStringLiteral("2019")));
}

// A second print in thousands keeps nothing of the first.
TEST(Quadro8, PrintPath) {
    AmbienteQuadro a;
    receita(a, 8000);
    repasse(a, 2000);
    TdmQuadro8 dm;
    ASSERT_TRUE(imprime(dm, 0));
    ASSERT_TRUE(imprime(dm, 1));
    EXPECT_EQ(a.saida.apresentados, 2);
    EXPECT_EQ(linhas(dm.cdsQ8), esperadas("8,00", "2,00", "25,00 %", kAtendeu));
    EXPECT_EQ(TEnsinoQ8::periodo.DivisorUnidade, 1000);
    EXPECT_EQ(TEnsinoQ1::periodo.DivisorUnidade, 1000);
    EXPECT_EQ(dm.ppPeriodo->caption(), QStringLiteral("Período: 01/01/2019  até  31/03/2019"));
}

// A failing query of the statement's own stops the print; the revenue row appended before it
// stays until the next print empties the dataset.
TEST(Quadro8, ADatabaseErrorReachesTheCallerAndClosesTheWaitWindow) {
    AmbienteQuadro a;
    receita(a, 1000);
    repasse(a, 250);
    a.banco().execute(QStringLiteral("DROP TABLE DESCON"));
    TdmQuadro8 dm;
    EXPECT_THROW(imprime(dm, 0), db::DbError);
    EXPECT_EQ(a.interacao.aguardeAbertos, 1);
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
    EXPECT_EQ(a.saida.apresentados, 0);
    const auto obtidas = linhas(dm.cdsQ8);
    ASSERT_EQ(obtidas.size(), 1u);
    EXPECT_EQ(obtidas[0].valor, QStringLiteral("1.000,00"));
}

// The empty dataset is written, before any row, to QUELVARQ8.XML in the data folder, as a
// binary packet the dataset reads back; without a data folder the statement still prints.
TEST(Quadro8, CacheFileInTheDataFolder) {
    for (const bool comPasta : {true, false}) {
        SCOPED_TRACE(comPasta);
        InstalacaoTemporaria inst(comPasta);
        AmbienteQuadro a;
        receita(a, 1000);
        TdmQuadro8 dm;
        ASSERT_TRUE(imprime(dm, 0));
        EXPECT_EQ(dm.cdsQ8.recordCount(), 4);
        const QString arquivo = inst.pastaDados() + QStringLiteral("/QUELVARQ8.XML");
        ASSERT_EQ(QFile::exists(arquivo), comPasta);
        if (!comPasta)
            continue;
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.peek(5).startsWith("<?xml"));
        ds::ClientDataSet lido;
        lido.loadFromFile(arquivo);
        EXPECT_EQ(lido.recordCount(), 0);
        const QList<ds::FieldDef> &defs = lido.fieldDefs();
        ASSERT_EQ(defs.size(), 4);
        const struct {
            const char *nome;
            ds::FieldType tipo;
            int tamanho;
        } campos[] = {{"QUADRO", ds::FieldType::Integer, 0},
                      {"SEQ", ds::FieldType::Integer, 0},
                      {"TITULO", ds::FieldType::String, 255},
                      {"VALOR", ds::FieldType::String, 25}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(defs[i].name, QString::fromLatin1(campos[i].nome));
            EXPECT_EQ(defs[i].type, campos[i].tipo);
            if (campos[i].tipo == ds::FieldType::String) {
                EXPECT_EQ(defs[i].size, campos[i].tamanho);
            }
        }
    }
}
