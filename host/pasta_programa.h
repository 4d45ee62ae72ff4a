#pragma once

#include <QString>

// The folder in which the program looks for the host's settings file, with a trailing
// separator. It is the executable's folder unless the caller plays another one (the batch
// tool takes the folder of the NORV.INI it is given; the tests use temporary folders).
QString PastaPrograma();
// An empty folder goes back to the executable's folder.
void DefinePastaPrograma(const QString &pasta);

// The folder that stands for the executable's folder. A program installed in the system's
// program folder (`pastaBinarios`, /usr/bin) keeps no host files beside it: the host
// installation it works on is then `pastaInstalacao` (/etc/norv-ensino), a folder the site
// fills with the host's NORV.INI or makes a link to the host's folder. Anywhere else (a
// build folder, a copy in the host's folder) the executable's own folder. The folders are
// compared as the file system resolves them, links and all; an empty `pastaBinarios` (Windows,
// where the program is installed in the host's folder) leaves the executable's folder.
QString PastaDoExecutavel(const QString &pastaExecutavel, const QString &pastaBinarios,
                          const QString &pastaInstalacao);
