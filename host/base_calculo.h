#pragma once

#include <QString>

// The forecast basis of Statement 2 ("O" by budget, "C" by collection schedule), read from the
// settings file by every statement window when it shows and handed on by the print paths.
extern QString BaseCalculoQuadro2;

// Reads QUELVAR / QUADRO2 of the host's settings file into BaseCalculoQuadro2; a missing or
// empty key gives "O".
void CarregaBaseCalculoQuadro2();
