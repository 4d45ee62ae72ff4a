// The postings summed per combination of key columns and date class: read whole by one
// attachment or in stretches by several at once, the sums, their order, the values standing
// for each combination and the latest date are the same.
#include "demo/demo_data.h"
#include "engine/agregado_lancamentos.h"
#include "tests/support/lancamentos.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

struct Resumo {
    QList<QVariantList> linhas;
    long long lancamentos = 0;
    QVariant ultimaData;
    int leituras = 0;
};

Resumo soma(db::Connection &c, int leitores) {
    const AgregadoLancamentos a(c, {QDate(2019, 1, 1), QDate(2019, 6, 30), QDate(2019, 1, 31)},
                                leitores);
    Resumo r;
    for (const AgregadoLancamentos::Linha &l : a.linhas()) {
        QVariantList v = l.chave;
        v << l.data << (l.debito ? QVariant(*l.debito) : QVariant())
          << (l.credito ? QVariant(*l.credito) : QVariant());
        r.linhas.append(v);
    }
    r.lancamentos = a.lancamentos();
    r.ultimaData = a.ultimaData();
    r.leituras = a.leiturasUsadas();
    return r;
}

void esperaAsSomasDe(const Resumo &r, const Resumo &inteira) {
    EXPECT_EQ(r.lancamentos, inteira.lancamentos);
    EXPECT_EQ(r.ultimaData, inteira.ultimaData);
    EXPECT_EQ(r.linhas, inteira.linhas);
}

} // namespace

TEST(AgregadoLancamentos, StretchesReadAtOnceGiveWhatOneReadingGives) {
    testsupport::TestDatabase banco;
    demo::DemoOptions o;
    o.lancamentos = 2000;
    o.semente = 5;
    demo::preencheDadosDemo(banco.connection(), o);
    // NULL wherever the host allows it, and the edges of the dates.
    testsupport::Lancamento vazio{
        .balco = QStringLiteral("621200000"), .data = QDate(2019, 6, 30), .credito = 1.25};
    vazio.ug = QVariant();
    testsupport::insere(banco.connection(), vazio);
    testsupport::insere(banco.connection(), {.balco = QStringLiteral("621200000"),
                                             .codre = QStringLiteral("11120111"),
                                             .data = QDate(2019, 12, 31),
                                             .credito = 0.01});
    banco.connection().execute(QStringLiteral(
        "INSERT INTO CONDIA_TCE (BALCO, DATAE, DEBIT) VALUES ('521100000', NULL, 3)"));

    db::Connection leitor;
    leitor.open(banco.userParams());
    const Resumo inteira = soma(leitor, 1);
    ASSERT_EQ(inteira.leituras, 1);
    ASSERT_EQ(inteira.lancamentos, 2003);
    EXPECT_EQ(inteira.ultimaData.toDateTime().date(), QDate(2019, 12, 31));
    // With no date to compare with, every month stands in one class.
    EXPECT_EQ(AgregadoLancamentos(leitor, {}, 1).lancamentos(), 2003);
    for (const int leitores : {2, 3, 4}) {
        SCOPED_TRACE(leitores);
        const Resumo r = soma(leitor, leitores);
        EXPECT_EQ(r.leituras, leitores);
        esperaAsSomasDe(r, inteira);
    }
}

// A table of a quarter of a million postings, read as the machine allows: the first attachment
// starts at once and stops where the count, made meanwhile, says the stretches come out even.
TEST(AgregadoLancamentos, ALargeTableReadAsTheMachineAllows) {
    testsupport::TestDatabase banco;
    demo::DemoOptions o;
    o.lancamentos = 2000;
    o.semente = 9;
    demo::preencheDadosDemo(banco.connection(), o);
    for (int i = 0; i < 7; ++i)
        banco.connection().execute(QStringLiteral(
            "INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, MES, IE, DEBIT, CREDI, UG, CONTA, "
            "FONGRUPO, VINGRUPO, VINCODIGO, FICHA_DES, PKEMP, CDCATEC, CDFUNCAO, CDSUBFUNCAO) "
            "SELECT BALCO, CODRE, DATAE, MES, IE, DEBIT, CREDI, UG, CONTA, FONGRUPO, VINGRUPO, "
            "VINCODIGO, FICHA_DES, PKEMP, CDCATEC, CDFUNCAO, CDSUBFUNCAO FROM CONDIA_TCE"));

    db::Connection leitor;
    leitor.open(banco.userParams());
    const Resumo inteira = soma(leitor, 1);
    ASSERT_EQ(inteira.lancamentos, 256000);
    const Resumo comoAMaquina = soma(leitor, 0);
    EXPECT_EQ(comoAMaquina.leituras, AgregadoLancamentos::leitoresDaMaquina());
    esperaAsSomasDe(comoAMaquina, inteira);
}

// A table with fewer postings than attachments, or none: some stretches are empty and the
// sums are still those of one reading.
TEST(AgregadoLancamentos, TablesSmallerThanTheStretches) {
    testsupport::TestDatabase banco;
    db::Connection leitor;
    leitor.open(banco.userParams());
    int existentes = 0;
    for (const int postings : {0, 1, 2, 5}) {
        SCOPED_TRACE(postings);
        for (; existentes < postings; ++existentes)
            testsupport::insere(banco.connection(), {.balco = QStringLiteral("621200000"),
                                                     .codre = QStringLiteral("1112011") +
                                                              QString::number(existentes % 2),
                                                     .data = QDate(2019, 3, 1 + existentes),
                                                     .credito = 10.0 + existentes});
        const Resumo inteira = soma(leitor, 1);
        const Resumo emTrechos = soma(leitor, 4);
        EXPECT_EQ(emTrechos.lancamentos, postings);
        esperaAsSomasDe(emTrechos, inteira);
    }
}
