// The single-scan answers of the query executor against the reference path (one query per
// filter), on the demo municipality's postings of both codings.
#include "app/tdm.h"
#include "demo/demo_data.h"
#include "engine/executor_consultas.h"
#include "statements/quadro1/ensino_q1.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

QList<QVariantList> linhas(ds::ClientDataSet &cds) {
    QList<QVariantList> out;
    for (cds.first(); !cds.eof(); cds.next()) {
        QVariantList l;
        for (const ds::FieldDef &f : cds.fieldDefs())
            l.append(cds.value(f.name));
        out.append(l);
    }
    return out;
}

QList<QVariantList> gera(bool literal, const QString &fim, int divisor) {
    ExecutorConsultas::defineCaminhoLiteral(literal);
    TEnsinoQ1::periodo.dataFinal = fim;
    TEnsinoQ1::periodo.DivisorUnidade = divisor;
    ds::ClientDataSet cds;
    TEnsinoQ1::GeraQuadro(cds);
    ExecutorConsultas::defineCaminhoLiteral(false);
    return linhas(cds);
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
    const QString ano = QString::number(o.ano);
    const QStringList fins = {QStringLiteral("'31.03.") + ano + QLatin1Char('\''),
                              QStringLiteral("'31.12.") + ano + QLatin1Char('\'')};
    for (const QString &fim : fins) {
        for (int divisor : {1, 1000}) {
            SCOPED_TRACE(fim.toStdString() + " / " + std::to_string(divisor));
            const auto referencia = gera(true, fim, divisor);
            ASSERT_GT(referencia.size(), 20);
            EXPECT_EQ(gera(false, fim, divisor), referencia);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Codificacoes, Quadro1Caminhos, testing::Values(2019, 2017));
