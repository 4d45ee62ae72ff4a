/*
 * Builds Statement 9's two tables by running Statements 1, 5, 5.1, 6 and 7 with Statement 9's
 * period and copying figures out of their datasets. Part A reads single cells or sums, writes each
 * amount as text with the rows it came from as its sources, and derives the minimum lines as fixed
 * shares of their bases. Part A also stores the earmarked total and its source cell, which part B
 * uses as the base of the other earmarked percentages. Part A must therefore run first. Each table
 * is left ordered and on its first row.
 */
#include "statements/quadro9/ensino_q9.h"

#include "engine/cache_quadro.h"
#include "engine/funcoes.h"
#include "engine/impressao.h"
#include "engine/linhas_aplicacao.h"
#include "engine/origem_celulas.h"
#include "engine/selecao_quadro.h"
#include "statements/quadro1/ensino_q1.h"
#include "statements/quadro5/ensino_q5.h"
#include "statements/quadro51/ensino_q51.h"
#include "statements/quadro6/ensino_q6.h"
#include "statements/quadro7/ensino_q7.h"
#include "statements/quadro9/linhas_q9.h"

#include <functional>
#include <optional>

VariaveisPeriodo TEnsinoQ9::periodo;

// The five lists are concatenated in this order, with no step that removes queries shared between
// them.
QList<ConsultaAgrupada> TEnsinoQ9::consultas(const VariaveisPeriodo &p) {
    return TEnsinoQ1::consultas(p) + TEnsinoQ5::consultas(p) + TEnsinoQ51::consultas(p) +
           TEnsinoQ6::consultas(p) + TEnsinoQ7::consultas(p);
}
double TEnsinoQ9::TotalRecursosVinculados = 0;

namespace {

// Statement 1's column that the revenue lines read.
const QString kAcumulado = QStringLiteral("ACUMULADO");
const QString kValor = QStringLiteral("VALOR");
// Statement 5 part A's column that the FUNDEB lines read.
const QString kValor2 = QStringLiteral("VALOR2");
// Every row of Statement 7 carries SEQ 1.
const QString kRecursos = QStringLiteral("SEQ = 0001");

// Selection used on Statements 5 and 5.1: ordem(31) gives "ORDEM = 31".
QString ordem(int n) {
    return QStringLiteral("ORDEM = ") + QString::number(n);
}

// Absolute value: -1234.5 becomes 1234.5, and 0 stays 0.
double positivo(double x) {
    return x < 0 ? x * -1 : x;
}

// Part A's total of earmarked resources as the base of part B's last percentages.
LinhaFonte &fonteRecursosVinculados() {
    // A single instance for the whole program. It is overwritten only when part A runs with an
    // origins tracker, and otherwise keeps its last value.
    static LinhaFonte fonte;
    return fonte;
}

// Statement 7's static period is overwritten with Statement 9's. The result is a fresh dataset, so
// each part that calls this runs Statement 7 again.
ds::ClientDataSet quadro7(Impressao &impressao) {
    TEnsinoQ7::periodo = TEnsinoQ9::periodo;
    ds::ClientDataSet q7(QStringLiteral("cdsQ7"));
    TEnsinoQ7::GeraQuadro(impressao, q7);
    return q7;
}

} // namespace

void TEnsinoQ9::GeraQuadroA(Impressao &impressao, ds::ClientDataSet &CDS) {
    CriaLayoutResumoReceitas(CDS);
    GravaCacheQuadro(impressao, CDS, QStringLiteral("QUELVARQ9.XML"));

    // Each line keeps the rows of the statements it was read from; a figure shown on several
    // lines (a total, a minimum) keeps them on each.
    ColetaDeFontes coleta(impressao);
    // Discards whatever the collector held and runs the read. It then takes what that read
    // recorded as the figure's sources and returns the figure.
    const auto le = [&impressao, &coleta](QList<LinhaFonte> &fontes,
                                          const std::function<double()> &leitura) {
        coleta.retira();
        const double v = leitura();
        fontes = coleta.retira();
        return v;
    };
    // Every figure is VALOR; a minimum counts its base's rows at its percentage.
    const auto linha = [&impressao, &CDS](int seq, const QString &grupo, const QString &titulo,
                                          std::optional<double> valor,
                                          const QList<LinhaFonte> &fontes, double fator = 1) {
        // The row is appended before AtribuiFontes, which attaches the sources keyed by SEQ. Each
        // source is scaled by fator, for example 0.25 for the 25% minimum.
        AcrescentaResumoReceitas(CDS, seq, grupo, titulo, valor);
        AtribuiFontes(impressao, CDS, QStringLiteral("SEQ"), ContamEm(fontes, kValor, fator));
    };
    // Returns a deferred read of the first row passing filtro, so le can run it between its two
    // retira calls.
    const auto primeira = [&impressao](ds::ClientDataSet &cds, const QString &filtro,
                                       const QString &campo) {
        return [&impressao, &cds, filtro, campo] {
            return ValorPrimeiraSelecao(impressao, cds, filtro, campo);
        };
    };

    // Statement 1's static period is set to this statement's and is left that way afterwards.
    TEnsinoQ1::periodo = periodo;
    ds::ClientDataSet q1(QStringLiteral("cdsQ1"));
    TEnsinoQ1::GeraQuadro(impressao, q1);
    const QString impostos = QStringLiteral("RECEITAS DE IMPOSTOS");
    QList<LinhaFonte> fontesReceita;
    QList<LinhaFonte> fontesProprios;
    QList<LinhaFonte> fontesConstitucionais;
    // Statement 1's rows SEQ 50, 2 and 30 give the total revenue, own taxes and constitutional
    // transfers, all read from the accumulated column.
    const double receita =
        le(fontesReceita, primeira(q1, QStringLiteral("SEQ = 0050"), kAcumulado));
    const double proprios =
        le(fontesProprios, primeira(q1, QStringLiteral("SEQ = 0002"), kAcumulado));
    const double constitucionais =
        le(fontesConstitucionais, primeira(q1, QStringLiteral("SEQ = 0030"), kAcumulado));
    linha(1, impostos, QStringLiteral("Impostos Próprios"), proprios, fontesProprios);
    linha(2, impostos, QStringLiteral("Transferências Constitucionais"), constitucionais,
          fontesConstitucionais);
    linha(3, impostos, QStringLiteral("Total da Receita de Impostos"), receita, fontesReceita);
    // One text over two lines, the amount on the first.
    const QString constituicao = QStringLiteral("CONSTITUIÇÃO FEDERAL");
    // The minimum is 25% of the unrounded revenue, so a revenue of 1,000,000.00 prints 250,000.00.
    // Its sources count every revenue row at 0.25.
    linha(4, constituicao, QStringLiteral("Aplicação mímima de 25% das Receitas de"),
          receita * 25 / 100, fontesReceita, 0.25);
    AcrescentaResumoReceitas(CDS, 5, constituicao, QStringLiteral("Impostos, conforme atigo 212"));

    TEnsinoQ5::periodo = periodo;
    ds::ClientDataSet q5(QStringLiteral("cdsQ5A"));
    TEnsinoQ5::GeraQuadroA(impressao, q5);
    QList<LinhaFonte> fontesTransferencias;
    QList<LinhaFonte> fontesAplicacoes;
    // Statement 5 part A's ORDEM 1 and 2, in VALOR2, are the transfers and the financial returns.
    // Their sum, with both lists of sources, makes the FUNDEB total.
    const double transferencias = le(fontesTransferencias, primeira(q5, ordem(1), kValor2));
    const double aplicacoes = le(fontesAplicacoes, primeira(q5, ordem(2), kValor2));
    const double fundeb = transferencias + aplicacoes;
    const QList<LinhaFonte> fontesFundeb = fontesTransferencias + fontesAplicacoes;
    const QString fundebGrupo = QStringLiteral("FUNDEB");
    linha(10, fundebGrupo, QStringLiteral("Transferências do Exercício"), transferencias,
          fontesTransferencias);
    linha(11, fundebGrupo, QStringLiteral("Aplicações Financeiras"), aplicacoes, fontesAplicacoes);
    linha(12, fundebGrupo, QStringLiteral("Total do FUNDEB"), fundeb, fontesFundeb);
    const QString lei11494 = QStringLiteral("LEI Nº 11.494, DE 20/06/07");
    // The two legal minimums are 60% and 95% of that total: with FUNDEB at 200,000.00 they print
    // 120,000.00 and 190,000.00.
    linha(20, lei11494, QStringLiteral("Magistério - art.22 - mínimo 60%"), fundeb * 60 / 100,
          fontesFundeb, 0.6);
    linha(21, lei11494, QStringLiteral("Aplicação total - art.21, §2º - mínima de 95%"),
          fundeb * 95 / 100, fontesFundeb, 0.95);

    TEnsinoQ51::periodo = periodo;
    ds::ClientDataSet q51(QStringLiteral("cdsQ51A"));
    TEnsinoQ51::GeraQuadroA(impressao, q51);
    const QString fundefGrupo = QStringLiteral("FUNDEF");
    QList<LinhaFonte> fontesSaldo;
    QList<LinhaFonte> fontesRendimentos;
    QList<LinhaFonte> fontesFundef;
    // Statement 5.1's ORDEM 1, 2 and 3 give the balance, the returns and the total. The total is
    // read as stored, not added up here.
    const double saldo = le(fontesSaldo, primeira(q51, ordem(1), kValor));
    const double rendimentos = le(fontesRendimentos, primeira(q51, ordem(2), kValor));
    const double fundef = le(fontesFundef, primeira(q51, ordem(3), kValor));
    linha(30, fundefGrupo, QStringLiteral("Saldo de Exer.Anteriores"), saldo, fontesSaldo);
    linha(31, fundefGrupo, QStringLiteral("Aplicações Financeiras"), rendimentos,
          fontesRendimentos);
    linha(32, fundefGrupo, QStringLiteral("Total do FUNDEF"), fundef, fontesFundef);
    const QString lei9424 = QStringLiteral("LEI Nº 9424, de 24/12/96");
    linha(40, lei9424, QStringLiteral("Magistério - mínimo de 60%"), fundef * 60 / 100,
          fontesFundef, 0.6);
    // The 100% line repeats the FUNDEF total with the same sources.
    linha(41, lei9424, QStringLiteral("Total - 100% dos recursos"), fundef, fontesFundef);

    // The earmarked resources, shown positive whatever the nature of their sums.
    ds::ClientDataSet q7 = quadro7(impressao);
    // Each sum's rows count with the sign that makes it positive.
    QList<LinhaFonte> fontesRecebidos;
    QList<LinhaFonte> fontesAnteriores;
    // Both sums run over Statement 7's SEQ 1 rows: one over the collected column, one over the
    // carried-over column.
    const double somaRecebidos = le(fontesRecebidos, [&impressao, &q7] {
        return SomaSelecao(impressao, q7, kRecursos, QStringLiteral("ARRECADADO"));
    });
    const double somaAnteriores = le(fontesAnteriores, [&impressao, &q7] {
        return SomaSelecao(impressao, q7, kRecursos, QStringLiteral("SALDO_ANT"));
    });
    const double recebidos = positivo(somaRecebidos);
    const double anteriores = positivo(somaAnteriores);
    fontesRecebidos = ContamEm(fontesRecebidos, kValor, SinalDe(somaRecebidos));
    fontesAnteriores = ContamEm(fontesAnteriores, kValor, SinalDe(somaAnteriores));
    const QString vinculados = QStringLiteral("RECURSOS VINCULADOS");
    linha(50, vinculados, QStringLiteral("Recebidos no Exercício"), recebidos, fontesRecebidos);
    linha(51, vinculados, QStringLiteral("Saldo de Exer.Anteriores"), anteriores, fontesAnteriores);
    linha(52, vinculados, QStringLiteral("Total de Rec.Vinculados"), recebidos + anteriores,
          fontesRecebidos + fontesAnteriores);
    // The total is kept rounded to cents, the same figure the total line prints. Part B divides by
    // this value until part A runs again.
    TotalRecursosVinculados = ArredondaValor(2, recebidos + anteriores);
    // With an origins tracker, the total row, which is the current row after its append, becomes
    // the base cell that part B's percentages refer to.
    if (const OrigensDasCelulas *origens = impressao.origens())
        fonteRecursosVinculados() = origens->celula(&CDS, OrigensDasCelulas::valoresDaLinha(CDS),
                                                    kValor, TotalRecursosVinculados);
    AcrescentaResumoReceitas(CDS, 53, vinculados,
                             QStringLiteral("APLICAÇÃO TOTAL DE 100% Eventual saldo não aplicado"));
    AcrescentaResumoReceitas(CDS, 54, vinculados,
                             QStringLiteral("deverá ser aplicado no exercício seguinte"));

    // Ordered by SEQ and put on the first row for whoever reads the table next.
    CDS.setIndexFieldNames(QStringLiteral("SEQ"));
    CDS.first();
}

void TEnsinoQ9::GeraQuadroB(Impressao &impressao, ds::ClientDataSet &CDS,
                            ds::ClientDataSet *quadro6C) {
    CriaLayoutResumoAplicacoes(CDS);
    GravaCacheQuadro(impressao, CDS, QStringLiteral("QUELVARQ9B.XML"));

    // Statement 6's parts run in their order: part A sets the bases of part C.
    TEnsinoQ6::periodo = periodo;
    ds::ClientDataSet q6a(QStringLiteral("cdsQ6A"));
    ds::ClientDataSet q6b(QStringLiteral("cdsQ6B"));
    ds::ClientDataSet q6cProprio(QStringLiteral("cdsQ6C"));
    // A caller's dataset receives part C when one is given. Otherwise a local one is used and
    // discarded on return.
    ds::ClientDataSet &q6c = quadro6C ? *quadro6C : q6cProprio;
    TEnsinoQ6::GeraQuadroA(impressao, q6a);
    TEnsinoQ6::GeraQuadroB(impressao, q6b);
    TEnsinoQ6::GeraQuadroC(impressao, q6c);
    // The net expenses of fundamental and early-childhood education and of the retention; their
    // percentages are added up too.
    // Each line keeps the rows it was read from as its sources.
    const auto linha = [&impressao, &CDS](int ordem, const QString &grupo, const QString &titulo,
                                          const std::function<ValoresResumo()> &valores) {
        // A collector is made for each line before its values are read. Only that line's reads are
        // therefore attached to it, keyed by QUADRO, ORDEM, GRUPO and TITULO.
        ColetaDeFontes coleta(impressao);
        AcrescentaResumoAplicacoes(CDS, ordem, grupo, titulo, valores());
        coleta.atribui(CDS, QStringLiteral("QUADRO;ORDEM;GRUPO;TITULO"));
    };
    const QString proprios = QStringLiteral("Recursos Próprios - Ed. Básica");
    // The rows ORDEM 30, 31 and 32 of Statement 6's part C are summed field by field into the
    // first line.
    linha(1, proprios, proprios, [&impressao, &q6c] {
        return SomaLinhasAplicacao(impressao, q6c,
                                   QStringLiteral("ORDEM = 30 OR ORDEM = 31 OR ORDEM = 32"));
    });

    TEnsinoQ5::periodo = periodo;
    ds::ClientDataSet q5a(QStringLiteral("cdsQ5A"));
    ds::ClientDataSet q5b(QStringLiteral("cdsQ5B"));
    ds::ClientDataSet q5c(QStringLiteral("cdsQ5C"));
    TEnsinoQ5::GeraQuadroA(impressao, q5a);
    TEnsinoQ5::GeraQuadroB(impressao, q5b);
    TEnsinoQ5::GeraQuadroC(impressao, q5c);
    const QString fundeb = QStringLiteral("FUNDEB");
    const QString magisterio = QStringLiteral("Magistério");
    const QString total = QStringLiteral("Total");
    // Deferred copy of the first row of Statement 5's part C that has the given ORDEM.
    const auto copia = [&impressao, &q5c](int n) {
        return [&impressao, &q5c, n] { return CopiaLinhaAplicacao(impressao, q5c, ordem(n)); };
    };
    linha(2, fundeb, magisterio, copia(31));
    linha(3, fundeb, QStringLiteral("Outras"), copia(32));
    linha(3, fundeb, total, copia(30));
    // Read from Statement 5's part C rows 11 and 10 (its teaching-staff deductions), not from
    // Statement 5.1, which this part does not run.
    const QString fundef = QStringLiteral("FUNDEF EXERC.ANTERIORES");
    linha(4, fundef, magisterio, copia(11));
    linha(5, fundef, total, copia(10));

    // The other earmarked resources, each as a share of what part A found available.
    ds::ClientDataSet q7 = quadro7(impressao);
    // Sums one Statement 7 column over its SEQ 1 rows. The percentage comes from
    // PercentualAplicacao of that sum over whatever total part A last stored.
    const auto parcela = [&impressao, &q7](const char *campo, std::optional<double> &valor,
                                           std::optional<double> &percentual) {
        const double soma = SomaSelecao(impressao, q7, kRecursos, QString::fromLatin1(campo));
        valor = soma;
        percentual = PercentualAplicacao(soma, TotalRecursosVinculados);
    };
    ValoresResumo outras;
    // This collector lives to the end of the function, so the reads of all three columns gather
    // onto the one row.
    ColetaDeFontes coleta(impressao);
    parcela("EMPENHADO", outras.empenhado, outras.empenhadoPer);
    parcela("LIQUIDADO", outras.liquidado, outras.liquidadoPer);
    parcela("PAGO", outras.pago, outras.pagoPer);
    const QString outrasVinculacoes = QStringLiteral("OUTRAS VINCULAÇÕES");
    AcrescentaResumoAplicacoes(CDS, 6, outrasVinculacoes, outrasVinculacoes, outras);
    const QString linhaResumo = QStringLiteral("QUADRO;ORDEM;GRUPO;TITULO");
    coleta.atribui(CDS, linhaResumo);
    // Each stored percentage is registered as its money field over part A's total cell. A NULL
    // percentage gets no entry.
    if (OrigensDasCelulas *origens = impressao.origens()) {
        for (const char *campo : {"EMPENHADO", "LIQUIDADO", "PAGO"}) {
            const QString numerador = QString::fromLatin1(campo);
            if (!CDS.isNull(numerador + QStringLiteral("_PER")))
                origens->registraPercentual(CDS, linhaResumo, numerador + QStringLiteral("_PER"),
                                            numerador, fonteRecursosVinculados());
        }
    }

    // Rows of equal ORDEM keep the order in which they were appended.
    CDS.setIndexFieldNames(QStringLiteral("ORDEM"));
    CDS.first();
}
