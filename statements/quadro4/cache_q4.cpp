/*
 * Saves the statement dataset to a fixed file in the host's data folder, turning a dataset save
 * error into false instead of letting it propagate.
 */
#include "statements/quadro4/cache_q4.h"

#include "app/caminho_nativo.h"
#include "app/caminho_sistema.h"
#include "platform/dataset/dataset_error.h"

QString CacheQ4::arquivo() {
    return CaminhoNativo(CaminhoSistema(QStringLiteral("D")) + QStringLiteral("QUELVARQ4.XML"));
}

bool CacheQ4::grava(const ds::ClientDataSet &cds) {
    try {
        cds.saveToFile(arquivo());
        return true;
    } catch (const ds::DataSetError &) {
        return false;
    }
}
