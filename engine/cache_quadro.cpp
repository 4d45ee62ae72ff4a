#include "engine/cache_quadro.h"

#include "host/caminho_nativo.h"
#include "host/caminho_sistema.h"

#include <QDir>
#include <QFileInfo>

QString ArquivoCacheQuadro(const QString &nome) {
    return CaminhoNativo(CaminhoSistema(QStringLiteral("D")) + nome);
}

void GravaCacheQuadro(const ds::ClientDataSet &cds, const QString &nome) {
    const QString arquivo = ArquivoCacheQuadro(nome);
    if (!QFileInfo(arquivo).absoluteDir().exists())
        return;
    cds.saveToFile(arquivo);
}
