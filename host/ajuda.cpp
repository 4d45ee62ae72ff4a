/*
 * Finds the module's help file in the program's folder and opens it. On Windows the HTML help
 * viewer opens it at the given topic; elsewhere the desktop's default handler opens the file
 * without the topic.
 */
#include "host/ajuda.h"

#include "host/interacao.h"
#include "host/pasta_programa.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

QString ArquivoAjuda() {
    return PastaPrograma() + QStringLiteral("NORV_HELP_ENSINO.chm");
}

QString MensagemAjudaAusente() {
    return QStringLiteral(
        "O Arquivo de Ajuda do Módulo Ensino (NORV_HELP_ENSINO.chm), \r\nNão foi Encontrado, "
        "uma Atualização do Item \"Arquivo de Ajuda do Módulo Ensino\".");
}

void AbreAjuda(const QString &topico) {
    const QString arquivo = ArquivoAjuda();
    // A missing file only gets the warning, and nothing is started.
    if (!QFileInfo::exists(arquivo)) {
        interacao().mensagem(QStringLiteral("Arquivo de Ajuda"), MensagemAjudaAusente(),
                             Icone::Aviso);
        return;
    }
#ifdef Q_OS_WIN
    // The HTML help viewer takes the topic after the file's path.
    QProcess::startDetached(QStringLiteral("hh.exe"), {QDir::toNativeSeparators(arquivo) + topico});
#else
    // The topic is dropped here: the file opens as a whole.
    Q_UNUSED(topico);
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
#endif
}
