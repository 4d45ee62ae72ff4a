#pragma once

#include <QString>

// The folder in which the program looks for the host's settings file, with a trailing
// separator. It is the executable's folder unless the caller plays another one (the batch
// tool takes the folder of the NORV.INI it is given; the tests use temporary folders).
QString PastaPrograma();
// An empty folder goes back to the executable's folder.
void DefinePastaPrograma(const QString &pasta);
