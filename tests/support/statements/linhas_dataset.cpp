/*
 * Turns a dataset's rows into plain values for tests to compare; both overloads walk from first()
 * to eof(), so they leave the cursor at the end.
 */
#include "tests/support/statements/linhas_dataset.h"

#include <QLocale>

namespace testsupport {

QList<QVariantList> LinhasDoDataset(ds::ClientDataSet &cds) {
    QList<QVariantList> out;
    // A closed dataset gives no rows instead of being walked.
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

QStringList LinhasDoDataset(ds::ClientDataSet &cds, const QStringList &campos) {
    QStringList linhas;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList valores;
        for (const QString &campo : campos) {
            const QVariant v = cds.value(campo);
            if (v.isNull())
                valores.append(QStringLiteral("null"));
            else if (cds.fieldType(campo) == ds::FieldType::Float)
                valores.append(
                    QLocale::c().toString(v.toDouble(), 'g', QLocale::FloatingPointShortest));
            else
                valores.append(v.toString());
        }
        linhas.append(valores.join(QStringLiteral(" | ")));
    }
    return linhas;
}

} // namespace testsupport
