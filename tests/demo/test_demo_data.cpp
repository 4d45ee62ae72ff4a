// The demo-data generator on throwaway databases: determinism, dates, the host's registers and
// a figure in every block of every statement, for both codings.
#include "demo/catalogo_demo.h"
#include "demo/demo_data.h"
#include "demo/demo_error.h"
#include "demo/gerador_lancamentos.h"
#include "engine/impressao.h"
#include "host/tdm.h"
#include "platform/db/db_error.h"
#include "statements/catalogo_quadros.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/test_database.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using testsupport::TestDatabase;

namespace {

// Every demo database here is filled with this many postings. The count checks expect exactly this
// number back.
constexpr int kLancamentos = 2000;

// Returns the first column of the first row as an integer, for COUNT(*) and other single-value
// queries that always return one row.
qint64 umNumero(db::Connection &c, const QString &sql) {
    const db::QueryResult r = c.query(sql);
    return r.rows.at(0).at(0).toLongLong();
}

// A filter's WHERE without its terms on the account (and the month bound that only the
// collected amounts carry), the terms split at the top-level ANDs.
QString semContas(const QString &filtro) {
    // Drops the first six characters, so the trimmed filter must begin with "WHERE ".
    const QString corpo = filtro.trimmed().mid(6); // after "WHERE "
    QStringList termos;
    // Counts parenthesis depth so that an AND inside parentheses stays within its term. For
    // example, "(P.BALCO LIKE '521%') AND (A OR B) AND P.DATAE <= d" splits into three terms, and
    // the first one is dropped below.
    int profundidade = 0;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        if (corpo[i] == u'(')
            ++profundidade;
        else if (corpo[i] == u')')
            --profundidade;
        else if (profundidade == 0 && corpo.mid(i, 5) == u" AND ") {
            termos.append(corpo.mid(inicio, i - inicio));
            inicio = i + 5;
        }
    }
    // The text after the last split is the final term, or the whole body when there is no
    // top-level AND.
    termos.append(corpo.mid(inicio));
    QStringList resto;
    for (const QString &t : termos) {
        // A term is dropped whole if it mentions BALCO in any case or P.MES, even when it also
        // holds other conditions. What remains is joined back and serves as the block key.
        if (!t.contains(QStringLiteral("BALCO"), Qt::CaseInsensitive) &&
            !t.contains(QStringLiteral("P.MES")))
            resto.append(t.trimmed());
    }
    return resto.join(QStringLiteral(" AND "));
}

// Three small demo databases shared by the cases, which only read them.
class DemoData : public ::testing::Test {
protected:
    // ano2019 and outra2019 use the same year and seed, so their totals must match. ano2017 uses
    // another year and seed 7.
    static void SetUpTestSuite() {
        ano2019 = cria(2019, 2019);
        outra2019 = cria(2019, 2019);
        ano2017 = cria(2017, 7);
    }
    static void TearDownTestSuite() {
        ano2019.reset();
        outra2019.reset();
        ano2017.reset();
    }
    // Fills a fresh database with kLancamentos postings for the given year and seed, and the
    // caller takes ownership.
    static std::unique_ptr<TestDatabase> cria(int ano, quint32 semente) {
        auto base = std::make_unique<TestDatabase>();
        demo::DemoOptions o;
        o.ano = ano;
        o.lancamentos = kLancamentos;
        o.semente = semente;
        demo::preencheDadosDemo(base->connection(), o);
        return base;
    }

    static std::unique_ptr<TestDatabase> ano2019;
    static std::unique_ptr<TestDatabase> outra2019;
    static std::unique_ptr<TestDatabase> ano2017;
};

std::unique_ptr<TestDatabase> DemoData::ano2019;
std::unique_ptr<TestDatabase> DemoData::outra2019;
std::unique_ptr<TestDatabase> DemoData::ano2017;

// Ordered by BALCO so two results can be compared row by row with EXPECT_EQ.
QList<QList<QVariant>> totaisPorConta(db::Connection &c) {
    return c
        .query(QStringLiteral("SELECT BALCO, COUNT(*), SUM(DEBIT), SUM(CREDI) "
                              "FROM CONDIA_TCE GROUP BY BALCO ORDER BY BALCO"))
        .rows;
}

TEST_F(DemoData, SameSeedGivesTheSameTotalsPerAccount) {
    const auto a = totaisPorConta(ano2019->connection());
    const auto b = totaisPorConta(outra2019->connection());
    // Requires more than 20 accounts so that two near-empty results cannot pass as equal.
    ASSERT_GT(a.size(), 20);
    EXPECT_EQ(a, b);
}

// Runs the generator directly with no database. Weighting debits by 3 makes the total depend on
// which side each amount falls on, not only on their sum.
TEST(DemoGenerator, TheSeedChangesTheAmountsButNotTheCount) {
    const demo::CatalogoDemo catalogo(2019);
    const auto soma = [&](quint32 semente) {
        qint64 n = 0, total = 0;
        demo::GeradorLancamentos(catalogo, semente)
            .gera(kLancamentos, [&](const demo::LancamentoDemo &l) {
                ++n;
                total += l.debito * 3 + l.credito;
            });
        return std::make_pair(n, total);
    };
    EXPECT_EQ(soma(1), soma(1));
    EXPECT_EQ(soma(1).first, kLancamentos);
    EXPECT_EQ(soma(2).first, kLancamentos);
    // Different seeds must change the amounts while the posting count stays kLancamentos.
    EXPECT_NE(soma(1).second, soma(2).second);
}

TEST_F(DemoData, ExactCountAtMidnightInsideTheYearInEveryMonth) {
    // The same checks run on both years, and SCOPED_TRACE labels failures with the year.
    for (auto [base, ano] : {std::pair{ano2019.get(), 2019}, std::pair{ano2017.get(), 2017}}) {
        SCOPED_TRACE(ano);
        db::Connection &c = base->connection();
        EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE")), kLancamentos);
        // Every DATAE must carry midnight as its time part.
        EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE "
                                             "WHERE CAST(DATAE AS TIME) <> TIME '00:00:00'")),
                  0);
        EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE "
                                             "EXTRACT(YEAR FROM DATAE) <> %1 OR DATAE IS NULL")
                                  .arg(ano)),
                  0);
        // All twelve months must appear, so month filters such as P.MES <= '03' have postings on
        // both sides.
        EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(DISTINCT EXTRACT(MONTH FROM DATAE)) "
                                             "FROM CONDIA_TCE")),
                  12);
        // MES is the posting's month in two digits.
        EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE MES IS NULL "
                                             "OR CAST(MES AS INTEGER) <> EXTRACT(MONTH FROM "
                                             "DATAE) OR CHAR_LENGTH(MES) <> 2")),
                  0);
        // No side of an amount is NULL: the statements subtract sums.
        EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE DEBIT IS "
                                             "NULL OR CREDI IS NULL OR DEBIT < 0 OR CREDI < 0")),
                  0);
    }
}

// Every grouped query that the statements ask for the first quarter, with their own filters,
// finds postings: the demo data leaves no block of any statement empty.
TEST_F(DemoData, EveryQueryOfEveryStatementFindsPostings) {
    // Statement 1 rewrites the revenue table's numeric code: databases of its own, not the
    // shared ones the other cases read.
    for (const auto &[ano, semente] : {std::pair{2019, 2019u}, std::pair{2017, 7u}}) {
        // Each year gets a fresh database with the same year and seed as the shared ones.
        const auto propria = cria(ano, semente);
        TestDatabase *base = propria.get();
        const QString exercicio = QString::number(ano);
        SCOPED_TRACE(exercicio.toStdString());
        Tdm tdm;
        tdm.abreConexao(base->userParams());
        tdm.abreCliente();
        testsupport::InteracaoGravada interacao;
        testsupport::SaidaGravada saida;
        // Routes interaction to the recorder for the printing loop. It is cleared again after the
        // loop.
        defineInteracao(&interacao);
        interacao.saida = &saida;
        QList<ConsultaAgrupada> feitas;
        for (const InfoQuadro &q : CatalogoQuadros()) {
            if (!q.disponivel())
                continue;
            auto dm = q.cria();
            dm->defineExercicio(exercicio);
            // Every grouped query each statement runs is recorded into feitas.
            dm->opcoes.registro = &feitas;
            // Prints over 1 January to 31 March, the same period as fim in filtrosDosQuadros.
            ASSERT_TRUE(dm->imprime(QStringLiteral("01/01/") + exercicio,
                                    QStringLiteral("31/03/") + exercicio, QDate(ano, 1, 1),
                                    QDate(ano, 3, 31)))
                << q.caption.toStdString() << ": " << dm->FMsgErro.toStdString();
        }
        defineInteracao(nullptr);
        // A block is the queries of one row that differ only in their accounts (forecast,
        // collected, deduction...): together they must find postings.
        std::map<std::pair<QString, QString>, QStringList> blocos;
        for (const ConsultaAgrupada &feita : feitas) {
            // A count of doubtful postings (Statement 3's expenses without a modality) fills no
            // block: finding none is what sound data gives.
            if (feita.contaLancamentos)
                continue;
            // The block key and the count below are both built from this copy of the query.
            const ConsultaAgrupada c = feita.comParametrosEscritos();
            // Queries with the same FROM part and the same filter once account terms are removed
            // fall into one block.
            QStringList &filtros = blocos[{c.origem, semContas(c.filtro)}];
            // mid(6) removes "WHERE ". The parentheses keep each filter's ANDs together once the
            // filters are joined with OR.
            const QString filtro = QLatin1Char('(') + c.filtro.trimmed().mid(6) + QLatin1Char(')');
            // A filter seen twice within a block is kept only once.
            if (!filtros.contains(filtro))
                filtros.append(filtro);
        }
        for (const auto &[chave, filtros] : blocos) {
            // origem is placed right after COUNT(*), so it carries the FROM part. A block with
            // filters A and B counts "SELECT COUNT(*)<origem> WHERE (A) OR (B)".
            const QString contagem = QStringLiteral("SELECT COUNT(*)") + chave.first +
                                     QStringLiteral(" WHERE ") +
                                     filtros.join(QStringLiteral(" OR "));
            EXPECT_GT(umNumero(base->connection(), contagem), 0) << contagem.toStdString();
        }
        // Requires more than 20 blocks so that a loop that recorded too little cannot pass with
        // few checks.
        EXPECT_GT(blocos.size(), 20u);
    }
}

TEST_F(DemoData, OldProgrammeCodesNeverBreakTheNumericCompare) {
    db::Connection &c = ano2019->connection();
    // The host's own form: an empty or non-digit code reaching it would abort the query.
    qint64 educacao = -1;
    // A query error shows up as an exception, which the assertion turns into a failure.
    ASSERT_NO_THROW(
        educacao = umNumero(
            c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P "
                              "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES "
                              "LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP "
                              "WHERE COALESCE(P.CDFUNCAO, D.FUNCAO, SUBSTRING(E.CFPRO_ANT FROM 1 "
                              "FOR 2)) = 12 AND COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, "
                              "SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) >= 361")));
    EXPECT_GT(educacao, 0);
    // Every non-null CFPRO_ANT must be two digits, any character, then three digits. That way
    // SUBSTRING 1-2 and 4-6 in the fallbacks always produce digits.
    EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE CFPRO_ANT IS NOT "
                                         "NULL AND CFPRO_ANT NOT SIMILAR TO "
                                         "'[0-9]{2}.[0-9]{3}.%'")),
              0);
    // Each fallback is taken at least once: the budget line, and the commitment.
    EXPECT_GT(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P JOIN DESDIS D ON "
                                         "D.FICHA = P.FICHA_DES WHERE P.CDFUNCAO IS NULL AND "
                                         "D.FUNCAO = 12")),
              0);
    // This checks the second fallback: no posting or budget-line function, with the commitment's
    // code starting with '12'.
    EXPECT_GT(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P LEFT JOIN DESDIS D "
                                         "ON D.FICHA = P.FICHA_DES JOIN DESPES E ON E.PKEMP = "
                                         "P.PKEMP WHERE P.CDFUNCAO IS NULL AND D.FUNCAO IS NULL "
                                         "AND E.CFPRO_ANT STARTING WITH '12'")),
              0);
}

TEST_F(DemoData, RegistersNameEveryCodeThePostingsUse) {
    for (TestDatabase *base : {ano2019.get(), ano2017.get()}) {
        db::Connection &c = base->connection();
        // CODRENUMERO as the program rebuilds it: the dotted code without its points.
        EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM RECTAB WHERE CODRENUMERO IS "
                                             "NOT NULL OR CHAR_LENGTH(CODRE) <> 13")),
                  0);
        // Each posting's revenue code, with "00" appended, must equal a RECTAB code once its
        // points are removed.
        EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P WHERE P.CODRE "
                                             "IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RECTAB R "
                                             "WHERE REPLACE(R.CODRE, '.', '') = P.CODRE || "
                                             "'00')")),
                  0);
        // Each category resolved by the same COALESCE chain as kCatec must exist in TABCATEC.
        EXPECT_EQ(umNumero(c, QStringLiteral(
                                  "SELECT COUNT(*) FROM CONDIA_TCE P "
                                  "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES "
                                  "LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP "
                                  "WHERE COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) IS "
                                  "NOT NULL AND NOT EXISTS (SELECT 1 FROM TABCATEC T WHERE "
                                  "T.CATEC = COALESCE(P.CDCATEC, E.CATEC, D.CATEC, "
                                  "E.CATEC_ANT))")),
                  0);
        EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P WHERE P.VINGRUPO "
                                             "IS NOT NULL AND NOT EXISTS (SELECT 1 FROM VINCODIGO "
                                             "V WHERE V.VINGRUPO = P.VINGRUPO AND V.VINCODIGO = "
                                             "P.VINCODIGO)")),
                  0);
        // Every posting's fund group and every posting's UG must have their registers.
        EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P WHERE NOT EXISTS "
                                             "(SELECT 1 FROM FONGRUPO F WHERE F.FONGRUPO = "
                                             "P.FONGRUPO) OR NOT EXISTS (SELECT 1 FROM TABEMPRESA "
                                             "E WHERE E.EMPRESA = P.UG)")),
                  0);
    }
}

TEST_F(DemoData, ClientRecordLogoAndEntities) {
    db::Connection &c = ano2019->connection();
    const auto cliente = c.query(QStringLiteral("SELECT CLNT1, MEXER, CGC, EMPRESA FROM CADCLI"));
    ASSERT_EQ(cliente.size(), 1);
    EXPECT_EQ(cliente.value(0, QStringLiteral("CLNT1")).toString(),
              QStringLiteral("Prefeitura Municipal de São Sebastião da Boa Vista"));
    EXPECT_EQ(cliente.value(0, QStringLiteral("MEXER")).toString(), QStringLiteral("2019"));
    EXPECT_EQ(cliente.value(0, QStringLiteral("CGC")).toString(),
              QStringLiteral("12.345.678/0001-90"));
    // In the 2017 database, MEXER must read back as the number 2017.
    EXPECT_EQ(umNumero(ano2017->connection(), QStringLiteral("SELECT MEXER FROM CADCLI")), 2017);

    const auto logo = c.query(QStringLiteral("SELECT LOGO, MOSTRA FROM LOGO"));
    ASSERT_EQ(logo.size(), 1);
    const QByteArray bmp = logo.value(0, QStringLiteral("LOGO")).toByteArray();
    // The stored bytes must begin with the BMP signature and decode with QImage as a non-null BMP
    // image.
    EXPECT_TRUE(bmp.startsWith("BM"));
    QImage imagem;
    EXPECT_TRUE(imagem.loadFromData(bmp, "BMP"));
    EXPECT_FALSE(imagem.isNull());
    EXPECT_EQ(logo.value(0, QStringLiteral("MOSTRA")).toString(), QStringLiteral("S"));

    // Exactly one entity is flagged as incorporated.
    EXPECT_EQ(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE INCORPORADO = "
                                         "'S'")),
              1);
    EXPECT_GT(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVADIARIO IS "
                                         "NOT NULL AND NOME_CONT IS NOT NULL")),
              0);
}

// The account number and check digit that the bank-account fix-up looks for.
std::pair<QString, QString> contaDoAcerto(const QString &conta, const QString &xml,
                                          const QString &dv) {
    // An empty or blank account gives an empty pair.
    if (conta.trimmed().isEmpty())
        return {};
    // When an XML number is present, it is returned with its check digit. A blank digit becomes an
    // empty string.
    if (!xml.trimmed().isEmpty())
        return {xml, dv.trimmed().isEmpty() ? QString() : dv};
    // Otherwise, the digits of every character except the last form the number, and the last
    // character is the digit, uppercased, or empty when it is a space. For example, "12-3x" gives
    // "123" and "X".
    QString numero;
    for (const QChar ch : conta.left(conta.size() - 1))
        if (ch.isDigit())
            numero += ch;
    const QChar ultimo = conta.at(conta.size() - 1);
    return {numero, ultimo == QLatin1Char(' ') ? QString() : QString(ultimo.toUpper())};
}

TEST_F(DemoData, ImportedPostingsNameBankAccountsTheFixUpFinds) {
    db::Connection &c = ano2019->connection();
    // Imported postings with no CONTA must exist under non-incorporated entities (INCORPORADO 'N'
    // or NULL).
    EXPECT_GT(umNumero(c, QStringLiteral("SELECT COUNT(*) AS TOT FROM CONDIA_TCE P LEFT JOIN "
                                         "TABEMPRESA E ON E.EMPRESA = P.UG WHERE (NOT "
                                         "P.CONTA_XML IS NULL) AND (P.CONTA IS NULL) AND "
                                         "COALESCE(E.INCORPORADO,'N') = 'N'")),
              0);
    // Imported postings must also exist under the incorporated entity.
    EXPECT_GT(umNumero(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P JOIN TABEMPRESA E ON "
                                         "E.EMPRESA = P.UG WHERE P.CONTA IS NULL AND P.CONTA_XML "
                                         "IS NOT NULL AND E.INCORPORADO = 'S'")),
              0);

    QSet<QString> procuradas;
    const auto descon =
        c.query(QStringLiteral("SELECT CONTA, CONTA_XML, DV_CONTA_XML FROM DESCON"));
    // These flags check that DESCON exercises every branch of contaDoAcerto: with XML, without
    // XML, a lowercase digit, and an XML digit left empty.
    bool comXml = false, semXml = false, digitoMinusculo = false, digitoVazio = false;
    for (const auto &linha : descon.rows) {
        const QString conta = linha[0].toString();
        const auto [n, d] = contaDoAcerto(conta, linha[1].toString(), linha[2].toString());
        // Each DESCON row adds its key in the form "number|digit".
        procuradas.insert(n + QLatin1Char('|') + d);
        (linha[1].isNull() ? semXml : comXml) = true;
        digitoMinusculo = digitoMinusculo || conta.endsWith(QLatin1Char('x'));
        digitoVazio = digitoVazio || (!linha[1].isNull() && linha[2].toString().isEmpty());
    }
    EXPECT_TRUE(comXml && semXml && digitoMinusculo && digitoVazio);

    // Every distinct imported pair must match some key. A NULL DVCONTA_XML reads as empty and so
    // matches an empty digit.
    const auto importadas = c.query(QStringLiteral(
        "SELECT DISTINCT CONTA_XML, DVCONTA_XML FROM CONDIA_TCE WHERE CONTA IS NULL AND "
        "CONTA_XML IS NOT NULL"));
    // At least four distinct imported pairs are needed for the check to cover several accounts.
    ASSERT_GE(importadas.size(), 4);
    for (const auto &linha : importadas.rows)
        EXPECT_TRUE(
            procuradas.contains(linha[0].toString() + QLatin1Char('|') + linha[1].toString()))
            << linha[0].toString().toStdString();
}

// Ten postings is below what preencheDadosDemo accepts. The empty CADCLI then shows that nothing
// was written before the throw.
TEST(DemoGenerator, RefusesTooFewPostingsBeforeWritingAnything) {
    TestDatabase base;
    demo::DemoOptions o;
    o.lancamentos = 10;
    EXPECT_THROW(demo::preencheDadosDemo(base.connection(), o), demo::DemoError);
    EXPECT_EQ(umNumero(base.connection(), QStringLiteral("SELECT COUNT(*) FROM CADCLI")), 0);
}

} // namespace
