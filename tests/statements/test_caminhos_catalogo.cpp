// Every statement printed through the executor's single-scan answers and through the reference
// path (one query per filter) gives the same datasets, field by field and row by row, on demo
// municipalities of both codings, in reais and in thousands, with and without an index on the
// account.
#include "demo/demo_data.h"
#include "engine/executor_consultas.h"
#include "host/tdm.h"
#include "statements/catalogo_quadros.h"
#include "tests/support/lancamentos.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/linhas_dataset.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

struct Base {
    int ano;
    quint32 semente;
    bool indice;
};

QList<QList<QVariantList>> imprime(const InfoQuadro &q, bool referencia, int ano, int unidade) {
    const CaminhoDeReferencia caminho(referencia);
    auto dm = q.cria();
    dm->grUnidIndex = unidade;
    dm->defineExercicio(QString::number(ano));
    const QString a = QString::number(ano);
    EXPECT_TRUE(dm->imprime(QStringLiteral("01/01/") + a, QStringLiteral("30/06/") + a,
                            QDate(ano, 1, 1), QDate(ano, 6, 30)))
        << dm->FMsgErro.toStdString();
    QList<QList<QVariantList>> out;
    for (const DatasetImpresso &d : dm->datasetsImpressos())
        out.append(testsupport::LinhasDoDataset(*d.cds));
    return out;
}

// Postings the demo municipality does not have: a revenue with a deduction only (its group is
// in the scan of a row but not in every pass), codes that are empty or look like patterns,
// NULLs where the host allows them, and dates on the edges of the period and just past it.
void insereEstranhos(db::Connection &c, int ano) {
    const QDate inicio(ano, 1, 1), fim(ano, 6, 30), depois(ano, 7, 1);
    const auto l = [](const char *balco, const char *codre, const QDate &d, double deb,
                      double cre) {
        return testsupport::Lancamento{.balco = QLatin1String(balco),
                                       .codre = QLatin1String(codre),
                                       .data = d,
                                       .debito = deb,
                                       .credito = cre};
    };
    for (const testsupport::Lancamento &x : {
             l("621320000", "11120112X", fim, 0, 12.34),
             l("621390000", "19311300", inicio, 5.55, 0),
             l("621200000", "1112011_", fim, 0, 7.77),
             l("621200000", "", inicio, 0, 3.21),
             l("521100000", "11120111", depois, 1000, 0),
             l("621200000", "17180121", depois, 0, 99.99),
         })
        testsupport::insere(c, x);
    testsupport::Lancamento semGrupo = l("622130100", "", fim, 45.6, 0);
    semGrupo.ug = QVariant();
    semGrupo.cdfuncao = 12;
    semGrupo.cdsubfuncao = 361;
    testsupport::insere(c, semGrupo);
    testsupport::Lancamento vinculado = l("621200000", "17180511", inicio, 0, 8.9);
    vinculado.fongrupo = QStringLiteral("05");
    vinculado.vingrupo = QStringLiteral("220");
    vinculado.vincodigo = QStringLiteral("000");
    testsupport::insere(c, vinculado);
}

class CaminhosCatalogo : public testing::TestWithParam<Base> {};

} // namespace

TEST_P(CaminhosCatalogo, SingleScanAnswersGiveTheReferenceDatasets) {
    const Base b = GetParam();
    testsupport::TestDatabase banco;
    demo::DemoOptions o;
    o.ano = b.ano;
    o.lancamentos = 3000;
    o.semente = b.semente;
    o.indiceBalco = b.indice;
    demo::preencheDadosDemo(banco.connection(), o);
    insereEstranhos(banco.connection(), b.ano);
    Tdm tdm;
    tdm.abreConexao(banco.userParams());
    tdm.abreCliente();
    testsupport::InteracaoGravada interacao;
    testsupport::SaidaGravada saida;
    defineInteracao(&interacao);
    defineSaidaRelatorio(&saida);
    for (const InfoQuadro &q : CatalogoQuadros()) {
        if (!q.disponivel())
            continue;
        for (const int unidade : {0, 1}) {
            SCOPED_TRACE(q.caption.toStdString() + (unidade ? " R$1000" : " R$1"));
            const auto referencia = imprime(q, true, b.ano, unidade);
            EXPECT_EQ(imprime(q, false, b.ano, unidade), referencia);
        }
    }
    defineSaidaRelatorio(nullptr);
    defineInteracao(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Demo, CaminhosCatalogo,
                         testing::Values(Base{2019, 2019, false}, Base{2019, 11, true},
                                         Base{2017, 7, false}, Base{2017, 23, true}),
                         [](const testing::TestParamInfo<Base> &info) {
                             return std::to_string(info.param.ano) + "_semente" +
                                    std::to_string(info.param.semente) +
                                    (info.param.indice ? "_indice" : "");
                         });
