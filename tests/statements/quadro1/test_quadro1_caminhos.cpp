// The single-scan answers of the query executor against the reference path (one query per
// filter), on the demo municipality's postings of both codings.
#include "demo/demo_data.h"
#include "engine/executor_consultas.h"
#include "host/tdm.h"
#include "statements/quadro1/ensino_q1.h"
#include "tests/support/statements/linhas_dataset.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

// Builds statement 1 for one period end and unit divisor and returns its rows; `caminho` lives for
// the whole call, so `literal` picks the path used by GeraQuadro, true giving the reference rows.
QList<QVariantList> gera(bool literal, const QDate &fim, int divisor) {
    const CaminhoDeReferencia caminho(literal);
    // periodo is shared static state, so both fields are set before every generation and one
    // call's settings never leak into the next.
    TEnsinoQ1::periodo.dataFinal = fim;
    TEnsinoQ1::periodo.DivisorUnidade = divisor;
    ds::ClientDataSet cds;
    TEnsinoQ1::GeraQuadro(cds);
    return testsupport::LinhasDoDataset(cds);
}

class Quadro1Caminhos : public testing::TestWithParam<int> {};

} // namespace

TEST_P(Quadro1Caminhos, OneScanPerGroupGivesTheRowsOfOneQueryPerFilter) {
    testsupport::TestDatabase banco;
    demo::DemoOptions o;
    o.ano = GetParam();
    o.lancamentos = 3000;
    demo::preencheDadosDemo(banco.connection(), o);
    Tdm tdm;
    tdm.abreConexao(banco.userParams());
    tdm.abreCliente();
    // Two period ends (March and December) times divisors 1 and 1000 give four comparisons for
    // each year.
    for (const QDate &fim : {QDate(o.ano, 3, 31), QDate(o.ano, 12, 31)}) {
        for (int divisor : {1, 1000}) {
            SCOPED_TRACE(fim.toString(Qt::ISODate).toStdString() + " / " + std::to_string(divisor));
            const auto referencia = gera(true, fim, divisor);
            // More than 20 reference rows are required first, so the equality below cannot pass on
            // two empty results.
            ASSERT_GT(referencia.size(), 20);
            EXPECT_EQ(gera(false, fim, divisor), referencia);
        }
    }
}

// Each value is the year handed to preencheDadosDemo, and the test runs once per year.
INSTANTIATE_TEST_SUITE_P(Codificacoes, Quadro1Caminhos, testing::Values(2019, 2017));
