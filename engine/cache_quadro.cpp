#include "engine/cache_quadro.h"

#include "host/caminho_nativo.h"
#include "host/caminho_sistema.h"
#include "host/interacao.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_error.h"

#include <QDir>
#include <QFileInfo>

QString ArquivoCacheQuadro(const QString &nome) {
    return CaminhoNativo(CaminhoSistema(QStringLiteral("D")) + nome);
}

void GravaCacheQuadro(Impressao &impressao, const ds::ClientDataSet &cds, const QString &nome) {
    if (impressao.conexao().params().readOnly)
        return;
    // Written from figures of sums the engine confirmed current.
    impressao.exigeLeituraConfirmada();
    const QString arquivo = ArquivoCacheQuadro(nome);
    if (!QFileInfo(arquivo).absoluteDir().exists())
        return;
    try {
        files::replaceInSharedFolder(arquivo, cds.saveToBinary());
    } catch (const files::FileError &e) {
        interacao().aviso(e.message() +
                          QStringLiteral(" (arquivo de cache do quadro, que o módulo não lê: o "
                                         "quadro foi calculado sem ele)"));
    }
}
