// Statement 4 on a small fixture whose rows and sums are worked out by hand below.
#include "host/pasta_programa.h"
#include "platform/dataset/data_packet_binary.h"
#include "statements/quadro4/dm_quadro4.h"
#include "statements/quadro4/ensino_q4.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/texto_pdf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::AmbienteQuadro;
using testsupport::Lancamento;

namespace {

// Entities, bank accounts (with the application they carry, or none), applications and fund
// groups of the fixture.
void cadastros(AmbienteQuadro &a) {
    // Each row goes in through one execute call with its values bound to the placeholders, in the
    // order of the listed columns.
    db::Connection &c = a.banco();
    // A default QVariant is null. It fills the application columns of accounts that carry none:
    // account 1002 has neither group nor code, and account 1006 has group 200 only.
    const QVariant N;
    // ADM is "D" for entity 1 and "I" for entities 2 and 3. The expected rows carry it through,
    // and the report heads their pages as direct and indirect administration.
    for (const QVariantList &e : {QVariantList{1, QStringLiteral("PREFEITURA MUNICIPAL"), "D"},
                                  QVariantList{2, QStringLiteral("AUTARQUIA DE ENSINO"), "I"},
                                  QVariantList{3, QStringLiteral("CONSELHO DE EDUCAÇÃO"), "I"}})
        c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, ADM) VALUES (?, ?, ?)"),
                  e);
    // Accounts 1003 (200/003) and 1005 (group 110) get postings of 999 and 5000 below, yet no
    // expected row has them. Account 1006 shows up as 200/000 even though its code is null here.
    for (const QVariantList &d : {
             // The bank, agency and name of account 1001 are what the descriptive-field check
             // reads back as BANCO, AGENCIA and CONTANOME.
             QVariantList{"1001", "001", "1234-5", "FUNDEB 60", "201", "001"},
             QVariantList{"1002", "104", "0099", "SALARIO EDUC", N, N},
             QVariantList{"1003", "001", "1234-5", "MERENDA", "200", "003"},
             QVariantList{"1004", "237", "0450", "POUP EDUC", "202", "010"},
             QVariantList{"1005", "001", "1234-5", "SAUDE", "110", "001"},
             QVariantList{"1006", "001", "1234-5", "ENSINO 200", "200", N},
         })
        c.execute(QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, VINGRUPO, "
                                 "VINCODIGO) VALUES (?, ?, ?, ?, ?, ?)"),
                  d);
    // Names the applications by group and code. 220/005 names both account 1002's rows and entity
    // 3's part 2 row, because there the application comes from the posting.
    for (const QVariantList &v :
         {QVariantList{"201", "001", "FUNDEB 60%"}, QVariantList{"220", "005", "SALARIO EDUCACAO"},
          QVariantList{"200", "003", "MERENDA ESCOLAR"}, QVariantList{"202", "010", "PDDE"}})
        c.execute(
            QStringLiteral(
                "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)"),
            v);
    // Fund 08, posted below, is not registered here, and no expected row carries it.
    for (const QVariantList &f : {QVariantList{"01", "RECURSOS DO TESOURO"},
                                  QVariantList{"02", "TRANSFERENCIAS DA EDUCACAO"},
                                  QVariantList{"92", "TRANSFERENCIAS EX ANTERIORES"}})
        c.execute(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)"), f);
}

// A posting: entry type IE (up to 3 the opening, 4 to 32 the movement), the posting's own
// application and fund group.
Lancamento lanc(const char *balco, int ug, const QVariant &ie, const QDate &data, double debito,
                double credito, const char *conta, const char *vingrupo = "",
                const char *vincodigo = "", const char *fongrupo = "") {
    // The designated initializers follow Lancamento's member order, as C++ requires. Members not
    // named here keep their defaults.
    return {.balco = QString::fromLatin1(balco),
            .data = data,
            .debito = debito,
            .credito = credito,
            .ug = ug,
            .fongrupo = QString::fromLatin1(fongrupo),
            .vingrupo = QString::fromLatin1(vingrupo),
            .vincodigo = QString::fromLatin1(vincodigo),
            .ie = ie,
            .conta = QString::fromLatin1(conta)};
}

// Fiscal year 2019, printed up to 31/03:
// Part 1 (balance = debits - credits), entity 1:
//   cash, no account, application 201/001 of the posting: opening 20, out 20        -> 20 D, 0, 20,
//   0 C account 1001 (201/001): opening 1000, in 500, out 300; out 50 in April, IE 33 and
//     IE NULL left out                                                              -> 1000 D, 500,
//     300, 1200 D
//   account 1002 (no application of its own; the posting's 220/005), opened in the year:
//     in 100, out 250                                                               -> 0 C, 100,
//     250, -150 C
//   account 1006 (group 200, no code): opening 70, no movement                      -> 70 D, 0, 0,
//   70 D account 1003 (200/003) and account 1005 (group 110): left out of section 2 savings,
//   account 1004 (202/010): opening -30, in 80                             -> -30 C, 80, 0, 50 D
// Part 2 (balance = credits - debits), entity 1:
//   section 6, fund 01, 201/001 on account 1001: opening 400, in 150, out 600       -> 400 D, 150,
//   600, -50 C fund 08 is left out section 7, fund 92, no account: opening 25 -> 25 D, 0, 0, 25 D
// Entity 2, fund of investment, account 1004: opening 10                           -> 10 D, 0, 0,
// 10 D Entity 3, part 2 only: fund 02, the posting's 220/005 wins over account 1001's 201/001:
//   in 60                                                                           -> 0 C, 60, 0,
//   60 D
void lancamentos(AmbienteQuadro &a) {
    // The registrations go first so that the postings' accounts, applications and entities already
    // exist.
    cadastros(a);
    // April falls after the 31/03 end that imprime uses by default, so the 50 paid out of account
    // 1001 on abr is outside the period.
    const QDate jan(2019, 1, 1), fev(2019, 2, 10), mar(2019, 3, 5), abr(2019, 4, 10);
    // A null IE. The 888 posted with it does not count: account 1001 still shows in 500, out 300.
    const QVariant N;
    for (const Lancamento &l : {
             // Cash with no account. IE 1 opens with a debit of 20 and IE 5 moves 20 out, so 20 -
             // 20 = 0. The expected row marks that zero C.
             lanc("111110100", 1, 1, jan, 20, 0, "", "201", "001"),
             lanc("111110100", 1, 5, fev, 0, 20, "", "201", "001"),
             lanc("111110200", 1, 1, jan, 1000, 0, "1001"),
             lanc("111110200", 1, 10, fev, 500, 0, "1001"),
             lanc("111110200", 1, 10, mar, 0, 300, "1001"),
             lanc("111110200", 1, 10, abr, 0, 50, "1001"),
             lanc("111110200", 1, 33, mar, 999, 0, "1001"),
             lanc("111110200", 1, N, mar, 888, 0, "1001"),
             lanc("111110601", 1, 10, fev, 100, 0, "1002", "220", "005"),
             lanc("111110601", 1, 10, mar, 0, 250, "1002", "220", "005"),
             lanc("111111900", 1, 1, jan, 70, 0, "1006"),
             lanc("111110200", 1, 1, jan, 999, 0, "1003"),
             lanc("111110200", 1, 1, jan, 5000, 0, "1005"),
             lanc("111115002", 1, 2, jan, 0, 30, "1004"),
             lanc("111115002", 1, 20, fev, 80, 0, "1004"),
             lanc("821110100", 1, 1, jan, 0, 400, "1001", "201", "001", "01"),
             lanc("821110100", 1, 10, fev, 0, 150, "1001", "201", "001", "01"),
             lanc("821110100", 1, 10, mar, 600, 0, "1001", "201", "001", "01"),
             lanc("821120000", 1, 1, jan, 0, 1, "1001", "201", "001", "08"),
             lanc("821110200", 1, 1, jan, 0, 25, "", "201", "001", "92"),
             lanc("111115001", 2, 1, jan, 10, 0, "1004"),
             lanc("821130101", 3, 5, fev, 0, 60, "1001", "220", "005", "02"),
         })
        a.insere(l);
}

// One expected row of cdsQ4. The expected lists brace-initialize it, so their values must follow
// this member order: ug, quadro, seq, adm, then the codes and account, then the opening amount and
// mark, in, out, balance and mark.
struct Linha {
    int ug, quadro, seq;
    QString adm, fongrupo, vingrupo, vincodigo, conta;
    double saldoAnt;
    QString tipoAnt;
    double entradas, saidas, saldo;
    QString tipo;
};

void confere(ds::ClientDataSet &cds, const std::vector<Linha> &esperadas) {
    // ASSERT_EQ returns from confere on a count mismatch, so the walk below never reads past the
    // last record.
    ASSERT_EQ(cds.recordCount(), int(esperadas.size()));
    // Rewinds first, because an earlier locate or read may have left the cursor elsewhere. Records
    // are paired with the expected rows in dataset order.
    cds.first();
    for (const Linha &e : esperadas) {
        SCOPED_TRACE(testing::Message()
                     << "UG " << e.ug << " SEQ " << e.seq << " conta " << e.conta.toStdString());
        EXPECT_EQ(cds.asInteger(QStringLiteral("UG")), e.ug);
        EXPECT_EQ(cds.asInteger(QStringLiteral("QUADRO")), e.quadro);
        EXPECT_EQ(cds.asInteger(QStringLiteral("SEQ")), e.seq);
        EXPECT_EQ(cds.asString(QStringLiteral("ADM")), e.adm);
        EXPECT_EQ(cds.asString(QStringLiteral("FONGRUPO")), e.fongrupo);
        EXPECT_EQ(cds.asString(QStringLiteral("VINGRUPO")), e.vingrupo);
        EXPECT_EQ(cds.asString(QStringLiteral("VINCODIGO")), e.vincodigo);
        EXPECT_EQ(cds.asString(QStringLiteral("CONTA")), e.conta);
        // EXPECT_DOUBLE_EQ tolerates only a few ULPs, so a rounded amount such as 1.24 must come
        // out as the same double the literal gives.
        EXPECT_DOUBLE_EQ(cds.asFloat(QStringLiteral("SALDO_ANT")), e.saldoAnt);
        // TIPOANT marks the opening amount D or C, and TIPO marks the closing one.
        EXPECT_EQ(cds.asString(QStringLiteral("TIPOANT")), e.tipoAnt);
        EXPECT_DOUBLE_EQ(cds.asFloat(QStringLiteral("ENTRADAS")), e.entradas);
        EXPECT_DOUBLE_EQ(cds.asFloat(QStringLiteral("SAIDAS")), e.saidas);
        EXPECT_DOUBLE_EQ(cds.asFloat(QStringLiteral("SALDO")), e.saldo);
        EXPECT_EQ(cds.asString(QStringLiteral("TIPO")), e.tipo);
        cds.next();
    }
}

// grUnidIndex 0 prints in reais and 1 in thousands; the rounding test reads a divisor of 1000
// after index 1. The period always starts 01/01/2019 and is passed both as dd/MM/yyyy text and as
// dates.
bool imprime(TdmQuadro4 &dm, int unidade = 0, const QDate &fim = QDate(2019, 3, 31)) {
    dm.grUnidIndex = unidade;
    return dm.imprime(QStringLiteral("01/01/2019"), fim.toString(QStringLiteral("dd/MM/yyyy")),
                      QDate(2019, 1, 1), fim);
}

// A program folder whose NORV.INI puts the data folder (kind "D") under a temporary base.
class PastaDeDados {
public:
    // Writes NORV.INI with CRLF line ends, Ano=2019 and the base path with a trailing slash, then
    // points the program folder at it. The tests expect the cache file under base/ARQ2019.
    explicit PastaDeDados(bool criaPasta) {
        // The trailing slash lets prog + "NORV.INI" form the file path.
        const QString prog = m_dir.filePath(QStringLiteral("prog")) + u'/';
        QDir().mkpath(prog);
        QFile ini(prog + QStringLiteral("NORV.INI"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[NORV]\r\nAno=2019\r\nCaminho_Base_Dados=" +
                      m_dir.filePath(QStringLiteral("base")).toLocal8Bit() + "/\r\n");
        // Global program-folder setting. The destructor calls it again with an empty QString, and
        // its body runs before m_dir is destroyed.
        DefinePastaPrograma(prog);
        // With criaPasta false, base/ARQ2019 does not exist. That case is what the missing-folder
        // test exercises.
        if (criaPasta)
            QDir().mkpath(pasta());
    }
    ~PastaDeDados() { DefinePastaPrograma(QString()); }
    QString pasta() const { return m_dir.filePath(QStringLiteral("base/ARQ2019")); }
    QString arquivo() const { return pasta() + QStringLiteral("/QUELVARQ4.XML"); }

private:
    // QTemporaryDir removes the directory and all it holds when destroyed.
    QTemporaryDir m_dir;
};

} // namespace

TEST(Quadro4, RowsPerEntitySectionApplicationAndAccount) {
    AmbienteQuadro a;
    lancamentos(a);
    TdmQuadro4 dm;
    // The statement's error message is printed when imprime returns false.
    ASSERT_TRUE(imprime(dm)) << dm.FMsgErro.toStdString();
    // The report was presented exactly once.
    EXPECT_EQ(a.saida.apresentados, 1);
    const QString D = QStringLiteral("D"), C = QStringLiteral("C"), I = QStringLiteral("I");
    // Index UG;ADM;SEQ;FONGRUPO;GRUPO;TITULO;VINGRUPO;VINCODIGO: entity by entity, part 1 first.
    confere(dm.cdsQ4, {
                          {1, 1, 1, D, {}, "201", "001", {}, 20, D, 0, 20, 0, C},
                          {1, 1, 2, D, {}, "200", "000", "1006", 70, D, 0, 0, 70, D},
                          {1, 1, 2, D, {}, "201", "001", "1001", 1000, D, 500, 300, 1200, D},
                          {1, 1, 2, D, {}, "220", "005", "1002", 0, C, 100, 250, -150, C},
                          {1, 1, 3, D, {}, "202", "010", "1004", -30, C, 80, 0, 50, D},
                          {1, 2, 6, D, "01", "201", "001", "1001", 400, D, 150, 600, -50, C},
                          {1, 2, 7, D, "92", "201", "001", {}, 25, D, 0, 0, 25, D},
                          {2, 1, 4, I, {}, "202", "010", "1004", 10, D, 0, 0, 10, D},
                          {3, 2, 6, I, "02", "220", "005", "1001", 0, C, 60, 0, 60, D},
                      });
    // The descriptive fields of a bank row and of a source row.
    ds::ClientDataSet &q = dm.cdsQ4;
    // SEQ 2 with account 1001 matches only entity 1's bank row; entity 3's row on 1001 is SEQ 6.
    ASSERT_TRUE(q.locate(QStringLiteral("SEQ;CONTA"), {2, QStringLiteral("1001")}));
    const QStringList banco = {
        q.asString(QStringLiteral("NOMEEMPRESA")), q.asString(QStringLiteral("GRUPO")),
        q.asString(QStringLiteral("TITULO")),      q.asString(QStringLiteral("VINCODIGONOME")),
        q.asString(QStringLiteral("BANCO")),       q.asString(QStringLiteral("AGENCIA")),
        q.asString(QStringLiteral("CONTANOME"))};
    // GRUPO and TITULO come from the section, VINCODIGONOME from the application table, and BANCO,
    // AGENCIA and CONTANOME from DESCON.
    EXPECT_EQ(banco, QStringList({"PREFEITURA MUNICIPAL", "DISPONIBILIDADES", "BANCOS",
                                  "FUNDEB 60%", "001", "1234-5", "FUNDEB 60"}));
    // Entity 3 has a single row, in part 2 section 6.
    ASSERT_TRUE(q.locate(QStringLiteral("UG;SEQ"), {3, 6}));
    const QStringList fonte = {
        q.asString(QStringLiteral("NOMEEMPRESA")), q.asString(QStringLiteral("GRUPO")),
        q.asString(QStringLiteral("TITULO")), q.asString(QStringLiteral("FONGRUPODESC")),
        q.asString(QStringLiteral("VINCODIGONOME"))};
    // A source row has an empty TITULO. Its application name is the posting's 220/005, not the
    // 201/001 of account 1001.
    EXPECT_EQ(fonte, QStringList({QStringLiteral("CONSELHO DE EDUCAÇÃO"), "DO EXERCÍCIO", "",
                                  "TRANSFERENCIAS DA EDUCACAO", "SALARIO EDUCACAO"}));
    // SEQ 3 is held only by entity 1's account 1004; entity 2's row on the same account is SEQ 4.
    ASSERT_TRUE(q.locate(QStringLiteral("SEQ"), {3}));
    EXPECT_EQ(q.asString(QStringLiteral("GRUPO")), QStringLiteral("APLICAÇÕES FINANCEIRAS"));
    EXPECT_EQ(q.asString(QStringLiteral("TITULO")), QStringLiteral("POUPANÇA"));
    // The wait indicator was opened and closed once each.
    EXPECT_EQ(a.interacao.aguardeAbertos, 1);
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
}

TEST(Quadro4, ThousandsRoundEachAmountAndTheOpeningMarkReadsTheQueriedAmount) {
    AmbienteQuadro a;
    // Only the registrations plus the three postings below, so exactly one row is expected.
    cadastros(a);
    const QDate jan(2019, 1, 1), mar(2019, 3, 5);
    // Opening 4.00 -> 0.004 -> 0.00, yet marked D; in 1236.00 -> 1.24; out 1.00 -> 0.00.
    for (const Lancamento &l : {lanc("111110200", 1, 1, jan, 4, 0, "1001"),
                                lanc("111110200", 1, 10, mar, 1236, 0, "1001"),
                                lanc("111110200", 1, 10, mar, 0, 1, "1001")})
        a.insere(l);
    TdmQuadro4 dm;
    // A first print in reais; the second, in thousands, keeps nothing of it.
    ASSERT_TRUE(imprime(dm, 0));
    // Reprinting on the same dm must clear the first print's rows. Otherwise the reais row would
    // remain next to the thousands row.
    ASSERT_TRUE(imprime(dm, 1));
    const QString D = QStringLiteral("D");
    // Opening 4 / 1000 = 0.004 prints 0 yet keeps D. In 1236 / 1000 = 1.236 becomes 1.24, and out
    // 1 / 1000 = 0.001 becomes 0.
    confere(dm.cdsQ4, {{1, 1, 2, D, {}, "201", "001", "1001", 0, D, 1.24, 0, 1.24, D}});
    // periodo is static on TEnsinoQ4, so it holds the settings of the last print.
    EXPECT_EQ(TEnsinoQ4::periodo.DivisorUnidade, 1000);
    EXPECT_EQ(TEnsinoQ4::periodo.dataFinal, QDate(2019, 3, 31));
}

TEST(Quadro4, CacheFileHoldsTheEmptyLayoutInTheBinaryPacket) {
    AmbienteQuadro a;
    lancamentos(a);
    PastaDeDados dados(true);
    {
        // The earlier file holds plain text, so the signature check below passes only if the print
        // replaced it.
        QFile antigo(dados.arquivo());
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("an earlier file");
    }
    TdmQuadro4 dm;
    ASSERT_TRUE(imprime(dm));
    QFile f(dados.arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Checks that the file starts with the binary data-packet signature.
    EXPECT_TRUE(ds::DataPacketBinary::hasSignature(f.readAll()));
    ds::ClientDataSet lido;
    lido.loadFromFile(dados.arquivo());
    QStringList campos;
    for (const ds::FieldDef &d : lido.fieldDefs())
        campos.append(d.name);
    // The cache keeps every field of the layout, in this order.
    EXPECT_EQ(campos.join(u';'),
              QStringLiteral("QUADRO;SEQ;ADM;FONGRUPO;FONGRUPODESC;UG;NOMEEMPRESA;GRUPO;TITULO;"
                             "VINGRUPO;VINCODIGO;VINCODIGONOME;BANCO;AGENCIA;CONTA;CONTANOME;"
                             "SALDO_ANT;ENTRADAS;SAIDAS;SALDO;TIPO;TIPOANT"));
    // The cache holds no records while the dataset itself holds the nine rows.
    EXPECT_EQ(lido.recordCount(), 0);
    EXPECT_EQ(dm.cdsQ4.recordCount(), 9);
}

TEST(Quadro4, AMissingDataFolderLeavesTheCacheOutAndTheStatementGoesOn) {
    AmbienteQuadro a;
    lancamentos(a);
    // No data folder exists, yet the print must still succeed and be presented.
    PastaDeDados dados(false);
    TdmQuadro4 dm;
    ASSERT_TRUE(imprime(dm));
    EXPECT_EQ(dm.cdsQ4.recordCount(), 9);
    // No cache file appears, since the folder was never created.
    EXPECT_FALSE(QFile::exists(dados.arquivo()));
    EXPECT_EQ(a.saida.apresentados, 1);
}

TEST(Quadro4, ReportPrintsEachEntityPartOnItsOwnPageWithUnsignedGroupSums) {
    AmbienteQuadro a;
    lancamentos(a);
    TdmQuadro4 dm;
    ASSERT_TRUE(imprime(dm));
    const QString texto = testsupport::TextoDoPdf(dm);
    ASSERT_FALSE(texto.isEmpty());
    // Pages of the extracted text are separated by form feeds. Trailing pieces holding only
    // whitespace are dropped before counting.
    QStringList paginas = texto.split(u'\f');
    while (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    // Entity 1 part 1, entity 1 part 2, entity 2 part 1, entity 3 part 2 (it has no part 1).
    ASSERT_EQ(paginas.size(), 4);
    const auto temParte1 = [&](int i) {
        return paginas[i].contains(QStringLiteral("A) MOVIMENTAÇÃO BANCÁRIA"));
    };
    const auto temParte2 = [&](int i) {
        return paginas[i].contains(QStringLiteral("B) MOVIMENTAÇÃO POR FONTE DE RECURSOS"));
    };
    // Each page carries exactly one of the two part headings.
    EXPECT_TRUE(temParte1(0) && !temParte2(0));
    EXPECT_TRUE(temParte2(1) && !temParte1(1));
    EXPECT_TRUE(temParte1(2) && !temParte2(2));
    EXPECT_TRUE(temParte2(3) && !temParte1(3));
    // Page numbering counts all four entity parts.
    EXPECT_TRUE(paginas[3].contains(QStringLiteral("Página 4 de 4")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Movimentação Financeira da Educação")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Anexo IV")));

    // Part 1 of entity 1: rows 20/0/20/0, 70/0/0/70, 1000/500/300/1200, 0/100/250/-150,
    // -30/80/0/50. Section 2 adds up to 1070, 600, 550, 1120; savings to -30 (no sign).
    const struct {
        // Index into paginas after the trailing blanks are removed.
        int pagina;
        const char *procura;
        const char *esperada;
    } casos[] = {
        {0, "TOTAL:", "TOTAL: 1.060,00 680,00 570,00 1.170,00"},
        {0, "ÓRGÃOS DA", "ÓRGÃOS DA ADMINISTRAÇÃO DIRETA 1.060,00 680,00 570,00 1.170,00"},
        {0, "BANCOS", "BANCOS 1.070,00 600,00 550,00 1.120,00"},
        {0, "POUPANÇA", "POUPANÇA 30,00 80,00 0,00 50,00"},
        {0, "1002",
         "220 005 - SALARIO EDUCACAO 104 0099 1002 SALARIO EDUC 0,00 C 100,00 250,00 "
         "-150,00 C"},
        {0, "1004", "202 010 - PDDE 237 0450 1004 POUP EDUC -30,00 C 80,00 0,00 50,00 D"},
        // Part 2 of entity 1: 400/150/600/-50 and 25/0/0/25.
        {1, "TOTAL:", "TOTAL: 425,00 150,00 600,00 25,00"},
        {1, "DO EXERCÍCIO", "DO EXERCÍCIO 400,00 150,00 600,00 50,00"},
        {1, "RECURSOS DO TESOURO", "01 RECURSOS DO TESOURO 400,00 150,00 600,00 50,00"},
        {1, "1001",
         "201 001 - FUNDEB 60% 001 1234-5 1001 FUNDEB 60 400,00 D 150,00 600,00 "
         "-50,00 C"},
        {2, "ÓRGÃOS DA", "ÓRGÃOS DA ADMINISTRAÇÃO INDIRETA 10,00 0,00 0,00 10,00"},
        {3, "Órgão:", "Órgão: 3 CONSELHO DE EDUCAÇÃO 0,00 60,00 0,00 60,00"},
    };
    // The sums are unsigned. Part 1's savings are -30 opening and print as 30,00, and part 2's
    // balance of -50 + 25 prints as 25,00. Part 1's total is 20+70+1000+0-30 = 1060 opening,
    // 500+100+80 = 680 in, 20+300+250 = 570 out, and 0+70+1200-150+50 = 1170 balance.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperada);
        // The whole line LinhaCom returns for the searched text must equal the expected one,
        // amounts and marks included.
        EXPECT_EQ(testsupport::LinhaCom(paginas[c.pagina], QString::fromUtf8(c.procura)),
                  QString::fromUtf8(c.esperada));
    }
    // The column headings name the entity and the source as each part has them.
    EXPECT_TRUE(testsupport::LinhaCom(paginas[0], QStringLiteral("Banco"))
                    .startsWith(QStringLiteral("Órgão Código Nome")));
    // Part 2 heads its columns with the source and the entity instead of the entity code and name.
    EXPECT_TRUE(testsupport::LinhaCom(paginas[1], QStringLiteral("Banco"))
                    .startsWith(QStringLiteral("Fonte Código Órgão")));
}

TEST(Quadro4, EntityNameStandsInTheColumnThatNamesIt) {
    AmbienteQuadro a;
    lancamentos(a);
    TdmQuadro4 dm;
    ASSERT_TRUE(imprime(dm));
    const rpt::Document documento = dm.documento();
    // One page per entity part, as in the text check: entity 1 has two pages, entities 2 and 3 one
    // each.
    ASSERT_EQ(documento.pageCount(), 4);
    // The bank movement heads the column "Nome", the movement by source "Órgão".
    const struct {
        int pagina;
        const char *entidade;
        const char *coluna;
    } casos[] = {{0, "PREFEITURA MUNICIPAL", "Nome"},
                 {1, "PREFEITURA MUNICIPAL", "Órgão"},
                 {2, "AUTARQUIA DE ENSINO", "Nome"},
                 {3, "CONSELHO DE EDUCAÇÃO", "Órgão"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pagina);
        // The leftmost text of each: the column heading, not the bank account's "Nome".
        const auto esquerda = [&](const QString &texto) {
            // -1 means no run with that text was found; the ASSERT_GE below stops the case when
            // the heading is missing.
            double x = -1;
            for (const rpt::DrawOp &op : documento.page(c.pagina)) {
                // Only text runs are compared; other draw operations are skipped.
                const auto *run = std::get_if<rpt::TextRun>(&op);
                // Only runs whose text equals the sought one count exactly, and the smallest left
                // edge among them wins.
                if (run && documento.text(*run, c.pagina) == texto &&
                    (x < 0 || run->rect.left() < x))
                    x = run->rect.left();
            }
            return x;
        };
        const double coluna = esquerda(QString::fromUtf8(c.coluna));
        ASSERT_GE(coluna, 0);
        // The entity name's left edge must lie within 0.01 of the heading's.
        EXPECT_NEAR(esquerda(QString::fromUtf8(c.entidade)), coluna, 0.01);
    }
}
