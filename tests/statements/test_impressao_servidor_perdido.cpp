// A print in a desktop session whose server is killed in the middle of the print: the
// operation fails with the engine's text, and once the server is back the next print of the
// same session works, on the same shared data module.
#include "demo/host_schema.h"
#include "engine/saida_relatorio.h"
#include "host/interacao.h"
#include "host/tdm.h"
#include "platform/db/db_error.h"
#include "statements/catalogo_quadros.h"
#include "tests/support/lancamentos.h"
#include "tests/support/servidor_privado.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/linhas_dataset.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::ServidorPrivado;

namespace {

// Runs `aoAguardar` when the print shows its wait window: after the last-posting check, as
// the generator starts its queries.
class InteracaoQueMata : public testsupport::InteracaoGravada {
public:
    // Fired at most once: it is emptied before it is called, so the reprint after the restart
    // opens its wait window without killing the server again.
    std::function<void()> aoAguardar;
    void mostraAguarde() override {
        // The base recording runs first, so the killed print still counts as an opened wait
        // window.
        InteracaoGravada::mostraAguarde();
        if (aoAguardar)
            std::exchange(aoAguardar, nullptr)();
    }
};

} // namespace

TEST(ImpressaoServidorPerdido, TheNextPrintOfTheSessionWorksOnceTheServerIsBack) {
    // A missing server program skips the test, unless the run requires the server, in which case
    // it fails.
    if (!ServidorPrivado::instalado()) {
        ASSERT_FALSE(testsupport::TestDatabase::serverRequired())
            << "the Firebird server program is not installed";
        GTEST_SKIP() << "no Firebird server program";
    }
    // A private server, so that killing and restarting it touches no other test's database.
    ServidorPrivado servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << erro.toStdString();
    const QString arquivo = servidor.pasta() + QStringLiteral("/NORV2019.FDB");
    demo::createHostDatabase(servidor.dono(arquivo));
    {
        // This owner connection closes at the end of the block, so only the session's connection
        // is open when the server dies.
        db::Connection dono;
        dono.open(servidor.dono(arquivo));
        testsupport::insereCliente(dono, QStringLiteral("2019"));
        // A debit of 321.09 on 2019-03-10 falls inside the printed quarter, so the first print has
        // rows to compare.
        testsupport::insere(dono, {.balco = QStringLiteral("622130100"),
                                   .data = QDate(2019, 3, 10),
                                   .debito = 321.09,
                                   .fongrupo = QStringLiteral("01"),
                                   .cdfuncao = 12,
                                   .cdsubfuncao = 361});
    }

    InteracaoQueMata interacao;
    testsupport::SaidaGravada saida;
    defineInteracao(&interacao);
    interacao.saida = &saida;
    {
        Tdm tdm;
        tdm.abreConexao(servidor.usuario(arquivo));
        tdm.abreCliente();
        const InfoQuadro *q = ProcuraQuadro(QStringLiteral("3"));
        ASSERT_TRUE(q);
        std::unique_ptr<TdmRelatorio> modulo = q->cria();
        modulo->defineExercicio(QStringLiteral("2019"));
        // Both prints use the same period, so the rows of the second can be compared with the
        // first.
        const auto imprime = [&] {
            return modulo->imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                                   QDate(2019, 1, 1), QDate(2019, 3, 31));
        };

        const auto conteudo = [&] {
            QList<QList<QVariantList>> linhas;
            for (const DatasetImpresso &d : modulo->datasetsImpressos())
                linhas.append(testsupport::LinhasDoDataset(*d.cds));
            return linhas;
        };
        // The baseline print on a live server.
        ASSERT_TRUE(imprime()) << modulo->FMsgErro.toStdString();
        const auto antes = conteudo();
        ASSERT_FALSE(antes.isEmpty());

        // The kill happens at the wait window, which comes after the last-posting check, while the
        // generator runs its queries.
        interacao.aoAguardar = [&] { servidor.mata(); };
        try {
            imprime();
            FAIL() << "the print ran on a dead server";
        } catch (const db::DbError &e) {
            // The failure must surface as a lost-connection DbError carrying the engine's text,
            // not as a false return.
            EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
            EXPECT_FALSE(e.message().isEmpty());
        }
        // Every wait window opened was closed, even though the print threw.
        EXPECT_EQ(interacao.aguardeAbertos, interacao.aguardeFechados);
        // Only the first print reached the output; the failed one presented nothing.
        EXPECT_EQ(saida.apresentados, 1);

        ASSERT_TRUE(servidor.inicia(&erro)) << erro.toStdString();
        // The same module and session print again, without a new Tdm or connection.
        ASSERT_TRUE(imprime()) << modulo->FMsgErro.toStdString();
        EXPECT_EQ(saida.apresentados, 2);
        EXPECT_EQ(conteudo(), antes);
    }
    // Clears the global interaction before the local it points to goes out of scope.
    defineInteracao(nullptr);
}
