/*
 * Turns a query result into a client dataset. tipoDoCampo maps each column type to a field type.
 * PreencheDataSet makes field definitions only when the dataset has none, then appends one record
 * per row and copies non-null values into the fields whose names match the columns. valorDoCampo
 * turns exact numerics into doubles, since their fields are floats.
 */
#include "host/dataset_consulta.h"

#include "platform/db/numeric.h"

namespace {

ds::FieldType tipoDoCampo(const db::Column &c) {
    switch (c.type) {
    case db::ColumnType::Integer:
        return ds::FieldType::Integer;
    case db::ColumnType::Numeric:
    case db::ColumnType::Double:
        return ds::FieldType::Float;
    case db::ColumnType::Text:
        return ds::FieldType::String;
    case db::ColumnType::Date:
        return ds::FieldType::Date;
    case db::ColumnType::Time:
    case db::ColumnType::Timestamp:
        return ds::FieldType::DateTime;
    case db::ColumnType::Blob:
        return c.textBlob ? ds::FieldType::String : ds::FieldType::Blob;
    case db::ColumnType::Boolean:
        return ds::FieldType::Boolean;
    }
    // Reached only when c.type holds a value outside the listed cases; such a column falls back to
    // text.
    return ds::FieldType::String;
}

QVariant valorDoCampo(const QVariant &v) {
    if (v.metaType() == QMetaType::fromType<db::Numeric>())
        return v.value<db::Numeric>().toDouble();
    return v;
}

} // namespace

void PreencheDataSet(ds::ClientDataSet &cds, const db::QueryResult &resultado) {
    cds.close();
    if (!cds.hasFieldDefs()) {
        for (const db::Column &c : resultado.columns) {
            const ds::FieldType tipo = tipoDoCampo(c);
            int tamanho = 0;
            if (tipo == ds::FieldType::String)
                tamanho = c.type == db::ColumnType::Blob ? 32767 : qMax(1, c.length);
            cds.addFieldDef(c.name, tipo, tamanho);
        }
    }
    cds.createDataSet();
    // destino holds each column's field index, or a negative one when predefined fields lack that
    // column; such columns are skipped below.
    QList<int> destino;
    for (const db::Column &c : resultado.columns)
        destino.append(cds.fieldIndex(c.name));
    for (const auto &linha : resultado.rows) {
        cds.append();
        for (int i = 0; i < linha.size(); ++i) {
            // Null values are never set, so those fields stay empty in the new record.
            if (destino[i] >= 0 && !linha[i].isNull())
                cds.setValue(resultado.columns[i].name, valorDoCampo(linha[i]));
        }
        cds.post();
    }
    cds.first();
}
