#pragma once

#include <QByteArray>
#include <QString>

// The host writes its settings file on Windows in code page 1252.
QString DecodificaWin1252(const QByteArray &bytes);
// Characters that code page 1252 cannot hold become '?'.
QByteArray CodificaWin1252(const QString &texto);
