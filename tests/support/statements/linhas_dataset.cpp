#include "tests/support/statements/linhas_dataset.h"

namespace testsupport {

QList<QVariantList> LinhasDoDataset(ds::ClientDataSet &cds) {
    QList<QVariantList> out;
    if (!cds.isOpen())
        return out;
    for (cds.first(); !cds.eof(); cds.next()) {
        QVariantList linha;
        for (const ds::FieldDef &f : cds.fieldDefs())
            linha.append(cds.value(f.name));
        out.append(linha);
    }
    return out;
}

} // namespace testsupport
