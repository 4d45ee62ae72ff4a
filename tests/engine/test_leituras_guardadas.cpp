// The postings' sums kept between prints: what they give any later print (other dates, fewer
// columns or accounts) is what a fresh reading gives, from memory or from their file; every
// kind of change to the postings between two prints makes the next one read them again; and a
// file is used only when it can be trusted.
#include "demo/demo_data.h"
#include "engine/agregado_lancamentos.h"
#include "engine/leituras_guardadas.h"
#include "tests/support/lancamentos.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

struct Somas {
    QList<QVariantList> linhas;
    long long lancamentos = 0;
    QVariant ultimaData;
    bool operator==(const Somas &) const = default;
};

void PrintTo(const Somas &s, std::ostream *os) {
    *os << s.linhas.size() << " linhas, " << s.lancamentos << " lançamentos";
}

Somas resumo(const AgregadoLancamentos &a) {
    Somas s;
    for (const AgregadoLancamentos::Linha &l : a.linhas()) {
        QVariantList v = l.chave;
        v << l.data << (l.debito ? QVariant(*l.debito) : QVariant())
          << (l.credito ? QVariant(*l.credito) : QVariant());
        s.linhas.append(v);
    }
    s.lancamentos = a.lancamentos();
    s.ultimaData = a.ultimaData();
    return s;
}

// What a print of `plano` reads from the postings themselves.
Somas fresca(db::Connection &c, const PlanoDeLeitura &plano) {
    return resumo(AgregadoLancamentos(c, plano));
}

Somas daGuardada(db::Connection &c, const LeiturasGuardadas::Atual &a,
                 const PlanoDeLeitura &plano) {
    return resumo(AgregadoLancamentos(c, *a.somas, plano, a.ultimaData));
}

PlanoDeLeitura plano(const QStringList &colunas, const QStringList &contas,
                     const QList<QDate> &datas) {
    PlanoDeLeitura p;
    p.colunas = colunas;
    p.contas = contas;
    p.datas = datas;
    return p;
}

const QStringList kContaReceita = {QStringLiteral("BALCO"), QStringLiteral("CODRE")};

// Postings a print of the first half of 2019 tells apart: on the period's last day at midnight
// and later that day, without a date, without a unit, on the last day of the year late.
void insereBordas(db::Connection &c) {
    testsupport::insere(c, {.balco = QStringLiteral("621200000"),
                            .codre = QStringLiteral("11120111"),
                            .data = QDate(2019, 6, 30),
                            .credito = 1.25});
    c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, MES, CREDI, UG) "
                             "VALUES ('621200000', '11120111', ?, '06', 2.5, NULL)"),
              {QDateTime(QDate(2019, 6, 30), QTime(10, 30), Qt::UTC)});
    c.execute(QStringLiteral(
        "INSERT INTO CONDIA_TCE (BALCO, DATAE, DEBIT) VALUES ('521100000', NULL, 3)"));
    c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, MES, CREDI, UG) "
                             "VALUES ('621300000', '11120112', ?, '12', 4, 1)"),
              {QDateTime(QDate(2019, 12, 31), QTime(23, 0), Qt::UTC)});
}

} // namespace

// Sums read once, with every column and account, answer prints of other dates, fewer columns
// and fewer accounts exactly as a reading made for each of them; so do the same sums written
// to their file and read back, and sums read for some accounts a print of fewer.
TEST(LeiturasGuardadas, KeptSumsGiveWhatAFreshReadingGives) {
    testsupport::TestDatabase banco;
    demo::DemoOptions o;
    o.lancamentos = 2000;
    o.semente = 31;
    demo::preencheDadosDemo(banco.connection(), o);
    insereBordas(banco.connection());
    db::Connection leitor;
    leitor.open(banco.userParams());

    const QList<PlanoDeLeitura> planos = {
        PlanoDeLeitura::completo({QDate(2019, 6, 30)}),
        PlanoDeLeitura::completo({QDate(2019, 1, 31), QDate(2019, 3, 31), QDate(2019, 12, 31)}),
        PlanoDeLeitura::completo({}),
        plano(kContaReceita, {QStringLiteral("6212")}, {QDate(2019, 9, 30)}),
        plano({QStringLiteral("BALCO"), QStringLiteral("MES")},
              {QStringLiteral("521"), QStringLiteral("62131")},
              {QDate(2019, 2, 28), QDate(2019, 6, 29)}),
    };
    QTemporaryDir pasta;
    LeiturasGuardadas guardadas(pasta.path());
    const LeiturasGuardadas::Atual todas =
        guardadas.atual(leitor, PlanoDeLeitura::completo({}), {});
    ASSERT_EQ(todas.origem, LeiturasGuardadas::Origem::Lida);
    const auto doArquivo =
        SomasDiarias::de(todas.somas->grava(QStringLiteral("base")), QStringLiteral("base"));
    ASSERT_TRUE(doArquivo);
    LeiturasGuardadas algumas{QString()};
    const LeiturasGuardadas::Atual daReceita =
        algumas.atual(leitor, plano(kContaReceita, {QStringLiteral("62")}, {}), {});
    for (const PlanoDeLeitura &p : planos) {
        SCOPED_TRACE(p.colunas.join(QLatin1Char(',')).toStdString() + " / " +
                     p.contas.join(QLatin1Char(',')).toStdString());
        const Somas esperadas = fresca(leitor, p);
        ASSERT_FALSE(esperadas.linhas.isEmpty());
        EXPECT_EQ(daGuardada(leitor, todas, p), esperadas);
        EXPECT_EQ(resumo(AgregadoLancamentos(leitor, *doArquivo, p, todas.ultimaData)), esperadas);
        if (daReceita.somas->cobre(p)) {
            EXPECT_EQ(daGuardada(leitor, daReceita, p), esperadas);
        }
    }
    // A print of any account cannot be answered by sums of some.
    EXPECT_FALSE(daReceita.somas->cobre(PlanoDeLeitura::completo({})));
    EXPECT_THROW(
        AgregadoLancamentos(leitor, *daReceita.somas, PlanoDeLeitura::completo({}), QVariant()),
        std::invalid_argument);
}

namespace {

struct Mudanca {
    const char *nome;
    std::function<void(db::Connection &dono, const db::ConnectionParams &params,
                       const std::function<void()> &primeiraLeitura)>
        faz;
};

// The postings of the change fixture: three days of two revenues and an expense.
void preencheMudancas(db::Connection &c) {
    const auto receita = [&](const char *codre, const QDate &d, double valor) {
        testsupport::insere(c, {.balco = QStringLiteral("621200000"),
                                .codre = QLatin1String(codre),
                                .data = d,
                                .credito = valor});
    };
    receita("11120111", QDate(2019, 3, 10), 100);
    receita("11120111", QDate(2019, 5, 20), 200);
    receita("11120112", QDate(2019, 5, 20), 300);
    receita("11120112", QDate(2019, 8, 1), 400);
    testsupport::insere(c, {.balco = QStringLiteral("522910100"),
                            .data = QDate(2019, 4, 2),
                            .debito = 50,
                            .cdfuncao = 12});
}

// A database of the change fixture's postings and a reader's own attachment to it.
struct BancoDeMudancas {
    testsupport::TestDatabase banco;
    db::Connection leitor;
    BancoDeMudancas() {
        preencheMudancas(banco.connection());
        leitor.open(banco.userParams());
    }
};

const char *kReceita = "BALCO = '621200000' AND CODRE = '11120111' AND DATAE = '2019-03-10'";

// `comando` run on the revenue posting of 10 March, after the first reading.
decltype(Mudanca::faz) naReceita(const char *comando) {
    return [comando](db::Connection &c, const db::ConnectionParams &,
                     const std::function<void()> &ler) {
        ler();
        c.execute(QLatin1String(comando) + QStringLiteral(" WHERE ") + QLatin1String(kReceita));
    };
}

// Each change a host makes, done after the first reading (the last one by a transaction that
// started before it and commits after it).
const Mudanca kMudancas[] = {
    {"insert",
     [](db::Connection &c, const db::ConnectionParams &, const std::function<void()> &ler) {
         ler();
         testsupport::insere(c, {.balco = QStringLiteral("621200000"),
                                 .codre = QStringLiteral("11120111"),
                                 .data = QDate(2019, 3, 10),
                                 .credito = 0.01});
     }},
    {"update of an amount", naReceita("UPDATE CONDIA_TCE SET CREDI = 100.01")},
    {"update of a code", naReceita("UPDATE CONDIA_TCE SET CODRE = '11120112'")},
    {"update of a date within the same month",
     naReceita("UPDATE CONDIA_TCE SET DATAE = '2019-03-11'")},
    {"update that writes the same values", naReceita("UPDATE CONDIA_TCE SET CREDI = CREDI")},
    {"delete", naReceita("DELETE FROM CONDIA_TCE")},
    {"an old transaction moving an amount between two rows",
     [](db::Connection &c, const db::ConnectionParams &params, const std::function<void()> &ler) {
         db::Connection antiga;
         antiga.open(params);
         antiga.startTransaction();
         antiga.query(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"));
         // A newer transaction writes a posting before the reading: the newest version read is
         // not the old transaction's.
         testsupport::insere(c, {.balco = QStringLiteral("621200000"),
                                 .codre = QStringLiteral("11120111"),
                                 .data = QDate(2019, 9, 1),
                                 .credito = 1});
         ler();
         // The year's total, the count and the newest version stay as they were.
         antiga.execute(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = CREDI - 50 WHERE "
                                       "CODRE = '11120112' AND DATAE = '2019-05-20'"));
         antiga.execute(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = CREDI + 50 WHERE "
                                       "CODRE = '11120112' AND DATAE = '2019-08-01'"));
         antiga.commit();
     }},
};

} // namespace

// Between two prints the host inserts, updates or deletes postings: the second print reads
// them again, whether its sums were kept in memory or in a file, and its sums are those of a
// fresh reading for any period; without a change the kept sums answer.
TEST(LeiturasGuardadas, EachChangeBetweenTwoPrintsIsReadAgain) {
    const PlanoDeLeitura maio = PlanoDeLeitura::completo({QDate(2019, 3, 10), QDate(2019, 5, 31)});
    for (const Mudanca &m : kMudancas) {
        SCOPED_TRACE(m.nome);
        BancoDeMudancas b;
        testsupport::TestDatabase &banco = b.banco;
        db::Connection &leitor = b.leitor;
        QTemporaryDir pasta;
        LeiturasGuardadas sessao(pasta.path());
        // Sums of the revenue accounts only, checked by the pass over every posting.
        LeiturasGuardadas receitas{QString()};
        // The same, the change following their reading at once (while the print goes on),
        // read in stretches (the count that plans them made on the snapshot).
        LeiturasGuardadas logoApos{QString()};
        const OpcoesLeitura emTrechos{.leitores = 3};
        const PlanoDeLeitura marco = PlanoDeLeitura::completo({QDate(2019, 3, 31)});
        const PlanoDeLeitura receitasDeMaio =
            plano(kContaReceita, {QStringLiteral("6212")}, {QDate(2019, 5, 31)});
        m.faz(banco.connection(), banco.userParams(), [&] {
            EXPECT_EQ(sessao.atual(leitor, marco, {}).origem, LeiturasGuardadas::Origem::Lida);
            EXPECT_EQ(sessao.atual(leitor, maio, {}).origem, LeiturasGuardadas::Origem::Memoria);
            EXPECT_EQ(LeiturasGuardadas(pasta.path()).atual(leitor, maio, {}).origem,
                      LeiturasGuardadas::Origem::Arquivo);
            EXPECT_EQ(receitas.atual(leitor, receitasDeMaio, {}).origem,
                      LeiturasGuardadas::Origem::Lida);
            EXPECT_EQ(receitas.atual(leitor, receitasDeMaio, {}).origem,
                      LeiturasGuardadas::Origem::Memoria);
            // Handed over while the engine's pass goes on, which then confirms them.
            const LeiturasGuardadas::Atual adiadas[] = {
                sessao.atual(leitor, maio, {}, true),
                LeiturasGuardadas(pasta.path()).atual(leitor, maio, {}, true),
                receitas.atual(leitor, receitasDeMaio, {}, true)};
            for (const LeiturasGuardadas::Atual &a : adiadas) {
                EXPECT_NE(a.origem, LeiturasGuardadas::Origem::Lida);
                EXPECT_TRUE(a.confirmacao.valid());
                EXPECT_TRUE(a.confirmada());
            }
            // Every posting's state is known with them, which one pass with no filter confirms.
            EXPECT_TRUE(adiadas[2].somas->geral());
            const LeiturasGuardadas::Atual logo = logoApos.atual(leitor, receitasDeMaio, emTrechos);
            EXPECT_EQ(logo.origem, LeiturasGuardadas::Origem::Lida);
            EXPECT_TRUE(logo.somas->geral());
        });
        const LeiturasGuardadas::Atual lidasDeNovo =
            logoApos.atual(leitor, receitasDeMaio, emTrechos);
        EXPECT_EQ(lidasDeNovo.origem, LeiturasGuardadas::Origem::Lida);
        EXPECT_EQ(daGuardada(leitor, lidasDeNovo, receitasDeMaio), fresca(leitor, receitasDeMaio));
        // Handed over again before the pass ends, they are found out of date.
        const LeiturasGuardadas::Atual receitasAdiadas =
            receitas.atual(leitor, receitasDeMaio, {}, true);
        EXPECT_EQ(receitasAdiadas.origem, LeiturasGuardadas::Origem::Memoria);
        EXPECT_FALSE(receitasAdiadas.confirmada());
        const LeiturasGuardadas::Atual receitasDepois = receitas.atual(leitor, receitasDeMaio, {});
        EXPECT_EQ(receitasDepois.origem, LeiturasGuardadas::Origem::Lida);
        EXPECT_EQ(daGuardada(leitor, receitasDepois, receitasDeMaio),
                  fresca(leitor, receitasDeMaio));
        const Somas esperadas = fresca(leitor, maio);
        LeiturasGuardadas proximaExecucao(pasta.path());
        // The batch tool's next run (the file), then the session (its memory).
        for (LeiturasGuardadas *g : {&proximaExecucao, &sessao}) {
            const LeiturasGuardadas::Atual adiada = g->atual(leitor, maio, {}, true);
            EXPECT_NE(adiada.origem, LeiturasGuardadas::Origem::Lida);
            EXPECT_TRUE(adiada.confirmacao.valid());
            EXPECT_FALSE(adiada.confirmada());
            const LeiturasGuardadas::Atual a = g->atual(leitor, maio, {});
            EXPECT_EQ(a.origem, LeiturasGuardadas::Origem::Lida);
            EXPECT_EQ(daGuardada(leitor, a, maio), esperadas);
        }
        // Read again, they answer the print after.
        EXPECT_EQ(sessao.atual(leitor, maio, {}).origem, LeiturasGuardadas::Origem::Memoria);
    }
}

namespace {

// What `faz` gives while no other attachment to the database can be made (its file gone from
// its path, as a server limiting attachments refuses one); null when it threw.
std::optional<LeiturasGuardadas::Atual>
semOutraConexao(testsupport::TestDatabase &banco,
                const std::function<LeiturasGuardadas::Atual()> &faz) {
    const QString arquivo = banco.filePath();
    const QString movido = arquivo + QStringLiteral(".movido");
    if (!QFile::rename(arquivo, movido))
        return std::nullopt;
    std::optional<LeiturasGuardadas::Atual> a;
    try {
        a = faz();
    } catch (...) {
    }
    EXPECT_TRUE(QFile::rename(movido, arquivo));
    return a;
}

} // namespace

// When a second attachment cannot be made (here the database's file is gone from its path, as
// a server limiting attachments refuses one), kept sums wait for the engine's pass as before.
TEST(LeiturasGuardadas, WithoutASecondAttachmentThePassIsWaitedFor) {
    BancoDeMudancas b;
    testsupport::TestDatabase &banco = b.banco;
    db::Connection &leitor = b.leitor;
    LeiturasGuardadas sessao{QString()};
    const PlanoDeLeitura maio = PlanoDeLeitura::completo({QDate(2019, 5, 31)});
    ASSERT_EQ(sessao.atual(leitor, maio, {}).origem, LeiturasGuardadas::Origem::Lida);
    const std::optional<LeiturasGuardadas::Atual> a =
        semOutraConexao(banco, [&] { return sessao.atual(leitor, maio, {}, true); });
    ASSERT_TRUE(a);
    EXPECT_EQ(a->origem, LeiturasGuardadas::Origem::Memoria);
    EXPECT_FALSE(a->confirmacao.valid());
    EXPECT_TRUE(a->confirmada());
    EXPECT_EQ(daGuardada(leitor, *a, maio), fresca(leitor, maio));
}

// Sums of some accounts read when no second attachment could be made for the snapshot of every
// posting (the database's file moved away meanwhile) are confirmed by the pass over their own
// accounts: a change elsewhere leaves them, one of theirs is read again.
TEST(LeiturasGuardadas, SumsOfSomeAccountsWithoutTheSnapshotAreConfirmedByTheirOwnPass) {
    BancoDeMudancas b;
    testsupport::TestDatabase &banco = b.banco;
    db::Connection &leitor = b.leitor;
    QTemporaryDir pasta;
    LeiturasGuardadas sessao(pasta.path());
    const PlanoDeLeitura receitas =
        plano(kContaReceita, {QStringLiteral("6212")}, {QDate(2019, 5, 31)});
    const std::optional<LeiturasGuardadas::Atual> lidas =
        semOutraConexao(banco, [&] { return sessao.atual(leitor, receitas, {}); });
    ASSERT_TRUE(lidas);
    EXPECT_EQ(lidas->origem, LeiturasGuardadas::Origem::Lida);
    EXPECT_FALSE(lidas->somas->geral());

    banco.connection().execute(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = 51 WHERE "
                                              "BALCO = '522910100'"));
    for (bool adiada : {false, true}) {
        const LeiturasGuardadas::Atual a = sessao.atual(leitor, receitas, {}, adiada);
        EXPECT_EQ(a.origem, LeiturasGuardadas::Origem::Memoria);
        EXPECT_TRUE(a.confirmada());
    }
    EXPECT_EQ(LeiturasGuardadas(pasta.path()).atual(leitor, receitas, {}).origem,
              LeiturasGuardadas::Origem::Arquivo);
    banco.connection().execute(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = 101 WHERE ") +
                               QLatin1String(kReceita));
    EXPECT_FALSE(sessao.atual(leitor, receitas, {}, true).confirmada());
    const LeiturasGuardadas::Atual depois = sessao.atual(leitor, receitas, {});
    EXPECT_EQ(depois.origem, LeiturasGuardadas::Origem::Lida);
    EXPECT_EQ(daGuardada(leitor, depois, receitas), fresca(leitor, receitas));
}

// A file of kept sums is used only when it is whole, of this database, the user's own and
// writable by nobody else; otherwise the postings are read again (and the file replaced).
TEST(LeiturasGuardadas, AFileIsUsedOnlyWhenItCanBeTrusted) {
    testsupport::TestDatabase banco, outra;
    preencheMudancas(banco.connection());
    preencheMudancas(outra.connection());
    db::Connection leitor, leitorOutra;
    leitor.open(banco.userParams());
    leitorOutra.open(outra.userParams());
    const PlanoDeLeitura p = PlanoDeLeitura::completo({QDate(2019, 5, 31)});
    const Somas esperadas = fresca(leitor, p);

    const std::function<void(const QString &)> estragos[] = {
        [](const QString &f) {
            QFile a(f);
            ASSERT_TRUE(a.open(QIODevice::ReadWrite));
            a.seek(a.size() / 2);
            char c = 0;
            a.getChar(&c);
            a.seek(a.size() / 2);
            a.putChar(static_cast<char>(c ^ 1));
        },
        [](const QString &f) { QFile::resize(f, QFileInfo(f).size() - 40); },
        [](const QString &f) {
            QFile::setPermissions(f, QFile::permissions(f) | QFileDevice::WriteOther);
        },
        [](const QString &f) { QFile::resize(f, 0); },
    };
    int caso = 0;
    for (const auto &estraga : estragos) {
        SCOPED_TRACE(caso++);
        QTemporaryDir pasta;
        LeiturasGuardadas(pasta.path()).atual(leitor, p, {});
        const QStringList arquivos = QDir(pasta.path()).entryList({QStringLiteral("somas-*")});
        ASSERT_EQ(arquivos.size(), 1);
        estraga(pasta.filePath(arquivos[0]));
        const LeiturasGuardadas::Atual a = LeiturasGuardadas(pasta.path()).atual(leitor, p, {});
        EXPECT_EQ(a.origem, LeiturasGuardadas::Origem::Lida);
        EXPECT_EQ(daGuardada(leitor, a, p), esperadas);
        // Replaced by one that is used.
        EXPECT_EQ(LeiturasGuardadas(pasta.path()).atual(leitor, p, {}).origem,
                  LeiturasGuardadas::Origem::Arquivo);
    }

    // Another database's file under this one's name: it names the other database.
    QTemporaryDir pasta;
    LeiturasGuardadas(pasta.path()).atual(leitorOutra, p, {});
    const QString daOutra =
        pasta.filePath(QDir(pasta.path()).entryList({QStringLiteral("somas-*")}).value(0));
    LeiturasGuardadas(pasta.path()).atual(leitor, p, {});
    QStringList arquivos = QDir(pasta.path()).entryList({QStringLiteral("somas-*")});
    ASSERT_EQ(arquivos.size(), 2);
    arquivos.removeAll(QFileInfo(daOutra).fileName());
    QFile::remove(pasta.filePath(arquivos[0]));
    ASSERT_TRUE(QFile::copy(daOutra, pasta.filePath(arquivos[0])));
    EXPECT_EQ(LeiturasGuardadas(pasta.path()).atual(leitor, p, {}).origem,
              LeiturasGuardadas::Origem::Lida);

    // A change of the postings' table (a column's type) names another database.
    LeiturasGuardadas sessao{QString()};
    sessao.atual(leitor, p, {});
    banco.connection().execute(
        QStringLiteral("ALTER TABLE CONDIA_TCE ALTER COLUMN CODRE TYPE VARCHAR(40)"));
    leitor.close();
    leitor.open(banco.userParams());
    EXPECT_EQ(sessao.atual(leitor, p, {}).origem, LeiturasGuardadas::Origem::Lida);
}
