/*
 * Edits the row locate finds for the key between edit and post; otherwise acrescenta appends its
 * own row.
 */
#include "engine/mescla_linha.h"

void MesclaLinha(ds::ClientDataSet &cds, const QString &campos, const QVariantList &chave,
                 const std::function<void()> &altera, const std::function<void()> &acrescenta) {
    if (!cds.locate(campos, chave)) {
        acrescenta();
        return;
    }
    cds.edit();
    altera();
    cds.post();
}
