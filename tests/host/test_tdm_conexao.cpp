// Opening the fiscal year's database from the settings file, and the client and logo records.
#include "host/interacao.h"
#include "host/pasta_programa.h"
#include "host/tdm.h"
#include "host/testa_conexao.h"
#include "tests/support/instalacao_servidor.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"
#include "tests/support/test_database.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using testsupport::InstalacaoTeste;

namespace {

// Records each message as "title: text" for the test to check; every question answers no and the
// wait indicator does nothing.
class Mensagens : public Interacao {
public:
    QStringList textos;
    void mensagem(const QString &titulo, const QString &texto, Icone) override {
        textos.append(titulo + QStringLiteral(": ") + texto);
    }
    bool pergunta(const QString &, const QString &, bool) override { return false; }
    void mostraAguarde() override {}
    void fechaAguarde() override {}
};

// Plays the program's folder and records the messages for the life of a test.
class ProgramaNaPasta {
public:
    explicit ProgramaNaPasta(const QString &pasta) {
        // The trailing '/' matches the form the program folder is given in elsewhere, and the
        // global interaction now routes messages to this object.
        DefinePastaPrograma(pasta + QLatin1Char('/'));
        defineInteracao(&mensagens);
    }
    ~ProgramaNaPasta() {
        // Undone in this order so that no global pointer to the destroyed mensagens member
        // survives the test.
        defineInteracao(nullptr);
        DefinePastaPrograma(QString());
    }
    Mensagens mensagens;
};

void reescreveIni(const InstalacaoTeste &inst, const QByteArray &conteudo) {
    QFile f(inst.ini());
    // ASSERT in a void helper returns from the helper only, so the calling test goes on even if
    // the file was not opened.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

} // namespace

TEST(TdmConexao, OpensTheYearsDatabaseAndReadsTheClientAndLogo) {
    InstalacaoTeste inst;
    testsupport::insereCliente(inst.conexao(), QStringLiteral("2019"), 7,
                               QStringLiteral("Prefeitura Municipal de Conceição do Araguaia"));
    QImage logo(8, 6, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "BMP");
    // The logo is stored as BMP bytes with MOSTRA='S'; logotipo must decode it back to the same
    // size and colour.
    inst.conexao().execute(QStringLiteral("INSERT INTO LOGO (LOGO, MOSTRA) VALUES (?, 'S')"),
                           {bmp});
    inst.conexao().close();

    ProgramaNaPasta programa(inst.pasta());
    Tdm tdm;
    // Opening succeeds, shows no message and makes this Tdm the global dm.
    ASSERT_TRUE(tdm.abreConexao());
    EXPECT_TRUE(programa.mensagens.textos.isEmpty());
    EXPECT_EQ(dm, &tdm);
    EXPECT_EQ(tdm.Conexao.params().user, QStringLiteral("KTXNORV8"));
    tdm.abreCliente();
    EXPECT_EQ(tdm.cliente(QStringLiteral("CLNT1")),
              QStringLiteral("Prefeitura Municipal de Conceição do Araguaia"));
    EXPECT_EQ(tdm.cliente(QStringLiteral("MEXER")), QStringLiteral("2019"));
    // EMPRESA reads as the number 7 and CLNT1 is typed as a string field.
    EXPECT_EQ(tdm.cdsCliente.value(QStringLiteral("EMPRESA")).toInt(), 7);
    EXPECT_EQ(tdm.cdsCliente.fieldType(QStringLiteral("CLNT1")), ds::FieldType::String);
    const QImage lido = tdm.logotipo();
    ASSERT_FALSE(lido.isNull());
    EXPECT_EQ(lido.size(), QSize(8, 6));
    EXPECT_EQ(lido.pixelColor(3, 3), QColor(Qt::darkGreen));
    // A change made in the host meanwhile is seen when the record is reopened.
    tdm.Conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2020'"));
    // cliente reads the record loaded earlier, so the update is not seen until abreCliente reloads
    // it.
    EXPECT_EQ(tdm.cliente(QStringLiteral("MEXER")), QStringLiteral("2019"));
    tdm.abreCliente();
    EXPECT_EQ(tdm.cliente(QStringLiteral("MEXER")), QStringLiteral("2020"));
}

TEST(TdmConexao, AMissingDatabaseShowsTheFatalMessageWithTheDatabaseAndTheReason) {
    struct Caso {
        const char *ini;
        // Appended to the installation's folder to form the full path expected in the message.
        const char *banco;  // under the installation's folder
        const char *motivo; // in the engine's (or the loader's) text
    };
    const Caso casos[] = {
        // Without "Ano" the database tried is NORV2005.FDB, which is not there.
        // (The folder takes the year as the folders' rules read it: none.)
        {"[NORV]\r\nCaminho_Base_Dados=%1\r\n", "/dados/NORV_8/ARQ/NORV2005.FDB",
         "Error while trying to open file"},
        // Another year.
        {"[NORV]\r\nAno=2018\r\nCaminho_Base_Dados=%1\r\n", "/dados/NORV_8/ARQ2018/NORV2018.FDB",
         "Error while trying to open file"},
        // A client library that cannot be loaded.
        {"[NORV]\r\nAno=2019\r\nDLL=gds32.dll\r\nCaminho_Base_Dados=%1\r\n",
         "/dados/NORV_8/ARQ2019/NORV2019.FDB",
         "Não foi possível carregar a biblioteca cliente do banco de dados (gds32.dll)"},
    };
    // A fresh installation for each case, so one case's settings file cannot affect the next.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.ini);
        InstalacaoTeste inst;
        reescreveIni(inst, QString::fromLatin1(caso.ini)
                               .arg(inst.pasta() + QStringLiteral("/dados/NORV_8/"))
                               .toUtf8());
        ProgramaNaPasta programa(inst.pasta());
        Tdm tdm;
        EXPECT_FALSE(tdm.abreConexao());
        // On failure abreConexao gives false and leaves the connection closed.
        EXPECT_FALSE(tdm.Conexao.isOpen());
        // Exactly one message: the title and fatal text, then "Banco de dados:" with the full
        // path, then "Motivo:" with the reason.
        ASSERT_EQ(programa.mensagens.textos.size(), 1);
        const QStringList linhas = programa.mensagens.textos[0].split(QLatin1Char('\n'));
        ASSERT_GE(linhas.size(), 3);
        EXPECT_EQ(linhas[0], QStringLiteral("Erro na Base de Dados: Base de Dados do sistema não "
                                            "encontrada !!! O Sistema será finalizado."));
        EXPECT_EQ(linhas[1], QStringLiteral("Banco de dados: ") + inst.pasta() +
                                 QString::fromLatin1(caso.banco));
        EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("Motivo: ")));
        EXPECT_TRUE(programa.mensagens.textos[0].contains(QString::fromUtf8(caso.motivo)))
            << programa.mensagens.textos[0].toStdString();
        // The database password, shown among the connection parameters in the next test, must
        // never appear in the message.
        EXPECT_FALSE(programa.mensagens.textos[0].contains(QStringLiteral("wqzo")));
    }
}

TEST(TdmConexao, ConnectionParametersComeFromTheSettings) {
    InstalacaoTeste inst;
    reescreveIni(inst, "[NORV]\r\nAno=2019\r\nServidor=srv\r\nSO_Servidor=LINUX\r\nCaminho_Base_"
                       "Dados=/dados/NORV_8/\r\n"
                       "DLL=gds32.dll\r\n[QUELVAR]\r\nUsuarioBanco=OUTRO\r\n");
    ProgramaNaPasta programa(inst.pasta());
    // Unset so that the user comes from UsuarioBanco in [QUELVAR].
    qunsetenv("ENSINO_DB_USER");
    const db::ConnectionParams p =
        ParametrosConexao(QStringLiteral("NORV2019.FDB"), QStringLiteral("B"));
    // The server name, ':' and the path formed from Caminho_Base_Dados, the year folder ARQ2019
    // and the file: "srv:/dados/NORV_8/ARQ2019/NORV2019.FDB".
    EXPECT_EQ(p.database, QStringLiteral("srv:/dados/NORV_8/ARQ2019/NORV2019.FDB"));
    EXPECT_EQ(p.clientLibrary, QStringLiteral("gds32.dll"));
    EXPECT_EQ(p.user, QStringLiteral("OUTRO"));
    EXPECT_EQ(p.password, QStringLiteral("wqzo"));
    EXPECT_EQ(p.role, QStringLiteral("RoleName"));
    EXPECT_EQ(p.charset, QStringLiteral("WIN1252"));
    // Once set, ENSINO_DB_USER takes precedence over UsuarioBanco.
    qputenv("ENSINO_DB_USER", "DO_AMBIENTE");
    EXPECT_EQ(ParametrosConexao(QStringLiteral("NORV2019.FDB"), QStringLiteral("B")).user,
              QStringLiteral("DO_AMBIENTE"));
    qunsetenv("ENSINO_DB_USER");
}

TEST(TdmConexao, ServerModeFindsTheDatabaseThroughTheSettings) {
    if (!testsupport::TestDatabase::serverAvailable()) {
        ASSERT_FALSE(testsupport::TestDatabase::serverRequired())
            << "the Firebird server is not running";
        GTEST_SKIP() << "no Firebird server (scripts/test starts one)";
    }
    // The server holds only the 2019 database, which is also the settings file's year.
    testsupport::InstalacaoServidor inst({2019}, 2019);
    const db::ConnectionParams dono = inst.banco(2019);
    ProgramaNaPasta pasta(inst.pastaPrograma());
    {
        Tdm tdm;
        // On failure the recorded messages are printed so the reason shows in the test output.
        ASSERT_TRUE(tdm.abreConexao())
            << pasta.mensagens.textos.join(QLatin1Char('\n')).toStdString();
        // The database opened is the one the server fixture made.
        EXPECT_EQ(tdm.Conexao.params().database, dono.database);
        tdm.abreCliente();
        EXPECT_EQ(tdm.cliente(QStringLiteral("CLNT1")),
                  QStringLiteral("Prefeitura de Servidor Remoto"));
    }
}
