// A composite row of Statement 5 lists exactly the Statement 3 rows it was summed from, each
// with the postings it is made of.
#include "engine/lancamentos_celula.h"
#include "statements/quadro5/dm_quadro5.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

Classificacao classe(const char *vin, const char *catec) {
    return {361, QStringLiteral("02"), QString::fromLatin1(vin), QString::fromLatin1(catec)};
}

} // namespace

// FUNDEB (02), subfunction 361, in Statement 3's order (link, then category):
//   C: link 262, teaching staff 3.1.90.11.01, paid 700.00 (an appropriation line by its
//      category, no execution line: 262 is not a teaching-staff link);
//   B: link 271, retirement 3.1.90.01.01, paid 300.00 (execution only: not a teaching-staff
//      category);
//   A: link 271, teaching staff 3.1.90.11.01, appropriation 5,000.00 and paid 2,500.00.
// Own resources (01) paid 900.00: no row of Statement 5.
// Row 2 ("MAGISTÉRIO"): its appropriation adds up C and A, its execution B and A (2,800.00).
TEST(Quadro5Fontes, ACompositeRowListsExactlyItsSourceRows) {
    AmbienteQuadro a;
    a.insere(Dotacao(classe("271", "3.1.90.11.01"), 5000.00));
    a.insere(Despesa(classe("271", "3.1.90.11.01"), Fase::Pago, 2500.00));
    a.insere(Despesa(classe("271", "3.1.90.01.01"), Fase::Pago, 300.00));
    a.insere(Despesa(classe("262", "3.1.90.11.01"), Fase::Pago, 700.00));
    a.insere(
        Despesa({361, QStringLiteral("01"), QStringLiteral("221"), QStringLiteral("3.3.90.30.00")},
                Fase::Pago, 900.00));
    TdmQuadro5 dm;
    dm.defineExercicio(QStringLiteral("2019"));
    ASSERT_TRUE(dm.imprime(QStringLiteral("01/01/2019"), QStringLiteral("31/03/2019"),
                           QDate(2019, 1, 1), QDate(2019, 3, 31)))
        << dm.FMsgErro.toStdString();
    ASSERT_TRUE(dm.cdsQ5C.locate(QStringLiteral("ORDEM"), {2}));
    const QList<LinhaFonte> fontes = dm.origens().fontes(&dm.cdsQ5C, dm.cdsQ5C.currentValues());
    QStringList lidas;
    for (const LinhaFonte &f : fontes) {
        lidas.append(f.dataset + u' ' + f.campo + u' ' + QString::number(f.valor));
        // Each opens its own postings, which add up to it.
        EXPECT_DOUBLE_EQ(ListaLancamentos(f.parcelas).total, f.valor) << f.campo.toStdString();
    }
    EXPECT_EQ(lidas,
              QStringList({"cdsQ3 ATUALIZADO 0", "cdsQ3 ATUALIZADO 5000", "cdsQ3 EMPENHADO 300",
                           "cdsQ3 EMPENHADO 2500", "cdsQ3 LIQUIDADO 300", "cdsQ3 LIQUIDADO 2500",
                           "cdsQ3 PAGO 300", "cdsQ3 PAGO 2500"}));
    // The postings of A's paid amount: the one payment.
    ASSERT_EQ(fontes.size(), 8);
    const LancamentosCelula pago = ListaLancamentos(fontes[7].parcelas);
    ASSERT_EQ(pago.lancamentos.size(), 1);
    EXPECT_EQ(pago.lancamentos[0].conta, QStringLiteral("622130400"));
    // A net line lists the lines of its own statement it was computed from (row 2 less rows 10
    // and 11: retirement 300.00, no pension), each with its own sources.
    ASSERT_TRUE(dm.cdsQ5C.locate(QStringLiteral("ORDEM"), {31}));
    const QList<LinhaFonte> liquida = dm.origens().fontes(&dm.cdsQ5C, dm.cdsQ5C.currentValues());
    QStringList linhas;
    for (const LinhaFonte &f : liquida)
        linhas.append(f.dataset + u' ' + f.titulo + u' ' + f.campo + u' ' +
                      QString::number(f.valor));
    EXPECT_EQ(linhas, QStringList({
                          "cdsQ5C MAGISTÉRIO EMPENHADO 2800",
                          "cdsQ5C MAGISTÉRIO LIQUIDADO 2800",
                          "cdsQ5C MAGISTÉRIO PAGO 2800",
                          "cdsQ5C (-) Desp.c/ Aposent. (3.1.90.01.00) EMPENHADO 300",
                          "cdsQ5C (-) Desp.c/ Aposent. (3.1.90.01.00) LIQUIDADO 300",
                          "cdsQ5C (-) Desp.c/ Aposent. (3.1.90.01.00) PAGO 300",
                          "cdsQ5C (-) Desp.c/ Pensões (3.1.90.03.00) EMPENHADO 0",
                          "cdsQ5C (-) Desp.c/ Pensões (3.1.90.03.00) LIQUIDADO 0",
                          "cdsQ5C (-) Desp.c/ Pensões (3.1.90.03.00) PAGO 0",
                      }));
    ASSERT_FALSE(liquida.isEmpty());
    EXPECT_EQ(liquida[0].fontes.size(), 8);
}
