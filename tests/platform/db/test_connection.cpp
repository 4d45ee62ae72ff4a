// The database layer against a real Firebird engine: text encodings, exact numerics, blobs,
// transactions and error texts.
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/numeric.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

using db::Connection;
using db::DbError;
using db::Numeric;
using testsupport::TestDatabase;

namespace {

// Every character here exists in windows-1252, so each takes one byte there; the octet-length
// checks below depend on that.
QString accented() {
    return QStringLiteral("Função Educação – “Ação” €");
}

} // namespace

// W uses the database's default character set, N is CHARACTER SET NONE, and C is a fixed CHAR(8).
TEST(DbText, AccentedTextRoundTripsThroughWin1252AndNoneColumns) {
    TestDatabase fixture;
    Connection &c = fixture.connection();
    c.execute(QStringLiteral("CREATE TABLE T (W VARCHAR(40), N VARCHAR(40) CHARACTER SET NONE, "
                             "C CHAR(8))"));
    c.execute(QStringLiteral("INSERT INTO T (W, N, C) VALUES (?, ?, ?)"),
              {accented(), accented(), QStringLiteral("ÁÉ")});
    // A literal in the statement text travels in WIN1252 too.
    c.execute(
        QStringLiteral("INSERT INTO T (W, N) VALUES ('Ensino Exercício', 'Ensino Exercício')"));

    // ORDER BY W puts the "Ensino" row first as row 0, since E sorts before F.
    const auto r = c.query(QStringLiteral(
        "SELECT W, N, C, OCTET_LENGTH(W) AS BW, OCTET_LENGTH(N) AS BN FROM T ORDER BY W"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.value(0, QStringLiteral("W")).toString(), QStringLiteral("Ensino Exercício"));
    EXPECT_EQ(r.value(0, QStringLiteral("N")).toString(), QStringLiteral("Ensino Exercício"));
    EXPECT_EQ(r.value(1, QStringLiteral("W")).toString(), accented());
    EXPECT_EQ(r.value(1, QStringLiteral("N")).toString(), accented());
    // One byte per character: the NONE column holds WIN1252 bytes, not UTF-8.
    EXPECT_EQ(r.value(1, QStringLiteral("BN")).toLongLong(), accented().size());
    // For W, the octet length equals the character count, so W also stores one byte per character.
    EXPECT_EQ(r.value(1, QStringLiteral("BW")).toLongLong(), accented().size());
    // CHAR keeps its pad blanks.
    EXPECT_EQ(r.value(1, QStringLiteral("C")).toString(), QStringLiteral("ÁÉ      "));
    // The literal INSERT set no C, so row 0 holds null there.
    EXPECT_TRUE(r.value(0, QStringLiteral("C")).isNull());
}

TEST(DbValues, ExactNumericsAndTypedParameters) {
    TestDatabase fixture;
    Connection &c = fixture.connection();
    // A UTC time; MAX(DATAE) must come back equal to it.
    const QDateTime when(QDate(2019, 3, 30), QTime(23, 59, 58), Qt::UTC);
    // Three rows, each with a debit of Numeric{10, 2} (0.10), a credit of 1234.5 bound as a
    // double, and UG 0, 1 or 2.
    for (int i = 0; i < 3; ++i) {
        c.execute(
            QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, DEBIT, CREDI, DATAE, UG) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("621200000"), QVariant::fromValue(Numeric{10, 2}), 1234.5, when, i});
    }
    c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, DEBIT, CREDI) VALUES (?, ?, ?)"),
              {QStringLiteral("521100000"), QVariant(), -0.01});

    // Rows group by BALCO, so 521100000 is row 0 and 621200000 is row 1. The OR keeps the row
    // whose date is null.
    const auto r = c.query(
        QStringLiteral("SELECT P.BALCO, CAST(SUM(P.DEBIT)-SUM(P.CREDI) AS NUMERIC(14,2)) AS SALDO, "
                       "SUM(P.DEBIT) AS D, MAX(P.DATAE) AS ULTIMA, COUNT(*) AS N "
                       "FROM CONDIA_TCE P WHERE P.DATAE <= '31.03.2019' OR P.DATAE IS NULL "
                       "GROUP BY P.BALCO ORDER BY P.BALCO"));
    ASSERT_EQ(r.size(), 2);
    // 0.10 three times is exactly 0.30, and the cast arrives as a scaled integer.
    EXPECT_EQ(r.value(1, QStringLiteral("D")).value<Numeric>(), (Numeric{30, 2}));
    // The debits sum to 30 hundredths and the credits to 3 × 1234.50 = 370350 hundredths, so the
    // balance is 30 − 370350 = −370320 at scale 2, which is −3703.20.
    EXPECT_EQ(r.value(1, QStringLiteral("SALDO")).value<Numeric>(), (Numeric{30 - 370350, 2}));
    EXPECT_EQ(r.value(1, QStringLiteral("SALDO")).value<Numeric>().toString(),
              QStringLiteral("-3703.20"));
    EXPECT_DOUBLE_EQ(db::toDouble(r.value(1, QStringLiteral("SALDO"))), -3703.20);
    EXPECT_EQ(r.value(1, QStringLiteral("ULTIMA")).toDateTime(), when);
    EXPECT_EQ(r.value(1, QStringLiteral("N")).toLongLong(), 3);
    // A NULL debit leaves the sum NULL; the credit bound as a double was stored exactly.
    EXPECT_TRUE(r.value(0, QStringLiteral("D")).isNull());
    // With its only debit null, SUM(DEBIT) is null, and so is the difference built from it.
    EXPECT_EQ(r.value(0, QStringLiteral("SALDO")).isNull(), true);
    const auto credit = c.query(QStringLiteral("SELECT CREDI FROM CONDIA_TCE WHERE BALCO = ?"),
                                {QStringLiteral("521100000")});
    // The double −0.01 comes back as exactly −1 at scale 2.
    EXPECT_EQ(credit.value(0, QStringLiteral("CREDI")).value<Numeric>(), (Numeric{-1, 2}));

    // Each placeholder takes its type from its CAST, and the QDate, bool and int bound there must
    // arrive as those types; for example, 41 + 1 gives 42.
    const auto dates =
        c.query(QStringLiteral("SELECT CAST(? AS DATE) AS D, CAST(? AS BOOLEAN) AS B, "
                               "CAST(? AS INTEGER) + 1 AS I FROM RDB$DATABASE"),
                {QDate(2018, 2, 28), true, 41});
    EXPECT_EQ(dates.value(0, QStringLiteral("D")).toDate(), QDate(2018, 2, 28));
    EXPECT_EQ(dates.value(0, QStringLiteral("B")).toBool(), true);
    EXPECT_EQ(dates.value(0, QStringLiteral("I")).toLongLong(), 42);
}

// A Numeric is a value with a scale. The text puts the decimal point scale digits from the right
// and pads with zeros: {5, 2} gives "0.05". A scale of 0 gives no point, and a negative scale
// appends zeros, so {12, −2} gives "1200".
TEST(DbValues, NumericTextForms) {
    const struct {
        Numeric n;
        const char *text;
    } cases[] = {{{0, 2}, "0.00"},         {{5, 2}, "0.05"}, {{-5, 2}, "-0.05"},
                 {{123450, 2}, "1234.50"}, {{-7, 0}, "-7"},  {{12, -2}, "1200"}};
    for (const auto &c : cases)
        EXPECT_EQ(c.n.toString(), QString::fromLatin1(c.text)) << c.text;
}

TEST(DbBlob, BinaryAndTextBlobsRoundTrip) {
    TestDatabase fixture;
    Connection &c = fixture.connection();
    // The explicit length 5 keeps the embedded zero byte; the 70000 bytes added make 70005 in all.
    QByteArray bitmap("BM\0\x01\xff", 5);
    bitmap.append(QByteArray(70000, '\x7f')); // more than one segment
    c.execute(QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"),
              {QStringLiteral("LOGO.BMP"), bitmap});
    // The accented literal in the TEXT blob must come back as the same QString.
    c.execute(QStringLiteral("CREATE TABLE TB (T BLOB SUB_TYPE TEXT)"));
    c.execute(QStringLiteral("INSERT INTO TB (T) VALUES ('Relatório')"));

    const auto r = c.query(QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?"),
                           {QStringLiteral("LOGO.BMP")});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("ARQUIVO")).toByteArray(), bitmap);
    EXPECT_EQ(c.query(QStringLiteral("SELECT T FROM TB")).value(0, QStringLiteral("T")).toString(),
              QStringLiteral("Relatório"));
}

// Two separate connections to one database, so each sees the other only through what is committed.
TEST(DbTransactions, AutocommitExplicitRollbackReadCommittedAndSnapshot) {
    TestDatabase fixture;
    Connection writer;
    writer.open(fixture.userParams());
    Connection reader;
    reader.open(fixture.userParams());

    reader.startTransaction();
    // rows[0][0] is the first column of the first row, used since COUNT(*) has no alias here.
    EXPECT_EQ(reader.query(QStringLiteral("SELECT COUNT(*) FROM DESCON")).rows[0][0].toLongLong(),
              0);
    // Autocommit: the writer's insert is committed at once, and the reader's open transaction
    // sees it, as read committed does.
    EXPECT_EQ(writer.execute(QStringLiteral("INSERT INTO DESCON (CONTA) VALUES ('1234-5')")), 1);
    EXPECT_EQ(reader.query(QStringLiteral("SELECT COUNT(*) FROM DESCON")).rows[0][0].toLongLong(),
              1);
    reader.commit();

    writer.startTransaction();
    writer.execute(QStringLiteral("INSERT INTO DESCON (CONTA) VALUES ('9')"));
    // Both rows count: the committed '1234-5' and the '9' inserted in this same transaction. The
    // rollback undoes both the insert and the update, so one row remains and BANCO is null.
    EXPECT_EQ(writer.execute(QStringLiteral("UPDATE DESCON SET BANCO = '001'")), 2);
    writer.rollback();
    const auto r = reader.query(QStringLiteral("SELECT COUNT(*), MAX(BANCO) FROM DESCON"));
    EXPECT_EQ(r.rows[0][0].toLongLong(), 1);
    EXPECT_TRUE(r.rows[0][1].isNull());

    // A snapshot reads the table as it stood when it started, whatever is committed after, and
    // writes nothing.
    reader.startSnapshot();
    // This row is committed at once, after the snapshot began, so the reader still counts 1.
    writer.execute(QStringLiteral("INSERT INTO DESCON (CONTA) VALUES ('77')"));
    EXPECT_EQ(reader.query(QStringLiteral("SELECT COUNT(*) FROM DESCON")).rows[0][0].toLongLong(),
              1);
    // The snapshot writes nothing, so this insert throws.
    EXPECT_THROW(reader.execute(QStringLiteral("INSERT INTO DESCON (CONTA) VALUES ('8')")),
                 DbError);
    reader.commit();
    // Once the snapshot is committed, the reader sees both committed rows, '1234-5' and '77'.
    EXPECT_EQ(reader.query(QStringLiteral("SELECT COUNT(*) FROM DESCON")).rows[0][0].toLongLong(),
              2);
}

TEST(DbErrors, ServerTextReachesTheCaller) {
    TestDatabase fixture;
    Connection &c = fixture.connection();
    try {
        c.query(QStringLiteral("SELECT * FROM NAO_EXISTE"));
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Table unknown"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE"))) << e.what();
    }
    // A conversion error inside a query, as an empty function code produces.
    c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, CFPRO_ANT) VALUES (1, '')"));
    EXPECT_THROW(c.query(QStringLiteral("SELECT * FROM DESPES E WHERE "
                                        "SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2) = 12")),
                 DbError);
    // The connection stays usable after a failure.
    EXPECT_EQ(c.query(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).size(), 1);
    // The statement has one placeholder but the parameter list is empty, so it is refused.
    EXPECT_THROW(c.query(QStringLiteral("SELECT ? FROM RDB$DATABASE"), {}), DbError);
}

TEST(DbErrors, MissingDatabaseAndMissingClientLibrary) {
    TestDatabase fixture;
    db::ConnectionParams p = fixture.userParams();
    p.database = fixture.folder() + QStringLiteral("/NORV2005.FDB");
    Connection c;
    // The file does not exist in the fixture's folder, so open throws and the connection stays
    // closed.
    EXPECT_THROW(c.open(p), DbError);
    EXPECT_FALSE(c.isOpen());

    p = fixture.userParams();
    p.clientLibrary = QStringLiteral("gds32.dll");
    try {
        c.open(p);
        FAIL() << "opened through a missing client library";
    } catch (const DbError &e) {
        // The client library that could not be loaded must be named in the error.
        EXPECT_TRUE(e.message().contains(QStringLiteral("gds32.dll"))) << e.what();
    }
}

TEST(DbServer, ProgramUserConnectsOverTheServer) {
    if (!TestDatabase::serverAvailable()) {
        ASSERT_FALSE(TestDatabase::serverRequired()) << "the Firebird server is not running";
        GTEST_SKIP() << "no Firebird server (scripts/test starts one)";
    }
    TestDatabase fixture(true);
    Connection c;
    c.open(fixture.userParams());
    c.execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES (?, '2019')"),
              {QStringLiteral("Prefeitura Municipal de São João")});
    EXPECT_EQ(c.query(QStringLiteral("SELECT CLNT1 FROM CADCLI")).value(0, QStringLiteral("CLNT1")),
              QStringLiteral("Prefeitura Municipal de São João"));
    c.close();

    db::ConnectionParams wrong = fixture.userParams();
    // Only the password differs, so the refusal comes from the server's login check.
    wrong.password = QStringLiteral("errada");
    Connection refused;
    EXPECT_THROW(refused.open(wrong), DbError);
}
