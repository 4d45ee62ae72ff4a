#pragma once

#include "cli/argumentos.h"

// --anos: the chosen fiscal years side by side, each read from its own database; the years
// that cannot be read are named on stderr and left out. Returns the exit status (SaidaCli):
// written, or refused when no year could be read.
int ExecutaComparativo(const ArgumentosCli &args);
