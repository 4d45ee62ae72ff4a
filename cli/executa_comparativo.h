#pragma once

#include "cli/argumentos.h"
#include "cli/interacao_cli.h"

// --anos: the chosen fiscal years side by side (the legal minimums, or the main lines of
// Statement 1, 6 or 9), each read from its own database; the years that cannot be read are
// named on stderr and left out. The PDF goes through `interacao`, on the frame of the last year
// compared. Returns the exit status (SaidaCli): written, or refused when no year could be read.
int ExecutaComparativo(const ArgumentosCli &args, InteracaoCli &interacao);
