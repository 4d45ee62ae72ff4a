// norv-ensino-cli: the statements' print paths with files as their output.
#include "cli/argumentos.h"
#include "cli/executa_quadros.h"
#include "platform/db/connection.h"
#include "platform/text/c_numeric_locale.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTextStream>

int main(int argc, char **argv) {
    // Reports are laid out with fonts but never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    txt::keepCNumericLocale();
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
    db::shutdownClientLibraries();
    return resultado;
}
