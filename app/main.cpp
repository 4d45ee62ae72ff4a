// norv-ensino: the desktop program, started by the host's main module as
//   norv-ensino EN [PACOTE] [user name]
// or as `norv-ensino --version`, which prints its version without opening a window.
#include "app/inicio_programa.h"
#include "host/commit_compilacao.h"
#include "host/versao_executavel.h"

int main(int argc, char **argv) {
    if (PedeVersao(argc, argv))
        return MostraVersao(QStringLiteral("norv-ensino"), QString::fromUtf8(CommitDaCompilacao()));
    return ExecutaPrograma(argc, argv);
}
