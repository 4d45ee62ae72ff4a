/*
 * Resolves the program folder. A folder set with DefinePastaPrograma wins. Otherwise it is the
 * executable's folder, or the installation folder when the executable sits in the system binaries
 * folder. Every result that is not empty ends in a native separator.
 */
#include "host/pasta_programa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Function-local static that holds the folder set by the caller; empty means none is set.
QString &pastaDefinida() {
    static QString pasta;
    return pasta;
}

QString comSeparadorFinal(const QString &pasta) {
    // Empty stays empty, so DefinePastaPrograma with an empty folder clears the override instead
    // of setting a lone separator.
    if (pasta.isEmpty())
        return pasta;
    const QString nativa = QDir::toNativeSeparators(pasta);
    return nativa.endsWith(QDir::separator()) ? nativa : nativa + QDir::separator();
}

} // namespace

QString PastaDoExecutavel(const QString &pastaExecutavel, const QString &pastaBinarios,
                          const QString &pastaInstalacao) {
    if (pastaBinarios.isEmpty() || pastaInstalacao.isEmpty())
        return pastaExecutavel;
    // canonicalFilePath is empty for a path that does not exist, so a missing folder never matches
    // the binaries folder.
    const QString executavel = QFileInfo(pastaExecutavel).canonicalFilePath();
    const QString binarios = QFileInfo(pastaBinarios).canonicalFilePath();
    if (executavel.isEmpty() || executavel != binarios)
        return pastaExecutavel;
    return pastaInstalacao;
}

QString PastaPrograma() {
    if (!pastaDefinida().isEmpty())
        return pastaDefinida();
    // Without an application object, applicationDirPath cannot be asked, so the result is empty.
    if (!QCoreApplication::instance())
        return {};
    // The build names the installed program's folders (host/CMakeLists.txt).
    return comSeparadorFinal(PastaDoExecutavel(QCoreApplication::applicationDirPath(),
                                               QStringLiteral(ENSINO_PASTA_BINARIOS),
                                               QStringLiteral(ENSINO_PASTA_INSTALACAO)));
}

void DefinePastaPrograma(const QString &pasta) {
    pastaDefinida() = comSeparadorFinal(pasta);
}
