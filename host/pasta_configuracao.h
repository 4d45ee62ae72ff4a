#pragma once

#include "host/host_settings.h"

#include <QString>

// The folder, with a trailing separator, in which to open the given settings file: the
// program's folder, or in terminal-services mode the user's own copy of it. Never fails.
QString PastaConfiguracao(const QString &fileName);

// The host's NORV.INI where every reader finds it: PastaConfiguracao + "NORV.INI".
QString CaminhoNorvIni();
HostSettings NorvIni();
