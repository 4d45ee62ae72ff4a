/*
 * Resolves a cache file's path in the host's "D" folder and hands the dataset's bytes to the
 * print's confirmation callback, so the file is written later, when the engine confirms, and not
 * during this call.
 */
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
    const QString arquivo = ArquivoCacheQuadro(nome);
    if (!QFileInfo(arquivo).absoluteDir().exists())
        return;
    // The dataset as it is now; written once the engine confirmed the sums it came from.
    impressao.quandoConfirmada([arquivo, bytes = cds.saveToBinary()] {
        // The lambda holds the path and the bytes by value, so it does not need `cds` or the
        // caller to outlive confirmation; a write failure becomes a notice and never leaves the
        // callback.
        try {
            files::replaceInSharedFolder(arquivo, bytes);
        } catch (const files::FileError &e) {
            interacao().aviso(e.message() +
                              QStringLiteral(" (arquivo de cache do quadro, que o módulo não lê: o "
                                             "quadro foi calculado sem ele)"));
        }
    });
}
