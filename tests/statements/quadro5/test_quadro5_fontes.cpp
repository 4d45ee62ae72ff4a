// A composite cell of Statement 5 lists exactly the cells of Statement 3 it was summed from, of
// its own column, each with the postings it is made of.
#include "engine/composicao_celula.h"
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
    const QVariantMap linha2 = dm.cdsQ5C.currentValues();
    const auto lidas = [&dm](const QVariantMap &linha, const char *campo, bool titulo) {
        QStringList l;
        for (const LinhaFonte &f :
             dm.origens().fontes(&dm.cdsQ5C, linha, QString::fromLatin1(campo))) {
            l.append((titulo ? f.titulo + u' ' : QString()) + f.dataset + u' ' + f.campo + u' ' +
                     QString::number(f.valor) +
                     (f.fator < 0 ? QStringLiteral(" subtraída") : QString()));
            // Each opens its own postings, which add up to it.
            if (!titulo) {
                EXPECT_DOUBLE_EQ(ListaLancamentos(f.parcelas).total, f.valor)
                    << f.campo.toStdString();
            }
        }
        return l;
    };
    // Each column lists the same column of Statement 3's rows; the appropriation their
    // updated appropriation.
    EXPECT_EQ(lidas(linha2, "DOTACAO", false),
              QStringList({"cdsQ3 ATUALIZADO 0", "cdsQ3 ATUALIZADO 5000"}));
    EXPECT_EQ(lidas(linha2, "EMPENHADO", false),
              QStringList({"cdsQ3 EMPENHADO 300", "cdsQ3 EMPENHADO 2500"}));
    EXPECT_EQ(lidas(linha2, "PAGO", false), QStringList({"cdsQ3 PAGO 300", "cdsQ3 PAGO 2500"}));
    // The postings of A's paid amount: the one payment.
    const QList<LinhaFonte> pagos = dm.origens().fontes(&dm.cdsQ5C, linha2, QStringLiteral("PAGO"));
    ASSERT_EQ(pagos.size(), 2);
    const LancamentosCelula pago = ListaLancamentos(pagos[1].parcelas);
    ASSERT_EQ(pago.lancamentos.size(), 1);
    EXPECT_EQ(pago.lancamentos[0].conta, QStringLiteral("622130400"));
    // A net line lists the lines of its own statement it was computed from (row 2 less rows 10
    // and 11: retirement 300.00, no pension), the deductions counted negative, each with its own
    // sources.
    ASSERT_TRUE(dm.cdsQ5C.locate(QStringLiteral("ORDEM"), {31}));
    const QVariantMap linha31 = dm.cdsQ5C.currentValues();
    EXPECT_EQ(lidas(linha31, "EMPENHADO", true),
              QStringList({"MAGISTÉRIO cdsQ5C EMPENHADO 2800",
                           "(-) Desp.c/ Aposent. (3.1.90.01.00) cdsQ5C EMPENHADO 300 subtraída",
                           "(-) Desp.c/ Pensões (3.1.90.03.00) cdsQ5C EMPENHADO 0 subtraída"}));
    const QList<LinhaFonte> liquida =
        dm.origens().fontes(&dm.cdsQ5C, linha31, QStringLiteral("EMPENHADO"));
    ASSERT_FALSE(liquida.isEmpty());
    EXPECT_EQ(liquida[0].fontes.size(), 2);
    EXPECT_DOUBLE_EQ(TotalDasFontes(liquida), 2500);
    EXPECT_DOUBLE_EQ(linha31.value(QStringLiteral("EMPENHADO")).toDouble(), 2500);
}
