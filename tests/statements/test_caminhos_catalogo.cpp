// Every statement printed by each path a print may take gives the same datasets, field by field
// and row by row: the reference (one query per filter, on the host's postings), the summed
// postings (read once per print, the marked queries run on the sums) and the host's postings
// with the passes of a row group in one scan (the path of a print whose private database cannot
// be made). On demo municipalities of both codings, in reais and in thousands, with and without
// an index on the account, and with postings made to be awkward: NULL in every column that
// allows it, odd codes, dates on the edges of the period; the postings read whole or in
// stretches by several attachments at once, each statement reading only the columns and
// accounts its queries name. Every query a statement asks is one its module lists, and every
// query marked for the sums has the form its mark promises.
#include "demo/demo_data.h"
#include "demo/host_schema.h"
#include "engine/impressao.h"
#include "host/tdm.h"
#include "platform/db/db_error.h"
#include "platform/db/numeric.h"
#include "statements/catalogo_quadros.h"
#include "tests/support/lancamentos.h"
#include "tests/support/servidor_privado.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/forma_consulta.h"
#include "tests/support/statements/linhas_dataset.h"
#include "tests/support/test_database.h"

#include <QDateTime>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

struct Base {
    int ano;
    quint32 semente;
    bool indice;
    int leitores = 0; // 0: as for a real table of that size, read whole
};

std::string nomeDaBase(const testing::TestParamInfo<Base> &info) {
    return std::to_string(info.param.ano) + "_semente" + std::to_string(info.param.semente) +
           (info.param.indice ? "_indice" : "") +
           (info.param.leitores ? "_" + std::to_string(info.param.leitores) + "leitores" : "");
}

struct Periodo {
    QDate inicio;
    QDate fim;
};

// What a print asked: its queries' texts, and how they were answered.
struct Registro {
    EstatisticasImpressao estatisticas;
    QList<ConsultaAgrupada> consultas;
};

QSet<QString> textos(const QList<ConsultaAgrupada> &consultas) {
    QSet<QString> out;
    for (const ConsultaAgrupada &c : consultas)
        out.insert(c.texto());
    return out;
}

QList<QList<QVariantList>> imprime(const InfoQuadro &q, CaminhoConsultas caminho, int ano,
                                   int unidade, const Periodo &p, Registro *registro = nullptr,
                                   int leitores = 0) {
    auto dm = q.cria();
    dm->opcoes.caminho = caminho;
    dm->opcoes.leitura.leitores = leitores;
    if (registro) {
        dm->opcoes.estatisticas = &registro->estatisticas;
        dm->opcoes.registro = &registro->consultas;
        dm->opcoes.verificacao = testsupport::FormaRecusada;
    }
    dm->grUnidIndex = unidade;
    dm->defineExercicio(QString::number(ano));
    const QString formato = QStringLiteral("dd/MM/yyyy");
    EXPECT_TRUE(dm->imprime(p.inicio.toString(formato), p.fim.toString(formato), p.inicio, p.fim))
        << dm->FMsgErro.toStdString();
    QList<QList<QVariantList>> out;
    for (const DatasetImpresso &d : dm->datasetsImpressos())
        out.append(testsupport::LinhasDoDataset(*d.cds));
    if (registro) {
        // Every query asked is one the module lists for the period (what its reading of the
        // postings is planned from), and the other way round.
        EXPECT_EQ(textos(registro->consultas), textos(dm->consultasDoPeriodo(p.inicio, p.fim)));
    }
    return out;
}

// A print on the summed postings that answered queries of its own (or the comparison would be
// of the reference with itself), each marked query of the form its mark promises, and none sent
// to the host for a column, an account or a date its reading left out: each statement reads
// what its queries name.
void esperaPassagemCompleta(const EstatisticasImpressao &e, int leitores) {
    EXPECT_GT(e.naPassagem, 0);
    EXPECT_EQ(e.recusadas, 0);
    EXPECT_EQ(e.comColunaNaoLida, 0);
    EXPECT_EQ(e.foraDasContasLidas, 0);
    EXPECT_EQ(e.foraDasDatasLidas, 0);
    EXPECT_EQ(e.leiturasUsadas, std::max(1, leitores));
}

// Prints the whole catalogue by each path and compares with the reference.
void comparaCatalogo(int ano, const Periodo &p, int leitores) {
    for (const InfoQuadro &q : CatalogoQuadros()) {
        if (!q.disponivel())
            continue;
        for (const int unidade : {0, 1}) {
            SCOPED_TRACE(q.caption.toStdString() + (unidade ? " R$1000" : " R$1"));
            const auto referencia = imprime(q, CaminhoConsultas::Referencia, ano, unidade, p);
            Registro registro;
            EXPECT_EQ(imprime(q, CaminhoConsultas::Passagem, ano, unidade, p, &registro, leitores),
                      referencia);
            esperaPassagemCompleta(registro.estatisticas, leitores);
            EXPECT_EQ(imprime(q, CaminhoConsultas::Conjunto, ano, unidade, p), referencia);
        }
    }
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

// A demo municipality of the base's year and seed with `lancamentos` postings, `acrescenta`
// adding its own, printed both ways over `p` by the program's user.
void comparaNaBaseDemo(const Base &b, int lancamentos, const Periodo &p,
                       const std::function<void(db::Connection &)> &acrescenta) {
    testsupport::TestDatabase banco;
    demo::DemoOptions o;
    o.ano = b.ano;
    o.lancamentos = lancamentos;
    o.semente = b.semente;
    o.indiceBalco = b.indice;
    demo::preencheDadosDemo(banco.connection(), o);
    acrescenta(banco.connection());
    Tdm tdm;
    tdm.abreConexao(banco.userParams());
    tdm.abreCliente();
    testsupport::InteracaoGravada interacao;
    testsupport::SaidaGravada saida;
    defineInteracao(&interacao);
    interacao.saida = &saida;
    comparaCatalogo(b.ano, p, b.leitores);
    defineInteracao(nullptr);
}

class CaminhosCatalogo : public testing::TestWithParam<Base> {};

} // namespace

TEST_P(CaminhosCatalogo, SingleScanAnswersGiveTheReferenceDatasets) {
    const Base b = GetParam();
    comparaNaBaseDemo(b, 3000, {QDate(b.ano, 1, 1), QDate(b.ano, 6, 30)},
                      [&](db::Connection &c) { insereEstranhos(c, b.ano); });
}

INSTANTIATE_TEST_SUITE_P(Demo, CaminhosCatalogo,
                         testing::Values(Base{2019, 2019, false}, Base{2019, 11, true, 3},
                                         Base{2017, 7, false, 2}, Base{2017, 23, true}),
                         nomeDaBase);

namespace {

// The distinct values a column of the demo's postings has, NULL left out.
QVariantList valores(db::Connection &c, const QString &coluna) {
    QVariantList out;
    for (const auto &l : c.query(QStringLiteral("SELECT DISTINCT ") + coluna +
                                 QStringLiteral(" FROM CONDIA_TCE WHERE ") + coluna +
                                 QStringLiteral(" IS NOT NULL"))
                             .rows)
        out.append(l[0]);
    return out;
}

// `n` postings drawn from the seed: each column NULL now and then, else one of the demo's own
// values or an odd one (empty, a blank at the end, a pattern character, a code no register
// has); DATAE at midnight of the period's first and last days, a second before or after
// them, late on the last day, on 31 January and the day after it, past the period, or NULL;
// MES mostly the date's month, sometimes NULL or a month that does not match; amounts NULL,
// zero, negative or a few cents.
void insereAleatorios(db::Connection &c, const Periodo &p, quint32 semente, int n) {
    std::mt19937 gerador(semente);
    const auto sorteia = [&](int ate) {
        return std::uniform_int_distribution<int>(0, ate - 1)(gerador);
    };
    const auto de = [&](const QVariantList &lista) {
        return lista.isEmpty() ? QVariant() : lista[sorteia(static_cast<int>(lista.size()))];
    };
    const auto texto = [&](const QString &coluna) {
        const QVariantList lista = valores(c, coluna);
        return [&, lista](bool estranho) -> QVariant {
            const int r = sorteia(10);
            if (r == 0)
                return {};
            if (!estranho || r > 2)
                return de(lista);
            static const char *const estranhos[] = {"", "%", "_", "9", "000"};
            return r == 1 ? QVariant(QString::fromLatin1(estranhos[sorteia(5)]))
                          : QVariant(de(lista).toString() + QLatin1Char(' '));
        };
    };
    const auto numero = [&](const QString &coluna, qint64 semPar) {
        const QVariantList lista = valores(c, coluna);
        return [&, lista, semPar]() -> QVariant {
            const int r = sorteia(10);
            if (r == 0)
                return {};
            if (r == 1)
                return semPar;
            return de(lista);
        };
    };
    auto balco = texto(QStringLiteral("BALCO"));
    auto codre = texto(QStringLiteral("CODRE"));
    auto fongrupo = texto(QStringLiteral("FONGRUPO"));
    auto vingrupo = texto(QStringLiteral("VINGRUPO"));
    auto vincodigo = texto(QStringLiteral("VINCODIGO"));
    auto conta = texto(QStringLiteral("CONTA"));
    auto cdcatec = texto(QStringLiteral("CDCATEC"));
    auto ug = numero(QStringLiteral("UG"), 99);
    auto ficha = numero(QStringLiteral("FICHA_DES"), 999999);
    auto pkemp = numero(QStringLiteral("PKEMP"), 999999);
    auto ie = numero(QStringLiteral("IE"), 40);
    auto funcao = numero(QStringLiteral("CDFUNCAO"), 28);
    auto subfuncao = numero(QStringLiteral("CDSUBFUNCAO"), 999);

    const QDateTime inicio(p.inicio, QTime(0, 0), Qt::UTC), fim(p.fim, QTime(0, 0), Qt::UTC);
    const QDateTime janeiro(QDate(p.fim.year(), 1, 31), QTime(0, 0), Qt::UTC);
    const QList<QDateTime> datas = {inicio,
                                    inicio.addSecs(-1),
                                    inicio.addSecs(1),
                                    fim,
                                    fim.addSecs(1),
                                    fim.addSecs(86399),
                                    fim.addDays(1),
                                    janeiro,
                                    janeiro.addSecs(43200),
                                    janeiro.addDays(1),
                                    inicio.addDays(20).addSecs(3600)};
    const auto valor = [&]() -> QVariant {
        const int r = sorteia(8);
        if (r == 0)
            return {};
        if (r == 1)
            return QVariant::fromValue(db::Numeric{0, 2});
        return QVariant::fromValue(db::Numeric{sorteia(200000) - (r == 2 ? 150000 : 0), 2});
    };
    db::Statement insere(
        c, QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, MES, IE, DEBIT, CREDI, "
                          "UG, CONTA, FONGRUPO, VINGRUPO, VINCODIGO, FICHA_DES, PKEMP, CDCATEC, "
                          "CDFUNCAO, CDSUBFUNCAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "?, ?, ?, ?)"));
    for (int i = 0; i < n; ++i) {
        const QVariant data = sorteia(12) == 0 ? QVariant() : QVariant(datas[sorteia(11)]);
        QVariant mes;
        const int m = sorteia(10);
        if (m == 1)
            mes = QStringLiteral("13");
        else if (m == 2 && !data.isNull())
            mes = data.toDateTime().addMonths(-1).toString(QStringLiteral("MM"));
        else if (m > 2 && !data.isNull())
            mes = data.toDateTime().toString(QStringLiteral("MM"));
        insere.execute({balco(true), codre(true), data, mes, ie(), valor(), valor(), ug(),
                        conta(true), fongrupo(true), vingrupo(true), vincodigo(true), ficha(),
                        pkemp(), cdcatec(true), funcao(), subfuncao()});
    }
}

class CaminhosAleatorios : public testing::TestWithParam<Base> {};

} // namespace

TEST_P(CaminhosAleatorios, AwkwardPostingsGiveTheReferenceDatasets) {
    const Base b = GetParam();
    const Periodo periodo{QDate(b.ano, 4, 1), QDate(b.ano, 9, 30)};
    comparaNaBaseDemo(b, 1500, periodo,
                      [&](db::Connection &c) { insereAleatorios(c, periodo, b.semente, 600); });
}

INSTANTIATE_TEST_SUITE_P(Sementes, CaminhosAleatorios,
                         testing::Values(Base{2019, 101, false}, Base{2017, 202, false, 3},
                                         Base{2019, 303, true, 4}),
                         nomeDaBase);

// A commitment whose programme code has no digits where the function is read makes the host's
// Statement 3 query fail ("conversion error from string"): the fast path gives the same error,
// not figures.
TEST(CaminhosErro, AConversionErrorOfTheHostReachesThePrintAsItIs) {
    testsupport::AmbienteQuadro a;
    a.banco().execute(QStringLiteral("INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) "
                                     "VALUES (7, NULL, NULL, 'XY.ZZZ')"));
    testsupport::Lancamento l{
        .balco = QStringLiteral("622130400"), .data = QDate(2019, 6, 10), .credito = 10};
    l.pkemp = 7;
    l.vingrupo = QStringLiteral("220");
    a.insere(l);
    const InfoQuadro *q3 = nullptr;
    for (const InfoQuadro &q : CatalogoQuadros())
        if (q.id == QStringLiteral("3"))
            q3 = &q;
    ASSERT_NE(q3, nullptr);
    QStringList erros;
    for (const CaminhoConsultas caminho :
         {CaminhoConsultas::Referencia, CaminhoConsultas::Passagem, CaminhoConsultas::Conjunto}) {
        auto dm = q3->cria();
        dm->opcoes.caminho = caminho;
        dm->defineExercicio(QStringLiteral("2019"));
        try {
            const bool impresso =
                dm->imprime(QStringLiteral("01/01/2019"), QStringLiteral("30/06/2019"),
                            QDate(2019, 1, 1), QDate(2019, 6, 30));
            erros.append(impresso ? QStringLiteral("impresso") : dm->FMsgErro);
        } catch (const db::DbError &e) {
            erros.append(e.message());
        }
    }
    ASSERT_EQ(erros.size(), 3);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("conversion error"))) << erros[0].toStdString();
    EXPECT_EQ(erros[1], erros[0]);
    EXPECT_EQ(erros[2], erros[0]);
}

// The host's database behind a server: the postings are read through the server, by two
// attachments at once, and summed into the private database of the embedded engine, and the
// statements give what the reference path gives.
TEST(CaminhosServidor, TheFastPathWorksOnADatabaseBehindAServer) {
    using testsupport::ServidorPrivado;
    if (!ServidorPrivado::instalado()) {
        ASSERT_FALSE(testsupport::TestDatabase::serverRequired())
            << "the Firebird server program is not installed";
        GTEST_SKIP() << "no Firebird server program";
    }
    ServidorPrivado servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << erro.toStdString();
    const QString arquivo = servidor.pasta() + QStringLiteral("/NORV2019.FDB");
    demo::createHostDatabase(servidor.dono(arquivo));
    {
        db::Connection dono;
        dono.open(servidor.dono(arquivo));
        demo::DemoOptions o;
        o.lancamentos = 1500;
        demo::preencheDadosDemo(dono, o);
    }
    Tdm tdm;
    tdm.abreConexao(servidor.usuario(arquivo));
    tdm.abreCliente();
    testsupport::InteracaoGravada interacao;
    testsupport::SaidaGravada saida;
    defineInteracao(&interacao);
    interacao.saida = &saida;
    const Periodo periodo{QDate(2019, 1, 1), QDate(2019, 6, 30)};
    for (const QString &id : {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("9")}) {
        SCOPED_TRACE(id.toStdString());
        const InfoQuadro *q = ProcuraQuadro(id);
        ASSERT_TRUE(q);
        const auto referencia = imprime(*q, CaminhoConsultas::Referencia, 2019, 0, periodo);
        Registro registro;
        EXPECT_EQ(imprime(*q, CaminhoConsultas::Passagem, 2019, 0, periodo, &registro, 2),
                  referencia);
        esperaPassagemCompleta(registro.estatisticas, 2);
    }
    defineInteracao(nullptr);
}
