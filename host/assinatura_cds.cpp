/*
 * Gives the signature document's path and builds the empty dataset for one entity's signatures:
 * the entity code, then three blocks (left, centre, right), each with a switch, name, role, CPF
 * and an integer type. That makes sixteen fields, in the order the stored document uses.
 */
#include "host/assinatura_cds.h"

#include "host/caminho_sistema.h"

QString CaminhoAssinatura() {
    return CaminhoSistema(QStringLiteral("D")) + QStringLiteral("ASSINATURA_RELATORIO.XML");
}

void CriaCdsAssinatura(ds::ClientDataSet &cds) {
    using ds::FieldType;
    // Closing and clearing the definitions first lets the fields be defined anew in this exact
    // order, whatever layout the dataset had before.
    cds.close();
    cds.clearFieldDefs();
    cds.addFieldDef(QStringLiteral("COD_EMPRESA"), FieldType::String, 6);
    for (const QString &lado : {QStringLiteral("ESQUERDA"), QStringLiteral("CENTRO")}) {
        cds.addFieldDef(QStringLiteral("FAZ_") + lado, FieldType::Boolean);
        cds.addFieldDef(QStringLiteral("NOME_") + lado, FieldType::String, 200);
        cds.addFieldDef(QStringLiteral("CARGO_") + lado, FieldType::String, 200);
        cds.addFieldDef(QStringLiteral("CPF_") + lado, FieldType::String, 20);
    }
    // The right block's switch came later and went to the end, after the roles.
    cds.addFieldDef(QStringLiteral("NOME_DIREITA"), FieldType::String, 200);
    cds.addFieldDef(QStringLiteral("CARGO_DIREITA"), FieldType::String, 200);
    cds.addFieldDef(QStringLiteral("CPF_DIREITA"), FieldType::String, 20);
    // The type fields come after every block's texts, and FAZ_DIREITA comes last; loading a stored
    // document relies on this order.
    cds.addFieldDef(QStringLiteral("TIPO_ESQUERDA"), FieldType::Integer);
    cds.addFieldDef(QStringLiteral("TIPO_CENTRO"), FieldType::Integer);
    cds.addFieldDef(QStringLiteral("TIPO_DIREITA"), FieldType::Integer);
    cds.addFieldDef(QStringLiteral("FAZ_DIREITA"), FieldType::Boolean);
    cds.createDataSet();
}
