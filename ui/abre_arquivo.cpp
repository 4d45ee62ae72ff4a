/*
 * Opens a written file either through a function set by DefineAbridorDeArquivos or, when none is
 * set, through QDesktopServices. A file that no longer exists and a failed open are each reported
 * to the user through interacao() with a warning.
 */
#include "ui/abre_arquivo.h"

#include "host/interacao.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// A function-local static, so the stored opener exists from its first use on.
std::function<bool(const QString &)> &abridor() {
    static std::function<bool(const QString &)> f;
    return f;
}

} // namespace

void DefineAbridorDeArquivos(std::function<bool(const QString &)> f) {
    abridor() = std::move(f);
}

bool AbreArquivo(const QString &caminho) {
    const QString nativo = QDir::toNativeSeparators(caminho);
    // Checked first, so a file removed since it was written gets its own message instead of the
    // generic failure.
    if (!QFileInfo::exists(caminho)) {
        interacao().mensagem(QStringLiteral("Abrir arquivo"),
                             QStringLiteral("O arquivo ") + nativo +
                                 QStringLiteral(" não existe mais."),
                             Icone::Aviso);
        return false;
    }
    // An empty std::function tests false, which brings back the desktop's opener.
    const bool aberto =
        abridor() ? abridor()(caminho) : QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    if (!aberto)
        interacao().mensagem(QStringLiteral("Abrir arquivo"),
                             QStringLiteral("Nenhum programa da área de trabalho abriu ") + nativo +
                                 QStringLiteral(".\rAbra-o pelo gerenciador de arquivos."),
                             Icone::Aviso);
    return aberto;
}
