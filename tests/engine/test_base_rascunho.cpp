// The private database of a print: its template in the user's cache is used only after its
// checks and made again otherwise, with the right figures every time; a print that cannot have
// a private database reads the host's postings and says so once.
#include "engine/impressao.h"
#include "platform/db/connection.h"
#include "platform/files/private_folder.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/variavel_ambiente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using testsupport::AmbienteQuadro;
using testsupport::VariavelAmbiente;

namespace {

// IPTU collected: 30 in February; marked for the summed postings.
ConsultaAgrupada consulta() {
    ConsultaAgrupada c;
    c.selecao = QStringLiteral("P.CODRE");
    c.valor = QStringLiteral("SUM(P.DEBIT)-SUM(P.CREDI)");
    c.alias = QStringLiteral("VALOR");
    c.origem = QStringLiteral(" FROM CONDIA_TCE P");
    c.filtro = QStringLiteral(" WHERE (P.BALCO LIKE '6212%') AND (P.DATAE <= '31.03.2019')");
    c.agrupamento = QStringLiteral(" GROUP BY P.CODRE");
    c.somas = SomasDaConsulta{.colunas = {QStringLiteral("BALCO"), QStringLiteral("CODRE")},
                              .contas = {QStringLiteral("6212")},
                              .datas = {QDate(2019, 3, 31)}};
    return c;
}

// A print of that one query.
struct Impresso {
    QString valor;
    bool naBasePrivada = false;
};

Impresso imprime() {
    Impressao impressao(dm->Conexao, {}, [] { return PlanoDeLeitura::das({consulta()}); });
    const db::QueryResult r = impressao.executa(consulta());
    return {r.rows.value(0).value(1).toString(), impressao.estatisticas().naPassagem == 1};
}

QString modeloEm(const QString &cache) {
    const QStringList modelos = QDir(cache + QStringLiteral("/norv-ensino"))
                                    .entryList({QStringLiteral("lancamentos-*.fdb")}, QDir::Files);
    return modelos.size() == 1 ? cache + QStringLiteral("/norv-ensino/") + modelos.first()
                               : QString();
}

// The template opened as the engine opens it, to spoil it.
void noModelo(const QString &modelo, const std::function<void(db::Connection &)> &mexe) {
    db::ConnectionParams p;
    p.database = modelo;
    p.user = QStringLiteral("SYSDBA");
    p.charset = QStringLiteral("WIN1252");
    db::Connection c;
    c.open(p);
    mexe(c);
    c.close();
}

} // namespace

TEST(BaseRascunho, ATemplateIsUsedOnlyAfterItsChecks) {
    QTemporaryDir cache;
    const VariavelAmbiente xdg("XDG_CACHE_HOME", cache.path());
    AmbienteQuadro a;
    a.insere({.balco = QStringLiteral("621200000"),
              .codre = QStringLiteral("11120111"),
              .data = QDate(2019, 2, 10),
              .credito = 30});
    ASSERT_EQ(imprime().valor, QStringLiteral("-30.00"));
    const QString modelo = modeloEm(cache.path());
    ASSERT_FALSE(modelo.isEmpty());

    struct Caso {
        const char *caso;
        std::function<void()> estraga;
    };
    const Caso casos[] = {
        {"uma linha a mais",
         [&] {
             // Another account of the group wrote a posting into it.
             noModelo(modelo, [](db::Connection &c) {
                 c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, CREDI) "
                                          "VALUES ('621200000', '11120111', '2019-02-10', "
                                          "1000000)"));
             });
         }},
        {"zero bytes", [&] { QFile(modelo).open(QIODevice::WriteOnly | QIODevice::Truncate); }},
        {"outros podem grava-lo",
         [&] {
             QFile::setPermissions(modelo, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::WriteGroup);
         }},
        {"outra versao do motor",
         [&] {
             noModelo(modelo, [](db::Connection &c) {
                 c.execute(QStringLiteral("COMMENT ON DATABASE IS 'norv-ensino 0 Firebird 2.5.9'"));
             });
         }},
        {"um gatilho",
         [&] {
             noModelo(modelo, [](db::Connection &c) {
                 c.execute(QStringLiteral("CREATE TRIGGER DOBRA FOR CONDIA_TCE BEFORE INSERT AS "
                                          "BEGIN NEW.CREDI = NEW.CREDI * 2; END"));
             });
         }},
        {"uma coluna de outro tipo",
         [&] {
             noModelo(modelo, [](db::Connection &c) {
                 c.execute(QStringLiteral("ALTER TABLE CONDIA_TCE ALTER CODRE TYPE VARCHAR(20)"));
             });
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        c.estraga();
        const Impresso i = imprime();
        EXPECT_EQ(i.valor, QStringLiteral("-30.00"));
        EXPECT_TRUE(i.naBasePrivada);
        // Made again: the user's alone, and trusted by the next print.
        EXPECT_EQ(files::privateFileProblem(modelo), QString());
        const QDateTime feito = QFileInfo(modelo).lastModified();
        EXPECT_EQ(imprime().valor, QStringLiteral("-30.00"));
        EXPECT_EQ(QFileInfo(modelo).lastModified(), feito);
    }
    EXPECT_TRUE(a.interacao.avisos.isEmpty()) << a.interacao.avisos.join(u'\n').toStdString();
}

// Where no private database can be made the figures come from the host's postings, and the
// print says so once, with the reason.
TEST(BaseRascunho, APrintWithoutItsPrivateDatabaseSaysSoOnce) {
    // No folder can be made there.
    const VariavelAmbiente tmpdir("TMPDIR", QStringLiteral("/proc"));
    AmbienteQuadro a;
    a.insere({.balco = QStringLiteral("621200000"),
              .codre = QStringLiteral("11120111"),
              .data = QDate(2019, 2, 10),
              .credito = 30});
    {
        Impressao impressao(dm->Conexao, {}, [] { return PlanoDeLeitura::das({consulta()}); });
        // Three queries, each of its own: the print says it once.
        for (const char *conta : {"6212%", "62120%", "621200%"}) {
            ConsultaAgrupada c = consulta();
            c.filtro.replace(QStringLiteral("6212%"), QLatin1String(conta));
            EXPECT_EQ(impressao.executa(c).rows.value(0).value(1).toString(),
                      QStringLiteral("-30.00"));
        }
    }
    ASSERT_EQ(a.interacao.avisos.size(), 1);
    EXPECT_TRUE(a.interacao.avisos[0].contains(QStringLiteral("mais lento")));
    EXPECT_TRUE(a.interacao.avisos[0].contains(QStringLiteral("Pasta temporária indisponível")))
        << a.interacao.avisos[0].toStdString();
}
