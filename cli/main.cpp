// norv-ensino-cli: the statements' print paths with files as their output.
#include "cli/argumentos.h"
#include "cli/executa_quadros.h"
#include "host/commit_compilacao.h"
#include "host/traducoes_qt.h"
#include "host/versao_executavel.h"
#include "platform/db/client_library.h"
#include "platform/db/connection.h"
#include "platform/files/private_folder.h"
#include "platform/process/termination_request.h"
#include "platform/text/c_numeric_locale.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTextStream>

namespace {

// Whoever reads the tool's stderr (a person, a script taking its first line) reads the
// tool's own lines: Qt's notes about the environment of a program that never opens a window
// are left out, and its other warnings say whose they are.
void mensagemDoQt(QtMsgType tipo, const QMessageLogContext &, const QString &texto) {
    if (tipo == QtDebugMsg || tipo == QtInfoMsg)
        return;
    if (tipo == QtWarningMsg && texto.startsWith(QStringLiteral("QStandardPaths: ")))
        return;
    QTextStream(stderr) << "norv-ensino-cli: aviso do Qt: " << texto << Qt::endl;
}

} // namespace

int main(int argc, char **argv) {
    if (PedeVersao(argc, argv))
        return MostraVersao(QStringLiteral("norv-ensino-cli"),
                            QString::fromUtf8(CommitDaCompilacao()));
    proc::watchTerminationRequests();
    proc::onTerminationRequest(db::cancelAllOperations);
    files::keepTemporaryFolderUsable();
    qInstallMessageHandler(mensagemDoQt);
    // Reports are laid out with fonts but never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    txt::keepCNumericLocale();
    // What earlier runs killed outright left in the temporary folder.
    files::removeStaleProcessFolders();
    // The system's reasons that reach stderr through Qt ("Permissão negada") are Portuguese too.
    CarregaTraducoesQt(app);
    // Figures print in the user's locale; a machine without one gets the accountants' pt-BR.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QString erro;
    const auto args = LeArgumentos(app.arguments().mid(1), erro);
    if (!args) {
        QTextStream(stderr) << "norv-ensino-cli: " << erro << "\n" << UsoCli();
        return kUso;
    }
    const int resultado = ExecutaQuadros(*args);
    if (proc::terminationRequested())
        proc::endNow(resultado);
    db::shutdownClientLibraries();
    return resultado;
}
