// From a figure to its postings: every detail cell of Statements 1 to 4 and 8 on the demo
// data lists postings whose total is the cell's figure (in reais, where dividing and rounding
// change nothing).
#include "demo/demo_data.h"
#include "engine/lancamentos_celula.h"
#include "host/tdm.h"
#include "statements/catalogo_quadros.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <cmath>

using testsupport::TestDatabase;

namespace {

// The amount fields of each statement's detail rows, and which rows are detail rows.
struct CelulasDoQuadro {
    const char *id;
    QStringList campos;
    std::function<bool(const ds::ClientDataSet &)> detalhe;
};

} // namespace

TEST(LancamentosCelulas, EveryDetailCellOfStatements1To4And8AddsUpToItsFigure) {
    TestDatabase base;
    demo::DemoOptions o;
    o.lancamentos = 2000;
    demo::preencheDadosDemo(base.connection(), o);
    Tdm tdm;
    tdm.abreConexao(base.userParams());
    tdm.abreCliente();
    testsupport::InteracaoGravada interacao;
    testsupport::SaidaGravada saida;
    defineInteracao(&interacao);
    interacao.saida = &saida;

    const auto sempre = [](const ds::ClientDataSet &) { return true; };
    const CelulasDoQuadro quadros[] = {
        {"1",
         {"PREV_INICIAL", "PREV_ATUAL", "ACUMULADO"},
         [](const ds::ClientDataSet &c) {
             return !c.asString(QStringLiteral("RECEITA")).isEmpty();
         }},
        {"2", {"PREV_INICIAL", "PREV_ATUAL", "ACUMULADO"}, sempre},
        {"3", {"INICIAL", "ATUALIZADO", "EMPENHADO", "LIQUIDADO", "PAGO"}, sempre},
        {"4", {"SALDO_ANT", "ENTRADAS", "SAIDAS", "SALDO"}, sempre},
        {"8",
         {"VALOR"},
         [](const ds::ClientDataSet &c) { return c.asInteger(QStringLiteral("SEQ")) == 2; }},
    };
    for (const CelulasDoQuadro &q : quadros) {
        SCOPED_TRACE(q.id);
        auto dm = ProcuraQuadro(QString::fromLatin1(q.id))->cria();
        dm->defineExercicio(QStringLiteral("2019"));
        ASSERT_TRUE(dm->imprime(QStringLiteral("01/01/2019"), QStringLiteral("30/06/2019"),
                                QDate(2019, 1, 1), QDate(2019, 6, 30)))
            << dm->FMsgErro.toStdString();
        ds::ClientDataSet &cds = *dm->datasetsImpressos().first().cds;
        int celulas = 0;
        int comLancamentos = 0;
        for (cds.first(); !cds.eof(); cds.next()) {
            if (!q.detalhe(cds))
                continue;
            const QVariantMap linha = cds.currentValues();
            for (const QString &campo : q.campos) {
                ++celulas;
                // Statement 8 keeps its figures as text in the user's locale.
                const double figura = campo == QStringLiteral("VALOR")
                                          ? QLocale().toDouble(cds.asString(campo))
                                          : cds.asFloat(campo);
                const LancamentosCelula l =
                    ListaLancamentos(dm->origens().parcelas(&cds, linha, campo));
                EXPECT_NEAR(l.total, figura, 0.001)
                    << campo.toStdString() << " "
                    << linha.value(QStringLiteral("TITULO")).toString().toStdString();
                double soma = 0;
                for (const LancamentoCelula &p : l.lancamentos)
                    soma += p.valor;
                EXPECT_NEAR(soma, l.total, 0.001);
                if (!l.lancamentos.isEmpty())
                    ++comLancamentos;
            }
        }
        // Not an empty statement: most cells list postings.
        EXPECT_GT(celulas, 0);
        EXPECT_GT(comLancamentos, celulas / 3) << celulas;
    }
    defineInteracao(nullptr);
}
