// The batch tool in the environments it meets: the settings file it is given or a clear
// refusal, no home or a temporary folder that does not exist, and the folders runs killed
// outright left behind, removed at the next start.
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_teste.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

using testecli::Ambiente;
using testecli::Execucao;
using testecli::executa;
using testsupport::InstalacaoTeste;

namespace {

QStringList quadro1(const QString &ini) {
    return {QStringLiteral("--ini"),    ini,
            QStringLiteral("--quadro"), QStringLiteral("1"),
            QStringLiteral("--de"),     QStringLiteral("01/01/2019"),
            QStringLiteral("--ate"),    QStringLiteral("28/02/2019")};
}

// What a run may have left in the file system's root.
QStringList naRaiz() {
    QStringList r =
        QDir(QStringLiteral("/"))
            .entryList({QStringLiteral("norv-ensino*")}, QDir::AllEntries | QDir::Hidden);
    if (QFileInfo::exists(QStringLiteral("/.cache/norv-ensino")))
        r << QStringLiteral(".cache/norv-ensino");
    return r;
}

QStringList pastasDeProcesso(const QString &temporaria) {
    return QDir(temporaria)
        .entryList({QStringLiteral("norv-ensino-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

// A settings file that is missing, or not a file, is named as such; one of another name is a
// usage error (LeArgumentos).
TEST(CliAmbiente, TheSettingsFileIsTheOneNamedOrNamedAsMissing) {
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("NORV.INI"));
    QDir().mkpath(pasta);
    struct Caso {
        const char *caso;
        QString ini;
        QString linha;
    };
    const Caso casos[] = {
        {"nao existe", dir.filePath(QStringLiteral("sem/NORV.INI")),
         QStringLiteral("Arquivo de configuração não encontrado: ") +
             dir.filePath(QStringLiteral("sem/NORV.INI"))},
        {"uma pasta", pasta,
         QStringLiteral("O arquivo de configuração não é um arquivo: ") + pasta},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const Execucao e = executa(quadro1(c.ini));
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.primeiraLinhaDeErro(), c.linha) << e.erros.toStdString();
        EXPECT_FALSE(e.erros.contains(QStringLiteral("NORV2005"))) << e.erros.toStdString();
    }
}

// No home, a home at the root, a TMPDIR that does not exist: the run gives its figures, the
// engine's configuration and the template go to a folder of the user's own, and nothing lands
// in the file system's root. (FIREBIRD is left out: this process set it for itself.)
TEST(CliAmbiente, WithoutAHomeOrWithAMissingTemporaryFolder) {
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    const QStringList antes = naRaiz();
    QTemporaryDir dir;
    const QString temporaria = QDir(dir.path()).canonicalPath();
    const QString cacheTemporario =
        temporaria + QStringLiteral("/norv-ensino-cache-") + QString::number(geteuid());
    struct Caso {
        const char *caso;
        std::function<void(Ambiente &)> prepara;
        QString cache; // where the engine's configuration must be
    };
    const Caso casos[] = {
        {"sem HOME",
         [&](Ambiente &a) {
             a.sem = {QStringLiteral("HOME"), QStringLiteral("XDG_CACHE_HOME"),
                      QStringLiteral("FIREBIRD")};
             a.extra.insert(QStringLiteral("TMPDIR"), temporaria);
         },
         cacheTemporario},
        {"HOME na raiz",
         [&](Ambiente &a) {
             a.sem = {QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("FIREBIRD")};
             a.extra.insert(QStringLiteral("HOME"), QStringLiteral("/"));
             a.extra.insert(QStringLiteral("TMPDIR"), temporaria);
         },
         cacheTemporario},
        {"TMPDIR que nao existe",
         [&](Ambiente &a) {
             a.sem = {QStringLiteral("FIREBIRD")};
             a.extra.insert(QStringLiteral("XDG_CACHE_HOME"), temporaria + QStringLiteral("/xdg"));
             a.extra.insert(QStringLiteral("TMPDIR"), temporaria + QStringLiteral("/sumiu"));
         },
         temporaria + QStringLiteral("/xdg/norv-ensino")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        Ambiente a;
        c.prepara(a);
        const Execucao e = executa(quadro1(inst.ini()), a);
        EXPECT_EQ(e.status, 0) << e.erros.toStdString();
        EXPECT_TRUE(e.saida.contains("\"ACUMULADO\":1234.56}")) << e.saida.toStdString();
        EXPECT_FALSE(e.erros.contains(QStringLiteral("aviso"))) << e.erros.toStdString();
        const QStringList raizes =
            QDir(c.cache).entryList({QStringLiteral("firebird-*")}, QDir::Dirs);
        ASSERT_EQ(raizes.size(), 1) << c.cache.toStdString();
        EXPECT_TRUE(QFileInfo::exists(c.cache + QLatin1Char('/') + raizes[0] +
                                      QStringLiteral("/firebird.conf")));
        EXPECT_EQ(QFileInfo(c.cache).permissions() &
                      (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                       QFileDevice::WriteOther),
                  QFileDevice::Permissions());
        EXPECT_EQ(naRaiz(), antes);
    }
}

// The folders of runs that no longer run go at the next start: one killed outright (SIGKILL)
// in the middle of a print, and one left whole by an earlier run; folders in use, or another
// user's, stay.
TEST(CliAmbiente, FoldersLeftByKilledRunsGoAtTheNextStart) {
    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    QTemporaryDir dir;
    const QString temporaria = QDir(dir.path()).canonicalPath();
    Ambiente a;
    a.extra.insert(QStringLiteral("TMPDIR"), temporaria);

    // A run of every statement killed while its private database exists.
    QTemporaryDir saidas;
    QString deixada;
    for (int tentativa = 0; tentativa < 5 && deixada.isEmpty(); ++tentativa) {
        QProcess p;
        testecli::inicia(p,
                         {QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                          QStringLiteral("todos"), QStringLiteral("--de"),
                          QStringLiteral("01/01/2019"), QStringLiteral("--ate"),
                          QStringLiteral("28/02/2019"), QStringLiteral("--formato"),
                          QStringLiteral("json"), QStringLiteral("--saida"), saidas.path()},
                         a);
        ASSERT_TRUE(p.waitForStarted());
        const QString prefixo =
            QStringLiteral("norv-ensino-") + QString::number(p.processId()) + QLatin1Char('-');
        QElapsedTimer relogio;
        relogio.start();
        while (p.state() == QProcess::Running && relogio.elapsed() < 60000) {
            const QStringList pastas = pastasDeProcesso(temporaria).filter(prefixo);
            if (!pastas.isEmpty() && QFileInfo::exists(temporaria + QLatin1Char('/') + pastas[0] +
                                                       QStringLiteral("/LANCAMENTOS.FDB"))) {
                ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
                deixada = pastas[0];
                break;
            }
            QThread::usleep(500);
        }
        p.waitForFinished(30000);
    }
    ASSERT_FALSE(deixada.isEmpty()) << "no run was caught with its private database";
    ASSERT_TRUE(QFileInfo::exists(temporaria + QLatin1Char('/') + deixada));

    // One of a process that runs, one in use (its lock held), one named otherwise, another
    // user's.
    const QString vivo =
        QStringLiteral("norv-ensino-") + QString::number(getppid()) + QStringLiteral("-aB3dE6");
    const QString emUso = QStringLiteral("norv-ensino-999999-aB3dE6");
    const QString outroNome = QStringLiteral("norv-ensino-aB3dE6");
    for (const QString &p : {vivo, emUso, outroNome})
        ASSERT_TRUE(QDir().mkpath(temporaria + QLatin1Char('/') + p));
    const int trava =
        open(QFile::encodeName(temporaria + QLatin1Char('/') + emUso + QStringLiteral("/.em-uso"))
                 .constData(),
             O_RDWR | O_CREAT, 0600);
    ASSERT_GE(trava, 0);
    ASSERT_EQ(flock(trava, LOCK_EX | LOCK_NB), 0);
    QStringList ficam = {vivo, emUso, outroNome};
    const passwd *outro = getpwnam("nobody");
    if (geteuid() == 0 && outro) {
        const QString alheia = QStringLiteral("norv-ensino-999998-aB3dE6");
        ASSERT_TRUE(QDir().mkpath(temporaria + QLatin1Char('/') + alheia));
        ASSERT_EQ(chown(QFile::encodeName(temporaria + QLatin1Char('/') + alheia).constData(),
                        outro->pw_uid, outro->pw_gid),
                  0);
        ficam << alheia;
    }

    const Execucao e = executa(quadro1(inst.ini()), a);
    EXPECT_EQ(e.status, 0) << e.erros.toStdString();
    close(trava);
    QStringList restantes = pastasDeProcesso(temporaria);
    restantes.removeAll(QStringLiteral("norv-ensino-cache-") + QString::number(geteuid()));
    std::sort(restantes.begin(), restantes.end());
    std::sort(ficam.begin(), ficam.end());
    EXPECT_EQ(restantes, ficam);
}
