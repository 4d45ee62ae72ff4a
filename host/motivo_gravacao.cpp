/*
 * Looks for the first reason a file cannot be written at a path: first whether the parent folder
 * exists and is a folder, then whether the path is itself a folder, then a trial open of an
 * existing file or a trial temporary file in the folder, and last the free space. The first check
 * that fails gives the text; when all pass, the result is empty.
 */
#include "host/motivo_gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

QString MotivoFalhaGravacao(const QString &caminho) {
    const QFileInfo arquivo(caminho);
    const QString pasta = arquivo.absolutePath();
    const QFileInfo infoPasta(pasta);
    const QString nomePasta = QDir::toNativeSeparators(pasta);
    if (!infoPasta.exists())
        return QStringLiteral("a pasta \"%1\" não existe").arg(nomePasta);
    if (!infoPasta.isDir())
        return QStringLiteral("\"%1\" não é uma pasta").arg(nomePasta);
    if (arquivo.isDir())
        return QStringLiteral("\"%1\" é uma pasta").arg(QDir::toNativeSeparators(caminho));
    // An existing file is tested by opening it for reading and writing. When that open succeeds,
    // there is no reason to give and the disk space is not checked.
    if (arquivo.exists()) {
        // Opened without truncating: the file stays as it is.
        QFile existente(caminho);
        if (!existente.open(QIODevice::ReadWrite))
            return QStringLiteral("o arquivo está protegido contra gravação ou aberto em outro "
                                  "programa");
        return {};
    }
    // A new file is tested by creating a temporary file in the same folder. QTemporaryFile removes
    // that file when it goes out of scope.
    QTemporaryFile teste(pasta + QStringLiteral("/gravacao-XXXXXX.tmp"));
    if (!teste.open())
        return QStringLiteral("não há permissão para gravar na pasta \"%1\"").arg(nomePasta);
    const QStorageInfo disco(pasta);
    // Only a valid volume that reports zero bytes available counts as full. An unreadable volume
    // gives no reason.
    if (disco.isValid() && disco.bytesAvailable() == 0)
        return QStringLiteral("o disco está cheio");
    return {};
}
