/*
 * Creates and fills the two six-column datasets of Statement 5's revenue block and result block.
 * Both share ORDEM, GRUPO, VALOR1 and VALOR2, and they differ only in the names of their two
 * caption columns.
 */
#include "statements/quadro5/linhas_q5.h"

namespace {

// Field names shared by both layouts.
const QString kOrdem = QStringLiteral("ORDEM");
const QString kGrupo = QStringLiteral("GRUPO");
const QString kSubgrupo = QStringLiteral("SUBGRUPO");
const QString kTitulo = QStringLiteral("TITULO");
const QString kColuna1 = QStringLiteral("COLUNA1");
const QString kColuna2 = QStringLiteral("COLUNA2");
const QString kValor1 = QStringLiteral("VALOR1");
const QString kValor2 = QStringLiteral("VALOR2");

// Closes the dataset before checking, and adds definitions only when it has none, so a dataset
// keeps the layout it first got and a later call only reopens it.
void criaLayout(ds::ClientDataSet &cds, const QString &texto1, const QString &texto2) {
    cds.close();
    if (!cds.hasFieldDefs()) {
        cds.addFieldDef(kOrdem, ds::FieldType::Integer);
        cds.addFieldDef(kGrupo, ds::FieldType::String, 80);
        cds.addFieldDef(texto1, ds::FieldType::String, 80);
        cds.addFieldDef(texto2, ds::FieldType::String, 80);
        cds.addFieldDef(kValor1, ds::FieldType::Float);
        cds.addFieldDef(kValor2, ds::FieldType::Float);
        cds.createDataSet();
    }
    cds.open();
}

} // namespace

void CriaLayoutBlocoReceitas(ds::ClientDataSet &cds) {
    criaLayout(cds, kSubgrupo, kTitulo);
}

void AcrescentaBlocoReceitas(ds::ClientDataSet &cds, int ordem, const QString &grupo,
                             const QString &subgrupo, const QString &titulo, double valor1,
                             double valor2) {
    // The row is posted before returning, and callers attach sources to the current row right
    // after this call.
    cds.append();
    cds.setValue(kOrdem, ordem);
    cds.setValue(kGrupo, grupo);
    cds.setValue(kSubgrupo, subgrupo);
    cds.setValue(kTitulo, titulo);
    cds.setValue(kValor1, valor1);
    cds.setValue(kValor2, valor2);
    cds.post();
}

void CriaLayoutBlocoApuracao(ds::ClientDataSet &cds) {
    criaLayout(cds, kColuna1, kColuna2);
}

// Takes QVariants so that part B can leave a caption or value NULL, as its difference row does.
void AcrescentaBlocoApuracao(ds::ClientDataSet &cds, int ordem, const QString &grupo,
                             const QVariant &coluna1, const QVariant &coluna2,
                             const QVariant &valor1, const QVariant &valor2) {
    cds.append();
    cds.setValue(kOrdem, ordem);
    cds.setValue(kGrupo, grupo);
    cds.setValue(kColuna1, coluna1);
    cds.setValue(kColuna2, coluna2);
    cds.setValue(kValor1, valor1);
    cds.setValue(kValor2, valor2);
    cds.post();
}
