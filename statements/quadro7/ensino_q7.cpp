#include "statements/quadro7/ensino_q7.h"

#include "engine/cache_quadro.h"
#include "engine/funcoes.h"
#include "engine/impressao.h"
#include "engine/mescla_linha.h"
#include "engine/origem_celulas.h"
#include "host/base_calculo.h"
#include "statements/quadro2/ensino_q2.h"
#include "statements/quadro3/ensino_q3.h"
#include "statements/quadro4/ensino_q4.h"

#include <initializer_list>

VariaveisPeriodo TEnsinoQ7::periodo;

QList<ConsultaAgrupada> TEnsinoQ7::consultas(const VariaveisPeriodo &p) {
    return TEnsinoQ2::consultas(p) + TEnsinoQ4::consultas(p) + TEnsinoQ3::consultas(p);
}

namespace {

const QString kChave = QStringLiteral("FONGRUPO;VINGRUPO;VINCODIGO");
const QString kFonte = QStringLiteral("FONGRUPO");
const QString kVinGrupo = QStringLiteral("VINGRUPO");
const QString kVinCodigo = QStringLiteral("VINCODIGO");
const char *const kIdentificacao[] = {"FONGRUPO", "FONGRUPODESC", "VINGRUPO", "VINCODIGO",
                                      "VINCODIGONOME"};
const char *const kValores[] = {"ARRECADADO", "SALDO_ANT", "EMPENHADO",
                                "LIQUIDADO",  "PAGO",      "DISPONIVEL"};

// The education links (groups 200 to 240, 25x and 26x), written as the host's statement writes
// its selections, spacing included.
const QString kVinculos = QStringLiteral(
    " (VINGRUPO = '2*') AND  (VINGRUPO = '200' OR VINGRUPO = '210' OR VINGRUPO = '220' OR   "
    "VINGRUPO = '230' OR VINGRUPO = '240' OR VINGRUPO = '25*' OR VINGRUPO = '26*')");
const QString kComCodigo = QStringLiteral(" AND  (VINCODIGO <> '000') ");

void criaLayout(ds::ClientDataSet &cds) {
    cds.close();
    if (!cds.hasFieldDefs()) {
        cds.addFieldDef(QStringLiteral("QUADRO"), ds::FieldType::Integer);
        cds.addFieldDef(QStringLiteral("SEQ"), ds::FieldType::Integer);
        cds.addFieldDef(QStringLiteral("TITULO"), ds::FieldType::String, 255);
        cds.addFieldDef(kFonte, ds::FieldType::String, 3);
        cds.addFieldDef(QStringLiteral("FONGRUPODESC"), ds::FieldType::String, 70);
        cds.addFieldDef(kVinGrupo, ds::FieldType::String, 3);
        cds.addFieldDef(kVinCodigo, ds::FieldType::String, 3);
        cds.addFieldDef(QStringLiteral("VINCODIGONOME"), ds::FieldType::String, 70);
        for (const char *campo : kValores)
            cds.addFieldDef(QString::fromLatin1(campo), ds::FieldType::Float);
        cds.createDataSet();
    }
    cds.open();
}

// Starts a resource of its own: the source row's identification, 0 in every amount. The caller
// sets its amount and posts it.
void acrescenta(ds::ClientDataSet &cds, const ds::ClientDataSet &origem) {
    cds.append();
    cds.setValue(QStringLiteral("QUADRO"), 0);
    cds.setValue(QStringLiteral("SEQ"), 1);
    cds.setValue(QStringLiteral("TITULO"), QStringLiteral("APLICAÇÃO"));
    for (const char *c : kIdentificacao) {
        const QString nome = QString::fromLatin1(c);
        cds.setValue(nome, origem.value(nome));
    }
    for (const char *c : kValores)
        cds.setValue(QString::fromLatin1(c), 0.0);
}

// What tells the rows apart for their sources: a resource's key, and the collection it started
// with (a revenue of its own keeps its amount; the rows merged into it never change it). Two
// revenues of one resource with the same amount share their sources.
const QString kLinhaFontes = QStringLiteral("FONGRUPO;VINGRUPO;VINCODIGO;ARRECADADO");

// A source column and the statement column it adds to.
struct Coluna {
    const char *origem;
    const char *destino;
};

// Every source row that passes the selection, in the order the source shows them, into the
// first row of its key (a key may have several rows: later sources add to the first one), each
// amount rounded as it is added.
void mescla(Impressao &impressao, ds::ClientDataSet &cds, ds::ClientDataSet &origem,
            const QString &selecao, std::initializer_list<Coluna> colunas) {
    origem.setFilter(selecao);
    origem.setFiltered(true);
    // Each row merged in joins the sources of the row it was added to.
    ColetaDeFontes coleta(impressao);
    for (origem.first(); !origem.eof(); origem.next()) {
        bool nova = false;
        MesclaLinha(
            cds, kChave,
            {origem.asString(kFonte), origem.asString(kVinGrupo), origem.asString(kVinCodigo)},
            [&] {
                for (const Coluna &c : colunas) {
                    const QString campo = QString::fromLatin1(c.destino);
                    cds.setValue(campo, ArredondaValor(
                                            2, cds.asFloat(campo) +
                                                   origem.asFloat(QString::fromLatin1(c.origem))));
                }
            },
            [&] {
                nova = true;
                acrescenta(cds, origem);
                for (const Coluna &c : colunas)
                    cds.setValue(QString::fromLatin1(c.destino),
                                 ArredondaValor(2, origem.asFloat(QString::fromLatin1(c.origem))));
                cds.post();
            });
        // The merge leaves the cursor on the row it edited or appended; a new row starts its
        // sources afresh.
        for (const Coluna &c : colunas)
            ColetaDeFontes::leu(impressao, origem, QString::fromLatin1(c.origem),
                                QString::fromLatin1(c.destino));
        coleta.atribui(cds, kLinhaFontes, !nova);
    }
}

ds::ClientDataSet quadro4(Impressao &impressao) {
    TEnsinoQ4::periodo = TEnsinoQ7::periodo;
    ds::ClientDataSet q4(QStringLiteral("cdsQ4"));
    TEnsinoQ4::GeraQuadro(impressao, q4);
    return q4;
}

} // namespace

QString TEnsinoQ7::filtroArrecadado() {
    return QStringLiteral(" (QUADRO = 1) AND (SEQ = 0001) AND ") + kVinculos + kComCodigo;
}

QString TEnsinoQ7::filtroSaldoAnterior() {
    return QStringLiteral(" (QUADRO = 2) AND (SEQ = 0007) AND ") + kVinculos;
}

QString TEnsinoQ7::filtroDespesa() {
    return kVinculos + kComCodigo;
}

QString TEnsinoQ7::filtroDisponivel() {
    return QStringLiteral(" (VINGRUPO = '2*') AND ") + kVinculos + kComCodigo;
}

void TEnsinoQ7::GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS) {
    criaLayout(CDS);

    // Collected in the year: one row per revenue, without looking for its resource.
    TEnsinoQ2::periodo = periodo;
    ds::ClientDataSet q2(QStringLiteral("cdsQ2"));
    TEnsinoQ2::GeraQuadro(impressao, q2, BaseCalculoQuadro2);
    q2.setFilter(filtroArrecadado());
    q2.setFiltered(true);
    GravaCacheQuadro(impressao, q2, QStringLiteral("QUELVARQ2.XML"));
    ColetaDeFontes coleta(impressao);
    for (q2.first(); !q2.eof(); q2.next()) {
        acrescenta(CDS, q2);
        CDS.setValue(QStringLiteral("ARRECADADO"),
                     ArredondaValor(2, q2.asFloat(QStringLiteral("ACUMULADO"))));
        CDS.post();
        ColetaDeFontes::leu(impressao, q2, QStringLiteral("ACUMULADO"),
                            QStringLiteral("ARRECADADO"));
        coleta.atribui(CDS, kLinhaFontes);
    }

    // Balances of earlier years: every link code, '000' included.
    ds::ClientDataSet saldos = quadro4(impressao);
    mescla(impressao, CDS, saldos, filtroSaldoAnterior(), {{"SALDO_ANT", "SALDO_ANT"}});

    TEnsinoQ3::periodo = periodo;
    ds::ClientDataSet q3(QStringLiteral("cdsQ3"));
    TEnsinoQ3::GeraQuadro(impressao, q3, QString());
    mescla(impressao, CDS, q3, filtroDespesa(),
           {{"EMPENHADO", "EMPENHADO"}, {"LIQUIDADO", "LIQUIDADO"}, {"PAGO", "PAGO"}});

    ds::ClientDataSet disponivel = quadro4(impressao);
    mescla(impressao, CDS, disponivel, filtroDisponivel(), {{"SALDO", "DISPONIVEL"}});
}
