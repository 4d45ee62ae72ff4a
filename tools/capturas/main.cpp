// norv-ensino-capturas: the desktop program, started with the host's command line, that
// saves a picture of each of its windows into the folder ENSINO_SCREENSHOTS names and ends.
// A documentation tool: it is not shipped with the program.
#include "app/inicio_programa.h"
#include "tools/capturas/roteiro_capturas.h"

#include <QString>
#include <QTextStream>

int main(int argc, char **argv) {
    const QString pasta = qEnvironmentVariable("ENSINO_SCREENSHOTS");
    if (pasta.isEmpty()) {
        QTextStream(stderr) << "norv-ensino-capturas: ENSINO_SCREENSHOTS must name a folder\n";
        return 2;
    }
    return ExecutaPrograma(argc, argv, [&](TFrmPrincipalEnsino &principal) {
        RoteiroCapturas::inicia(principal, pasta);
    });
}
