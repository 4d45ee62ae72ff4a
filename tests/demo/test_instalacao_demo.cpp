// The demo installation: settings file, database folders and file, replacement rules.
#include "demo/demo_data.h"
#include "demo/demo_error.h"
#include "platform/db/connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Connection parameters for the database file at the given path, logged in as SYSDBA; every other
// field keeps the default that db::ConnectionParams gives it.
db::ConnectionParams dono(const QString &arquivo) {
    db::ConnectionParams p;
    p.database = arquivo;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

// Opens a connection of its own for each call, reads the first column of the first row as an
// integer and closes it before returning, so no attachment stays open when the installer runs
// again on the same file. The query must yield at least one row.
qint64 umNumero(const QString &arquivo, const QString &sql) {
    db::Connection c;
    c.open(dono(arquivo));
    const qint64 n = c.query(sql).rows.at(0).at(0).toLongLong();
    c.close();
    return n;
}

TEST(DemoInstallation, WritesTheLocalModeSettingsAndTheYearsDatabase) {
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("Prefeitura Demo"));
    demo::DemoOptions o;
    o.lancamentos = 1500;

    const QString ini = demo::criaInstalacaoDemo(pasta, o);
    EXPECT_EQ(ini, QDir::toNativeSeparators(pasta + QStringLiteral("/NORV.INI")));

    QFile arquivoIni(ini);
    ASSERT_TRUE(arquivoIni.open(QIODevice::ReadOnly));
    // Compared byte for byte: CRLF line ends, then the folder in native separators as Latin-1
    // followed by "/dados/NORV_8/" with forward slashes. Ano=2019 is expected even though the
    // options leave the year unset.
    const QByteArray esperado =
        "[NORV]\r\nAno=2019\r\nCaminho_Base_Dados=" + QDir::toNativeSeparators(pasta).toLatin1() +
        "/dados/NORV_8/\r\nServidor=\r\nDLL=\r\nTERMINAL_SERVICES=N\r\n"
        "\r\n[QUELVAR]\r\nQUADRO2=O\r\n";
    EXPECT_EQ(arquivoIni.readAll(), esperado);

    const QString base = pasta + QStringLiteral("/dados/NORV_8/ARQ2019/NORV2019.FDB");
    ASSERT_TRUE(QFile::exists(base));
    // With 1500 postings asked for there are 1500 rows, and with indiceBalco unset there is no
    // index at all on CONDIA_TCE.
    EXPECT_EQ(umNumero(base, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE")), 1500);
    EXPECT_EQ(umNumero(base, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE "
                                            "RDB$RELATION_NAME = 'CONDIA_TCE'")),
              0);

    // An existing database stays unless the caller asks to replace it.
    o.lancamentos = 1600;
    EXPECT_THROW(demo::criaInstalacaoDemo(pasta, o), demo::DemoError);
    EXPECT_EQ(umNumero(base, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE")), 1500);

    o.indiceBalco = true;
    // A third argument of true replaces the database. The same settings path comes back, the new
    // count is in, and indiceBalco gives CONDIA_TCE exactly one index segment on BALCO.
    EXPECT_EQ(demo::criaInstalacaoDemo(pasta, o, true), ini);
    EXPECT_EQ(umNumero(base, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE")), 1600);
    EXPECT_EQ(umNumero(base, QStringLiteral("SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS S JOIN "
                                            "RDB$INDICES I ON I.RDB$INDEX_NAME = "
                                            "S.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = "
                                            "'CONDIA_TCE' AND S.RDB$FIELD_NAME = 'BALCO'")),
              1);
}

TEST(DemoInstallation, AnEarlierYearGetsItsOwnFolderAndLeavesNothingOnFailure) {
    QTemporaryDir tmp;
    demo::DemoOptions o;
    o.ano = 2017;
    o.lancamentos = 1500;
    demo::criaInstalacaoDemo(tmp.path(), o);
    // The year picks both the folder and the file name, ARQ2017 and NORV2017.FDB, and it is also
    // the value that CADCLI's MEXER column holds.
    const QString base = tmp.filePath(QStringLiteral("dados/NORV_8/ARQ2017/NORV2017.FDB"));
    EXPECT_EQ(umNumero(base, QStringLiteral("SELECT MEXER FROM CADCLI")), 2017);

    // Too few postings: refused, and no half-made database or settings file is left.
    QTemporaryDir outra;
    // Five postings is below what the installer accepts, so the refusal comes as DemoError.
    o.lancamentos = 5;
    EXPECT_THROW(demo::criaInstalacaoDemo(outra.path(), o), demo::DemoError);
    EXPECT_FALSE(
        QFile::exists(outra.filePath(QStringLiteral("dados/NORV_8/ARQ2017/NORV2017.FDB"))));
    EXPECT_FALSE(QFile::exists(outra.filePath(QStringLiteral("NORV.INI"))));
}

} // namespace
