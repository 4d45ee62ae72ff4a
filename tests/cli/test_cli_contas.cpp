// Two accounts of one group print from one installation whose data folder the group may write:
// the statement cache files each rewrite stay the group's, and neither account's print fails
// over the other's files. Real accounts, made and removed by the test (as the superuser).
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_teste.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using testecli::Ambiente;
using testecli::Execucao;
using testecli::executa;
using testsupport::InstalacaoTeste;

namespace {

const char *const kGrupo = "norvens24g";
const char *const kContas[] = {"norvens24a", "norvens24b"};

int roda(const QString &programa, const QStringList &args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The group and its two accounts, each with a group of its own as its primary group; gone
// with the object (and before it, if an earlier run left them).
class Contas {
public:
    Contas() {
        remove();
        m_ok = roda(QStringLiteral("groupadd"), {QString::fromLatin1(kGrupo)}) == 0;
        for (const char *conta : kContas)
            m_ok = m_ok &&
                   roda(QStringLiteral("useradd"),
                        {QStringLiteral("-M"), QStringLiteral("-U"), QStringLiteral("-G"),
                         QString::fromLatin1(kGrupo), QStringLiteral("-s"),
                         QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(conta)}) == 0;
    }
    ~Contas() { remove(); }
    bool ok() const { return m_ok; }

private:
    static void remove() {
        for (const char *conta : kContas) {
            roda(QStringLiteral("userdel"), {QString::fromLatin1(conta)});
            roda(QStringLiteral("groupdel"), {QString::fromLatin1(conta)});
        }
        roda(QStringLiteral("groupdel"), {QString::fromLatin1(kGrupo)});
    }
    bool m_ok = false;
};

void modo(const QString &caminho, mode_t m, gid_t grupo = static_cast<gid_t>(-1)) {
    ASSERT_EQ(chown(QFile::encodeName(caminho).constData(), static_cast<uid_t>(-1), grupo), 0);
    ASSERT_EQ(chmod(QFile::encodeName(caminho).constData(), m), 0);
}

// The tool run as `conta`, without a home (its cache goes to `temporaria`), with a lock folder
// of its own.
Ambiente comoConta(const char *conta, const QString &trava, const QString &temporaria) {
    const passwd *p = getpwnam(conta);
    const group *g = getgrnam(kGrupo);
    const uid_t uid = p->pw_uid;
    const gid_t gid = p->pw_gid;
    const gid_t compartilhado = g->gr_gid;
    QDir().mkpath(trava);
    EXPECT_EQ(chown(QFile::encodeName(trava).constData(), uid, gid), 0);
    Ambiente a;
    // The engine's configuration of this process (FIREBIRD) lies in the superuser's home.
    a.sem = {QStringLiteral("HOME"), QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("FIREBIRD")};
    a.extra.insert(QStringLiteral("FIREBIRD_LOCK"), trava);
    a.extra.insert(QStringLiteral("TMPDIR"), temporaria);
    a.noFilho = [uid, gid, compartilhado] {
        if (setgroups(1, &compartilhado) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(99);
    };
    return a;
}

} // namespace

TEST(CliContas, TwoAccountsShareTheCacheFilesOfAGroupWritableDataFolder) {
    if (geteuid() != 0)
        GTEST_SKIP() << "making the two accounts of the case needs the superuser";
    Contas contas;
    ASSERT_TRUE(contas.ok()) << "groupadd/useradd failed";
    const gid_t grupo = getgrnam(kGrupo)->gr_gid;

    InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    const QString dados = QFileInfo(inst.banco()).path();
    // Every folder down to the data folder may be passed; the data folder and the database are
    // the group's.
    for (QString pasta = QFileInfo(dados).path(); pasta != QStringLiteral("/");
         pasta = QFileInfo(pasta).path()) {
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(pasta).constData(), &st), 0);
        if (!(st.st_mode & S_IXOTH))
            modo(pasta, 0755);
    }
    modo(dados, 0775, grupo);
    modo(inst.banco(), 0660, grupo);
    modo(inst.ini(), 0644);
    QTemporaryDir lugar;
    modo(lugar.path(), 0755);
    const QString saidas = lugar.filePath(QStringLiteral("saidas"));
    QDir().mkpath(saidas);
    modo(saidas, 01777);
    const QString temporaria = lugar.filePath(QStringLiteral("tmp"));
    QDir().mkpath(temporaria);
    modo(temporaria, 01777);

    const auto roda = [&](const char *conta, const QString &quadro) {
        Ambiente a =
            comoConta(conta, lugar.filePath(QStringLiteral("trava-") + QString::fromLatin1(conta)),
                      temporaria);
        QString saida = saidas + QLatin1Char('/') + QString::fromLatin1(conta);
        if (quadro != QStringLiteral("todos"))
            saida += QStringLiteral("-q") + quadro + QStringLiteral(".json");
        return executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"), quadro,
                        QStringLiteral("--de"), QStringLiteral("01/01/2019"),
                        QStringLiteral("--ate"), QStringLiteral("28/02/2019"),
                        QStringLiteral("--formato"), QStringLiteral("json"),
                        QStringLiteral("--saida"), saida},
                       a);
    };
    for (const QString &quadro : {QStringLiteral("4"), QStringLiteral("todos")}) {
        for (const char *conta : kContas) {
            SCOPED_TRACE(std::string(conta) + " " + quadro.toStdString());
            const Execucao e = roda(conta, quadro);
            ASSERT_EQ(e.status, 0) << e.erros.toStdString();
            EXPECT_FALSE(e.erros.contains(QStringLiteral("aviso"))) << e.erros.toStdString();
            const QStringList caches =
                QDir(dados).entryList({QStringLiteral("QUELVARQ*.XML")}, QDir::Files);
            // Statement 4's, then those of every statement that writes one.
            EXPECT_EQ(caches.size(), quadro == QStringLiteral("4") ? 1 : 12)
                << caches.join(u' ').toStdString();
            for (const QString &c : caches) {
                struct stat st {};
                ASSERT_EQ(stat(QFile::encodeName(QDir(dados).filePath(c)).constData(), &st), 0);
                EXPECT_EQ(st.st_gid, grupo) << c.toStdString();
                EXPECT_EQ(st.st_mode & 0060, 0060u) << c.toStdString();
            }
        }
    }
}
