#include "app/inicio_programa.h"

#include "app/frm_principal_ensino.h"
#include "host/mensagens.h"
#include "host/pasta_configuracao.h"
#include "host/tdm.h"
#include "host/traducoes_qt.h"
#include "platform/db/client_library.h"
#include "platform/db/connection.h"
#include "platform/files/private_folder.h"
#include "platform/process/termination_request.h"
#include "platform/text/c_numeric_locale.h"
#include "platform/widgets/paleta_legivel.h"
#include "ui/frm_informacao_pacote.h"
#include "ui/frm_interacao_janelas.h"

#include <QApplication>
#include <QIcon>
#include <QLibrary>
#include <QLocale>

namespace {

QString mensagemDriver(const QString &biblioteca) {
    return QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não "
                          "foi encontrado (") +
           biblioteca +
           QStringLiteral(") !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o "
                          "atualizador automático e marque a opção \"Biblioteca para Conexão "
                          "Nova\" .\r\rO Sistema será finalizado.");
}

// The database driver is the Firebird client library that the settings file names.
bool driverPresente() {
    const QString biblioteca =
        db::clientLibraryFileName(NorvIni().value(QStringLiteral("NORV"), QStringLiteral("DLL")));
    QLibrary driver(biblioteca);
    if (driver.load())
        return true;
    interacao().mensagem(QStringLiteral("Erro na Base de Dados"), mensagemDriver(biblioteca),
                         Icone::Erro);
    return false;
}

// The icon of the menu entry, drawn at every size the desktop asks for.
QIcon iconePrograma() {
    QIcon icone;
    for (const int lado : {16, 24, 32, 48, 64, 128, 256})
        icone.addFile(QStringLiteral(":/norv-ensino/norv-ensino-%1.png").arg(lado),
                      QSize(lado, lado));
    return icone;
}

int executa(QApplication &app, const std::function<void(TFrmPrincipalEnsino &)> &aoMostrar) {
    const QStringList argumentos = app.arguments();
    if (!driverPresente())
        return 1;
    if (argumentos.value(2) == TFrmPrincipalEnsino::palavraPacote()) {
        TForm1 pacote;
        pacote.exec();
    }
    QCoreApplication::setApplicationName(QStringLiteral("Módulo Ensino (Plano de Contas Kormat)"));

    Tdm tdm;
    if (!tdm.abreConexao())
        return 1;
    TFrmPrincipalEnsino principal(argumentos);
    if (!principal.FormCreate())
        return 1;
    principal.showMaximized();
    if (aoMostrar)
        aoMostrar(principal);
    return app.exec();
}

} // namespace

int ExecutaPrograma(int &argc, char **argv,
                    const std::function<void(TFrmPrincipalEnsino &)> &aoMostrar) {
    // SIGTERM and SIGINT end the program in every state: the database work in progress is
    // cancelled and rolled back, every window's loop ends.
    proc::watchTerminationRequests();
    proc::onTerminationRequest(db::cancelAllOperations);
    files::keepTemporaryFolderUsable();
    QApplication app(argc, argv);
    // The windows belong to the menu entry norv-ensino.desktop and show its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("norv-ensino"));
    QApplication::setWindowIcon(iconePrograma());
    QApplication::setPalette(PaletaLegivel(QApplication::palette()));
    // What earlier runs killed outright left in the temporary folder.
    files::removeStaleProcessFolders();
    proc::endEventLoopsOnTermination();
    txt::keepCNumericLocale();
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    CarregaTraducoesQt(app);
    InteracaoJanelas janelas;
    defineInteracao(&janelas);

    int resultado = 1;
    try {
        resultado = executa(app, aoMostrar);
    } catch (const std::exception &e) {
        MostraErro(e);
    }
    defineInteracao(nullptr);
    if (proc::terminationRequested())
        proc::endNow(proc::terminationExitStatus());
    db::shutdownClientLibraries();
    return resultado;
}
