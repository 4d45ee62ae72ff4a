// The batch tool on the database: errors that say why a database could not be opened,
// several programs at once on one local database, file names with accents whatever the
// locale, and its own first line on stderr.
#include "platform/db/connection.h"
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/servidor_privado.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <functional>
#include <optional>

using testecli::Ambiente;
using testecli::Execucao;
using testecli::executa;
using testsupport::InstalacaoTeste;
using testsupport::ServidorPrivado;

namespace {

const QString kMensagemHost = QStringLiteral(
    "Erro na Base de Dados: Base de Dados do sistema não encontrada !!! O Sistema será "
    "finalizado.");

QStringList quadro1(const QString &ini) {
    return {QStringLiteral("--ini"),    ini,
            QStringLiteral("--quadro"), QStringLiteral("1"),
            QStringLiteral("--de"),     QStringLiteral("01/01/2019"),
            QStringLiteral("--ate"),    QStringLiteral("28/02/2019")};
}

// The installation's settings in server mode: the server sees the database folder at the
// same path.
void modoServidor(const InstalacaoTeste &inst, const QString &servidor) {
    QFile f(inst.ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[NORV]\r\nAno=2019\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                           "Caminho_Base_Dados=%2/dados/NORV_8/\r\n")
                .arg(servidor, inst.pasta())
                .toUtf8());
}

void preencheArquivo(const QString &arquivo, const QByteArray &dados) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

// A user without rights over root's files, for the permission case when the suite runs as
// root (the engine opens anything for root).
struct Usuario {
    uid_t uid = 0;
    gid_t gid = 0;
};

std::optional<Usuario> usuarioSemPrivilegios() {
    const passwd *p = getpwnam("nobody");
    if (!p)
        return std::nullopt;
    return Usuario{p->pw_uid, p->pw_gid};
}

void abrePara(const QString &caminho) {
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                       QFileDevice::ExeOther);
}

} // namespace

// Each way a database can fail to open: the host's message stays the first line, then the
// database and the engine's reason; the password never appears.
TEST(CliBanco, EachDatabaseFailureSaysWhichDatabaseAndWhy) {
    const bool comServidor = ServidorPrivado::instalado();
    if (!comServidor) {
        ASSERT_FALSE(testsupport::TestDatabase::serverRequired())
            << "the Firebird server program is not installed";
    }
    std::unique_ptr<ServidorPrivado> servidor;
    if (comServidor) {
        servidor = std::make_unique<ServidorPrivado>();
        QString erro;
        ASSERT_TRUE(servidor->inicia(&erro)) << erro.toStdString();
    }
    struct Caso {
        const char *caso;
        bool precisaServidor;
        // Spoils the installation; returns the database as the message must name it.
        std::function<QString(InstalacaoTeste &, Ambiente &)> prepara;
        QStringList motivo; // one of these in the engine's text
        QString senha;      // the password the settings give, never shown
    };
    QTemporaryDir home;
    abrePara(home.path());
    db::Connection segura; // holds a database open through the server
    const Caso casos[] = {
        {"arquivo que nao existe",
         false,
         [](InstalacaoTeste &inst, Ambiente &) -> QString {
             QFile::remove(inst.banco());
             return inst.banco();
         },
         // The system's reason comes in the user's language.
         {QStringLiteral("No such file or directory"),
          QStringLiteral("Arquivo ou diretório inexistente")}},
        {"arquivo vazio",
         false,
         [](InstalacaoTeste &inst, Ambiente &) -> QString {
             preencheArquivo(inst.banco(), {});
             return inst.banco();
         },
         {QStringLiteral("not a valid database"), QStringLiteral("I/O error"),
          QStringLiteral("unexpected end of file")}},
        {"arquivo danificado",
         false,
         [](InstalacaoTeste &inst, Ambiente &) -> QString {
             preencheArquivo(inst.banco(), QByteArray(64 * 1024, '\x5A'));
             return inst.banco();
         },
         {QStringLiteral("not a valid database")}},
        {"sem permissao de leitura",
         false,
         [&](InstalacaoTeste &inst, Ambiente &ambiente) -> QString {
             QFile::setPermissions(inst.banco(), QFileDevice::WriteOwner);
             if (geteuid() == 0) {
                 // The tool runs as a user without rights; it can read the installation.
                 const auto u = usuarioSemPrivilegios();
                 if (!u)
                     return QString();
                 const QStringList pastas{inst.pasta(), inst.pasta() + QStringLiteral("/dados"),
                                          inst.pasta() + QStringLiteral("/dados/NORV_8"),
                                          QFileInfo(inst.banco()).path()};
                 for (const QString &p : pastas)
                     abrePara(p);
                 QFile::setPermissions(inst.ini(), QFileDevice::ReadOwner | QFileDevice::ReadOther);
                 QFile::setPermissions(inst.banco(),
                                       QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                 QDir(home.path()).mkdir(QStringLiteral("trava"));
                 abrePara(home.filePath(QStringLiteral("trava")));
                 QFile::setPermissions(home.filePath(QStringLiteral("trava")),
                                       QFileDevice::ReadOther | QFileDevice::WriteOther |
                                           QFileDevice::ExeOther | QFileDevice::ReadOwner |
                                           QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                 QFile::setPermissions(home.path(),
                                       QFileDevice::ReadOther | QFileDevice::WriteOther |
                                           QFileDevice::ExeOther | QFileDevice::ReadOwner |
                                           QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                 ambiente.extra.insert(QStringLiteral("HOME"), home.path());
                 ambiente.extra.insert(QStringLiteral("FIREBIRD_LOCK"),
                                       home.filePath(QStringLiteral("trava")));
                 const Usuario usuario = *u;
                 ambiente.noFilho = [usuario] {
                     if (setgroups(0, nullptr) != 0 || setgid(usuario.gid) != 0 ||
                         setuid(usuario.uid) != 0)
                         _exit(99);
                 };
             }
             return inst.banco();
         },
         {QStringLiteral("Permission denied"), QStringLiteral("Permissão negada")}},
        {"em uso por outro programa",
         true,
         [&](InstalacaoTeste &inst, Ambiente &) -> QString {
             // A server (its own engine, not shared) holds the file.
             abrePara(QFileInfo(inst.banco()).path());
             segura.open(servidor->dono(inst.banco()));
             return inst.banco();
         },
         {QStringLiteral("Database already opened with engine instance, incompatible with "
                         "current")}},
        {"servidor recusa a conexao",
         false,
         [](InstalacaoTeste &inst, Ambiente &) -> QString {
             // Nothing listens on port 1.
             modoServidor(inst, QStringLiteral("127.0.0.1/1"));
             return QStringLiteral("127.0.0.1/1:") + QFileInfo(inst.banco()).path() +
                    QStringLiteral("/NORV2019.FDB");
         },
         {QStringLiteral("Connection refused"), QStringLiteral("Failed to establish")}},
        {"senha errada",
         true,
         [&](InstalacaoTeste &inst, Ambiente &ambiente) -> QString {
             modoServidor(inst, servidor->servidor());
             ambiente.extra.insert(QStringLiteral("ENSINO_DB_PASSWORD"),
                                   QStringLiteral("SenhaErrada9"));
             return servidor->prefixo() + QFileInfo(inst.banco()).path() +
                    QStringLiteral("/NORV2019.FDB");
         },
         {QStringLiteral("user name and password are not defined")},
         QStringLiteral("SenhaErrada9")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.precisaServidor && !servidor)
            continue;
        InstalacaoTeste inst;
        inst.conexao().close();
        Ambiente ambiente;
        const QString banco = c.prepara(inst, ambiente);
        if (banco.isEmpty())
            continue;
        const Execucao e = executa(quadro1(inst.ini()), ambiente);
        segura.close();
        EXPECT_EQ(e.status, 1) << e.erros.toStdString();
        EXPECT_EQ(e.primeiraLinhaDeErro(), kMensagemHost) << e.erros.toStdString();
        EXPECT_TRUE(
            e.erros.contains(QStringLiteral("\nBanco de dados: ") + banco + QLatin1Char('\n')))
            << e.erros.toStdString();
        bool motivo = false;
        for (const QString &m : c.motivo)
            motivo = motivo || e.erros.contains(m);
        EXPECT_TRUE(e.erros.contains(QStringLiteral("\nMotivo: "))) << e.erros.toStdString();
        EXPECT_TRUE(motivo) << e.erros.toStdString();
        EXPECT_FALSE(e.erros.contains(QStringLiteral("wqzo")));
        if (!c.senha.isEmpty()) {
            EXPECT_FALSE(e.erros.contains(c.senha));
        }
        EXPECT_TRUE(e.saida.isEmpty());
    }
}

// The host's own modules, a second accountant and the batch tool use one local database at
// the same time: five runs started together all succeed with the same figures.
TEST(CliBanco, FiveRunsAtOnceOnOneLocalDatabase) {
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    // This process keeps its own connection open meanwhile, as the host would.
    inst.conexao().query(QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
    constexpr int kProcessos = 5;
    QProcess processos[kProcessos];
    for (QProcess &p : processos)
        testecli::inicia(p, quadro1(inst.ini()));
    QByteArray primeira;
    for (QProcess &p : processos) {
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString erros = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << erros.toStdString();
        const QByteArray json = p.readAllStandardOutput();
        EXPECT_TRUE(json.contains("\"ACUMULADO\":1234.56}")) << json.toStdString();
        if (primeira.isEmpty())
            primeira = json;
        EXPECT_EQ(json, primeira);
    }
    inst.conexao().close();
}

// A database path with accents opens whatever the user's locale: the file name travels to
// the engine as UTF-8.
TEST(CliBanco, AnAccentedDatabasePathOpensUnderAnyLocale) {
    InstalacaoTeste inst(QStringLiteral("2019"), QStringLiteral("Conceição do Araguaia"));
    testecli::preencheUmImposto(inst);
    for (const char *locale : {"C", "pt_BR.UTF-8", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        const Execucao e =
            executa(quadro1(inst.ini()), Ambiente{.locale = QString::fromLatin1(locale)});
        EXPECT_EQ(e.status, 0) << e.erros.toStdString();
        EXPECT_TRUE(e.saida.contains("\"ACUMULADO\":1234.56}")) << e.saida.toStdString();
    }
}

// Whoever reads the tool's stderr reads the tool's lines first, whatever Qt thinks of the
// environment it runs in (no runtime folder, no display).
TEST(CliBanco, TheFirstLineOnStderrIsTheTools) {
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    Ambiente ambiente;
    ambiente.sem = {QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("DISPLAY"),
                    QStringLiteral("WAYLAND_DISPLAY")};
    const Execucao ok = executa(quadro1(inst.ini()), ambiente);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.primeiraLinhaDeErro(), QStringLiteral("QUADRO 1: 01/01/2019 a 28/02/2019, R$1"))
        << ok.erros.toStdString();
    const Execucao uso = executa({QStringLiteral("--quadro")}, ambiente);
    EXPECT_EQ(uso.status, 2);
    EXPECT_TRUE(uso.primeiraLinhaDeErro().startsWith(QStringLiteral("norv-ensino-cli: ")))
        << uso.erros.toStdString();
    const Execucao semIni =
        executa(quadro1(inst.pasta() + QStringLiteral("/outra/NORV.INI")), ambiente);
    EXPECT_EQ(semIni.status, 1);
    EXPECT_TRUE(semIni.primeiraLinhaDeErro().startsWith(
        QStringLiteral("Arquivo de configuração não encontrado")))
        << semIni.erros.toStdString();
}
