// The postings summed per combination of key columns and date class: read whole by one
// attachment or in stretches by several at once, the sums, their order, the values standing
// for each combination and the latest date are the same.
#include "demo/demo_data.h"
#include "engine/agregado_lancamentos.h"
#include "tests/support/lancamentos.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

struct Resumo {
    QList<QVariantList> linhas;
    long long lancamentos = 0;
    QVariant ultimaData;
    int leituras = 0;
};

Resumo soma(db::Connection &c, const OpcoesLeitura &opcoes, const QStringList &contas = {}) {
    PlanoDeLeitura plano =
        PlanoDeLeitura::completo({QDate(2019, 1, 1), QDate(2019, 6, 30), QDate(2019, 1, 31)});
    plano.contas = contas;
    const AgregadoLancamentos a(c, plano, opcoes);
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

Resumo soma(db::Connection &c, int leitores, const QStringList &contas = {}) {
    return soma(c, OpcoesLeitura{.leitores = leitores}, contas);
}

void esperaAsSomasDe(const Resumo &r, const Resumo &inteira) {
    EXPECT_EQ(r.lancamentos, inteira.lancamentos);
    EXPECT_EQ(r.ultimaData, inteira.ultimaData);
    EXPECT_EQ(r.linhas, inteira.linhas);
}

// What a reading of every account gives for the accounts starting with `contas` only: its lines
// of those accounts, in its order; the postings counted by the database; the same last date.
Resumo soDasContas(db::Connection &c, const Resumo &inteira, const QStringList &contas) {
    Resumo r = inteira;
    r.linhas.removeIf([&](const QVariantList &l) {
        return std::none_of(contas.begin(), contas.end(),
                            [&](const QString &p) { return l[0].toString().startsWith(p); });
    });
    QStringList filtro;
    for (const QString &p : contas)
        filtro << QStringLiteral("BALCO LIKE '") + p + QStringLiteral("%'");
    r.lancamentos = c.query(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE ") +
                            filtro.join(QStringLiteral(" OR ")))
                        .rows[0][0]
                        .toLongLong();
    return r;
}

// A demo municipality of 2,000 postings made from `semente`.
void preencheDemo(testsupport::TestDatabase &banco, quint32 semente) {
    demo::DemoOptions o;
    o.lancamentos = 2000;
    o.semente = semente;
    demo::preencheDadosDemo(banco.connection(), o);
}

} // namespace

TEST(AgregadoLancamentos, StretchesReadAtOnceGiveWhatOneReadingGives) {
    testsupport::TestDatabase banco;
    preencheDemo(banco, 5);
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
    EXPECT_EQ(AgregadoLancamentos(leitor, PlanoDeLeitura::completo({})).lancamentos(), 2003);
    for (const int leitores : {2, 3, 4}) {
        SCOPED_TRACE(leitores);
        const Resumo r = soma(leitor, leitores);
        EXPECT_EQ(r.leituras, leitores);
        esperaAsSomasDe(r, inteira);
    }
}

// A large table (here one of a single pointer page, the threshold lowered) read as the machine
// allows: the first attachment starts at once and stops where the count, made meanwhile, says
// the stretches come out even (held at a row until the count comes, as a table too large to be
// read before it would be).
TEST(AgregadoLancamentos, ALargeTableReadAsTheMachineAllows) {
    testsupport::TestDatabase banco;
    preencheDemo(banco, 9);
    db::Connection leitor;
    leitor.open(banco.userParams());
    const Resumo inteira = soma(leitor, 1);
    ASSERT_EQ(inteira.lancamentos, 2000);
    const OpcoesLeitura comoAMaquina{.paginasParaDividir = 1, .planoAntesDaLinha = 300};
    const Resumo r = soma(leitor, comoAMaquina);
    EXPECT_EQ(r.leituras, LeitoresDaMaquina());
    esperaAsSomasDe(r, inteira);
    // The setting that allows no stretches reads it whole.
    OpcoesLeitura semTrechos = comoAMaquina;
    semTrechos.trechos = false;
    EXPECT_EQ(soma(leitor, semTrechos).leituras, 1);

    // Some accounts only: about half the postings, and a few (read by the first attachment
    // alone, the others having the whole table to pass over).
    for (const QStringList &contas :
         {QStringList{QStringLiteral("6212")},
          QStringList{QStringLiteral("8532"), QStringLiteral("1111")}}) {
        SCOPED_TRACE(contas.join(QLatin1Char(',')).toStdString());
        const Resumo esperado = soDasContas(leitor, inteira, contas);
        ASSERT_GT(esperado.lancamentos, 0);
        esperaAsSomasDe(soma(leitor, comoAMaquina, contas), esperado);
    }
}

// A print that reads some accounts only: their sums as a reading of every account has them,
// whole or in stretches, and the last posting of the year still that of every account.
TEST(AgregadoLancamentos, SomeAccountsOnly) {
    testsupport::TestDatabase banco;
    preencheDemo(banco, 7);
    const QDateTime ultima(QDate(2019, 12, 31), QTime(23, 0), Qt::UTC);
    banco.connection().execute(
        QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, DATAE, DEBIT) VALUES ('111110100', ?, 3)"),
        {ultima});

    db::Connection leitor;
    leitor.open(banco.userParams());
    const Resumo inteira = soma(leitor, 1);
    ASSERT_EQ(inteira.ultimaData, QVariant(ultima));
    const QStringList contas = {QStringLiteral("521"), QStringLiteral("6213")};
    const Resumo esperado = soDasContas(leitor, inteira, contas);
    ASSERT_GT(esperado.lancamentos, 0);
    ASSERT_LT(esperado.linhas.size(), inteira.linhas.size());
    for (const int leitores : {1, 2, 3}) {
        SCOPED_TRACE(leitores);
        const Resumo r = soma(leitor, leitores, contas);
        EXPECT_EQ(r.leituras, leitores);
        esperaAsSomasDe(r, esperado);
    }
    // Written into the text of the reading: digits only.
    EXPECT_THROW(soma(leitor, 1, {QStringLiteral("62' OR ''='")}), std::invalid_argument);
    EXPECT_THROW(soma(leitor, 1, {QString()}), std::invalid_argument);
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
