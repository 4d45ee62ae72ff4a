#pragma once

#include <QString>

// The host's folder rules give Windows-style texts ("C:\X\NORV_8\ARQ2019\"); they stay so
// everywhere the host sees them, and become native paths only where a file is opened.
// On Windows the text is already native; elsewhere every "\" becomes "/" (a drive letter
// stays where it is).
QString CaminhoNativo(const QString &hostPath);
