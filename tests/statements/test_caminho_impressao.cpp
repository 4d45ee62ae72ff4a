// What every statement's print path shares, run over the catalogue: the refusal of the
// last-posting check with its focus, the wait window closed on a database error, and datasets
// emptied between prints.
#include "platform/db/db_error.h"
#include "statements/catalogo_quadros.h"
#include "tests/support/qt_printers.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/linhas_dataset.h"

#include <gtest/gtest.h>

using testsupport::AmbienteQuadro;

namespace {

// A revenue collected and an education expense committed in the month of the end date, so
// that every statement has something to add up.
void postings(AmbienteQuadro &a, const QDate &dia) {
    a.insere({.balco = QStringLiteral("621200000"),
              .codre = QStringLiteral("11120111"),
              .data = dia,
              .credito = 1234.56});
    a.insere({.balco = QStringLiteral("622130100"),
              .data = dia,
              .debito = 321.09,
              .fongrupo = QStringLiteral("01"),
              .cdfuncao = 12,
              .cdsubfuncao = 361});
}

bool imprime(TdmRelatorio &dm, int unidade, const QDate &fim) {
    dm.grUnidIndex = unidade;
    dm.defineExercicio(QStringLiteral("2019"));
    return dm.imprime(QStringLiteral("01/01/2019"), fim.toString(QStringLiteral("dd/MM/yyyy")),
                      QDate(2019, 1, 1), fim);
}

QList<QList<QVariantList>> conteudo(TdmRelatorio &dm) {
    QList<QList<QVariantList>> out;
    for (const DatasetImpresso &d : dm.datasetsImpressos())
        out.append(testsupport::LinhasDoDataset(*d.cds));
    return out;
}

class CaminhoImpressao : public testing::TestWithParam<QString> {
protected:
    std::unique_ptr<TdmRelatorio> modulo() {
        const InfoQuadro *q = ProcuraQuadro(GetParam());
        return q ? q->cria() : nullptr;
    }
};

QStringList disponiveis() {
    QStringList ids;
    for (const InfoQuadro &q : CatalogoQuadros()) {
        if (q.disponivel())
            ids.append(q.id);
    }
    return ids;
}

} // namespace

TEST_P(CaminhoImpressao, AnEndMonthAfterTheLastPostingIsRefusedWithTheFocusOnTheEndDate) {
    AmbienteQuadro a;
    postings(a, QDate(2019, 2, 28));
    auto dm = modulo();
    ASSERT_TRUE(dm);
    EXPECT_FALSE(imprime(*dm, 0, QDate(2019, 3, 31)));
    EXPECT_EQ(dm->FMsgErro,
              TdmRelatorio::mensagemUltimoLancamento() +
                  QStringLiteral("\r\rÚltimo lançamento do Diário KORMAT: 28/02/2019."));
    EXPECT_EQ(dm->FComponenteFocus, QStringLiteral("evDataFim"));
    // The check reads the postings for the whole print: the wait window shows from the start,
    // for a refused print too.
    EXPECT_EQ(a.interacao.aguardeAbertos, 1);
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
    EXPECT_EQ(a.saida.apresentados, 0);
}

TEST_P(CaminhoImpressao, ADatabaseErrorReachesTheCallerAndClosesTheWaitWindow) {
    AmbienteQuadro a;
    postings(a, QDate(2019, 3, 10));
    // Every statement filters on the account; the last-posting check reads only the date.
    a.banco().execute(QStringLiteral("ALTER TABLE CONDIA_TCE DROP BALCO"));
    auto dm = modulo();
    ASSERT_TRUE(dm);
    EXPECT_THROW(imprime(*dm, 0, QDate(2019, 3, 31)), db::DbError);
    EXPECT_EQ(a.interacao.aguardeAbertos, 1);
    EXPECT_EQ(a.interacao.aguardeFechados, 1);
    EXPECT_EQ(a.saida.apresentados, 0);
}

TEST_P(CaminhoImpressao, EachPrintStartsFromEmptyDatasets) {
    AmbienteQuadro a;
    postings(a, QDate(2019, 3, 10));
    auto dm = modulo();
    ASSERT_TRUE(dm);
    ASSERT_TRUE(imprime(*dm, 0, QDate(2019, 3, 31))) << dm->FMsgErro.toStdString();
    const auto primeira = conteudo(*dm);
    ASSERT_TRUE(imprime(*dm, 1, QDate(2019, 3, 31)));
    ASSERT_TRUE(imprime(*dm, 0, QDate(2019, 3, 31)));
    EXPECT_EQ(conteudo(*dm), primeira);
    EXPECT_EQ(a.saida.apresentados, 3);
    EXPECT_EQ(a.interacao.aguardeAbertos, 3);
    EXPECT_EQ(a.interacao.aguardeFechados, 3);
}

INSTANTIATE_TEST_SUITE_P(Catalogo, CaminhoImpressao, testing::ValuesIn(disponiveis()),
                         [](const testing::TestParamInfo<QString> &info) {
                             const QString nome = QStringLiteral("Quadro") +
                                                  QString(info.param).remove(QLatin1Char('.'));
                             return nome.toStdString();
                         });
