// norv-ensino: the desktop program, started by the host's main module as
//   norv-ensino EN [PACOTE] [user name]
#include "app/inicio_programa.h"

int main(int argc, char **argv) {
    return ExecutaPrograma(argc, argv);
}
