/*
 * Defines and fills Statement 9's two summary tables and reads rows of application tables into
 * them. Both layout functions add the field definitions only once, then reopen the dataset. Part A
 * rows store their amount as formatted text; part B rows store six floats. The copy and sum
 * readers fill the same six fields that the part B writer stores, in the order of kValores.
 */
#include "statements/quadro9/linhas_q9.h"

#include "engine/funcoes.h"
#include "engine/origem_celulas.h"
#include "engine/selecao_quadro.h"
#include "platform/report/display_format.h"

namespace {

const QString kQuadro = QStringLiteral("QUADRO");
const QString kGrupo = QStringLiteral("GRUPO");
const QString kTitulo = QStringLiteral("TITULO");
// The part B value fields, money then percentage for each stage. valor() indexes ValoresResumo in
// this same order.
const char *const kValores[] = {"EMPENHADO",     "EMPENHADO_PER", "LIQUIDADO",
                                "LIQUIDADO_PER", "PAGO",          "PAGO_PER"};

// The six values in the order of kValores.
std::optional<double> *valor(ValoresResumo &v, int i) {
    // Index i must be 0 to 5. The array is rebuilt on each call from v's members.
    std::optional<double> *campos[] = {&v.empenhado,    &v.empenhadoPer, &v.liquidado,
                                       &v.liquidadoPer, &v.pago,         &v.pagoPer};
    return campos[i];
}

} // namespace

void CriaLayoutResumoReceitas(ds::ClientDataSet &cds) {
    cds.close();
    // Definitions are added only to a dataset that has none, so a second call reuses the first
    // layout.
    if (!cds.hasFieldDefs()) {
        cds.addFieldDef(kQuadro, ds::FieldType::Integer);
        cds.addFieldDef(QStringLiteral("SEQ"), ds::FieldType::Integer);
        cds.addFieldDef(kGrupo, ds::FieldType::String, 100);
        cds.addFieldDef(kTitulo, ds::FieldType::String, 100);
        cds.addFieldDef(QStringLiteral("VALOR"), ds::FieldType::String, 25);
        cds.createDataSet();
    }
    cds.open();
}

QString FormataValorResumo(double valor) {
    return rpt::DisplayFormat::format(valor, QStringLiteral("#,##0.00"));
}

void AcrescentaResumoReceitas(ds::ClientDataSet &cds, int seq, const QString &grupo,
                              const QString &titulo, std::optional<double> valor) {
    cds.append();
    cds.setValue(kQuadro, 0);
    cds.setValue(QStringLiteral("SEQ"), seq);
    cds.setValue(kGrupo, grupo);
    cds.setValue(kTitulo, titulo);
    // Rounded to cents before formatting: 1234.567 becomes 1234.57, written 1.234,57 in a
    // Brazilian locale.
    if (valor)
        cds.setValue(QStringLiteral("VALOR"), FormataValorResumo(ArredondaValor(2, *valor)));
    cds.post();
}

void CriaLayoutResumoAplicacoes(ds::ClientDataSet &cds) {
    cds.close();
    if (!cds.hasFieldDefs()) {
        cds.addFieldDef(kQuadro, ds::FieldType::Integer);
        cds.addFieldDef(QStringLiteral("ORDEM"), ds::FieldType::Integer);
        cds.addFieldDef(kGrupo, ds::FieldType::String, 255);
        cds.addFieldDef(kTitulo, ds::FieldType::String, 255);
        for (const char *campo : kValores)
            cds.addFieldDef(QString::fromLatin1(campo), ds::FieldType::Float);
        cds.createDataSet();
    }
    cds.open();
}

void AcrescentaResumoAplicacoes(ds::ClientDataSet &cds, int ordem, const QString &grupo,
                                const QString &titulo, const ValoresResumo &valores) {
    ValoresResumo v = valores;
    cds.append();
    cds.setValue(kQuadro, 2);
    cds.setValue(QStringLiteral("ORDEM"), ordem);
    cds.setValue(kGrupo, grupo);
    cds.setValue(kTitulo, titulo);
    for (int i = 0; i < 6; ++i) {
        const std::optional<double> &x = *valor(v, i);
        // An absent value is stored as a null variant, so it stays NULL rather than becoming 0.
        cds.setValue(QString::fromLatin1(kValores[i]),
                     x ? QVariant(ArredondaValor(2, *x)) : QVariant());
    }
    cds.post();
}

ValoresResumo CopiaLinhaAplicacao(Impressao &impressao, ds::ClientDataSet &origem,
                                  const QString &selecao) {
    // The filter stays set on origem, and the cursor stays on the first passing row after return,
    // so later reads of origem see only that selection.
    origem.setFilter(selecao);
    origem.setFiltered(true);
    origem.first();
    ValoresResumo v;
    for (int i = 0; i < 6; ++i) {
        const QString campo = QString::fromLatin1(kValores[i]);
        // A field is reported to the source collector only when some row passes. With none, all
        // six become 0 and nothing is recorded.
        if (!origem.isEmpty())
            ColetaDeFontes::leu(impressao, origem, campo);
        if (origem.isEmpty())
            *valor(v, i) = 0.0;
        else if (!origem.isNull(campo))
            *valor(v, i) = origem.asFloat(campo);
    }
    return v;
}

ValoresResumo SomaLinhasAplicacao(Impressao &impressao, ds::ClientDataSet &origem,
                                  const QString &selecao) {
    ValoresResumo v;
    // Each field is a separate SomaSelecao over the same selection, percentages included.
    for (int i = 0; i < 6; ++i)
        *valor(v, i) = SomaSelecao(impressao, origem, selecao, QString::fromLatin1(kValores[i]));
    return v;
}
