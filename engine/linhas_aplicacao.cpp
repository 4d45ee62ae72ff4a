/*
 * Builds the lines of the application tables in a client dataset. CriaLayoutAplicacao defines an
 * amount and a `_PER` percentage field for each of dotação, empenhado, liquidado and pago.
 * AcrescentaAplicacao appends one line with amounts rounded to two places and percentages over the
 * given bases, and registers each percentage's source when the print tracks cell origins. The
 * other functions produce ValoresAplicacao: filtered sums per ORDEM or per Q3 line, deductions
 * summed under a reading sign of -1, and net values as gross minus deductions. AcrescentaDespesaQ3
 * chains these, collecting sources while it sums and appends.
 */
#include "engine/linhas_aplicacao.h"

#include "engine/funcoes.h"
#include "engine/impressao.h"
#include "engine/origem_celulas.h"
#include "engine/selecao_quadro.h"

namespace {

// Field names shared by the layout and by the writing code; each percentage field is the amount's
// name plus `_PER`.
const QString kQuadro = QStringLiteral("QUADRO");
const QString kOrdem = QStringLiteral("ORDEM");
const QString kGrupo = QStringLiteral("GRUPO");
const QString kSubgrupo = QStringLiteral("SUBGRUPO");
const QString kTitulo = QStringLiteral("TITULO");
const QString kDotacao = QStringLiteral("DOTACAO");
const QString kEmpenhado = QStringLiteral("EMPENHADO");
const QString kLiquidado = QStringLiteral("LIQUIDADO");
const QString kPago = QStringLiteral("PAGO");
const QString kPer = QStringLiteral("_PER");

// For example, valor 250 with base 1000 writes 250.00 and 25.00; with base 0 the `_PER` field is
// set to NULL.
void defineValor(ds::ClientDataSet &cds, const QString &campo, double valor, double base) {
    cds.setValue(campo, ArredondaValor(2, valor));
    const std::optional<double> p = PercentualAplicacao(valor, base);
    cds.setValue(campo + kPer, p ? QVariant(*p) : QVariant());
}

// The percentages of the line just written: each its amount over its base.
void registraPercentuais(Impressao &impressao, const ds::ClientDataSet &cds,
                         const BasesAplicacao &bases) {
    OrigensDasCelulas *origens = impressao.origens();
    // When the print keeps no cell origins, nothing is registered.
    if (!origens)
        return;
    // Copies the base's origin, gives it a title when it has neither dataset nor title, and
    // records the base value with factor 1.
    const auto base = [](LinhaFonte origem, double valor) {
        if (origem.dataset.isEmpty() && origem.titulo.isEmpty())
            origem.titulo = QStringLiteral("Base do percentual");
        origem.valor = valor;
        origem.fator = 1;
        return origem;
    };
    for (const QString &campo : {kDotacao, kEmpenhado, kLiquidado, kPago}) {
        // NULL percentages (base zero, or a dotação never written) have no source to register.
        if (cds.isNull(campo + kPer))
            continue;
        const bool dotacao = campo == kDotacao;
        origens->registraPercentual(cds, CamposLinhaAplicacao(), campo + kPer, campo,
                                    dotacao ? base(bases.origemDotacao, bases.dotacao)
                                            : base(bases.origemExecucao, bases.execucao));
    }
}

} // namespace

void CriaLayoutAplicacao(ds::ClientDataSet &cds) {
    cds.close();
    // Fields are defined only when the dataset has none, so a second call only reopens it.
    if (!cds.hasFieldDefs()) {
        cds.addFieldDef(kQuadro, ds::FieldType::Integer);
        cds.addFieldDef(kOrdem, ds::FieldType::Integer);
        cds.addFieldDef(kGrupo, ds::FieldType::String, 255);
        cds.addFieldDef(kSubgrupo, ds::FieldType::String, 255);
        cds.addFieldDef(kTitulo, ds::FieldType::String, 255);
        for (const QString &campo : {kDotacao, kEmpenhado, kLiquidado, kPago}) {
            cds.addFieldDef(campo, ds::FieldType::Float);
            cds.addFieldDef(campo + kPer, ds::FieldType::Float);
        }
        cds.createDataSet();
    }
    cds.open();
}

std::optional<double> PercentualAplicacao(double valor, double base) {
    // A zero base yields no percentage instead of dividing by zero; otherwise, for example, 1 over
    // 3 gives 33.33.
    if (base == 0)
        return std::nullopt;
    return ArredondaValor(2, valor / base * 100);
}

void AcrescentaAplicacao(Impressao &impressao, ds::ClientDataSet &cds, int quadro, int ordem,
                         const QString &grupo, const QString &subgrupo, const QString &titulo,
                         const ValoresAplicacao &valores, const BasesAplicacao &bases) {
    cds.append();
    cds.setValue(kQuadro, quadro);
    cds.setValue(kOrdem, ordem);
    cds.setValue(kGrupo, grupo);
    cds.setValue(kSubgrupo, subgrupo);
    cds.setValue(kTitulo, titulo);
    // Without a dotação, DOTACAO and DOTACAO_PER stay unset on this line.
    if (valores.dotacao)
        defineValor(cds, kDotacao, *valores.dotacao, bases.dotacao);
    defineValor(cds, kEmpenhado, valores.empenhado, bases.execucao);
    defineValor(cds, kLiquidado, valores.liquidado, bases.execucao);
    defineValor(cds, kPago, valores.pago, bases.execucao);
    cds.post();
    // Called after post(), so the origins refer to the line as written.
    registraPercentuais(impressao, cds, bases);
}

ValoresAplicacao ExecucaoDaOrdem(Impressao &impressao, ds::ClientDataSet &cds, int ordem) {
    // For example, ordem 5 gives the filter "ORDEM = 5"; each of the three columns is summed
    // separately with it.
    const QString filtro = QStringLiteral("ORDEM = ") + QString::number(ordem);
    ValoresAplicacao v;
    v.empenhado = SomaSelecao(impressao, cds, filtro, kEmpenhado);
    v.liquidado = SomaSelecao(impressao, cds, filtro, kLiquidado);
    v.pago = SomaSelecao(impressao, cds, filtro, kPago);
    return v;
}

ValoresAplicacao DeducaoDaOrdem(Impressao &impressao, ds::ClientDataSet &cds, int ordem) {
    // The -1 counting lasts only while `subtraida` lives, which covers just the sums below;
    // LiquidoAplicacao subtracts the returned values itself.
    const LeiturasContamEm subtraida(impressao, -1);
    return ExecucaoDaOrdem(impressao, cds, ordem);
}

ValoresAplicacao LiquidoAplicacao(const ValoresAplicacao &bruto,
                                  std::initializer_list<ValoresAplicacao> deducoes) {
    // For example, bruto empenhado 1000 with deductions of 100 and 50 gives 850; dotação is not
    // carried into the net value.
    ValoresAplicacao soma;
    for (const ValoresAplicacao &d : deducoes) {
        soma.empenhado += d.empenhado;
        soma.liquidado += d.liquidado;
        soma.pago += d.pago;
    }
    ValoresAplicacao liquido;
    liquido.empenhado = bruto.empenhado - soma.empenhado;
    liquido.liquidado = bruto.liquidado - soma.liquidado;
    liquido.pago = bruto.pago - soma.pago;
    return liquido;
}

ValoresAplicacao SomaDespesaQ3(Impressao &impressao, ds::ClientDataSet &q3,
                               const LinhaDespesaQ3 &linha) {
    ValoresAplicacao v;
    // Dotação is summed only when the line has its own filter, from q3's ATUALIZADO column, with
    // its readings counted toward the DOTACAO field.
    if (!linha.filtroDotacao.isEmpty()) {
        const LeiturasContamEm naDotacao(impressao, 1, {kDotacao});
        v.dotacao = SomaSelecao(impressao, q3, linha.filtroDotacao, QStringLiteral("ATUALIZADO"));
    }
    v.empenhado = SomaSelecao(impressao, q3, linha.filtroExecucao, kEmpenhado);
    v.liquidado = SomaSelecao(impressao, q3, linha.filtroExecucao, kLiquidado);
    v.pago = SomaSelecao(impressao, q3, linha.filtroExecucao, kPago);
    return v;
}

void AcrescentaDespesaQ3(Impressao &impressao, ds::ClientDataSet &cds, int quadro,
                         ds::ClientDataSet &q3, const LinhaDespesaQ3 &linha,
                         const BasesAplicacao &bases) {
    // Created before summing so the sources read by SomaDespesaQ3 are gathered and then assigned
    // to the new line's fields.
    ColetaDeFontes coleta(impressao);
    AcrescentaAplicacao(impressao, cds, quadro, linha.ordem, linha.grupo, linha.subgrupo,
                        linha.titulo, SomaDespesaQ3(impressao, q3, linha), bases);
    coleta.atribui(cds, CamposLinhaAplicacao());
}
