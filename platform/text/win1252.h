#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace txt {

// The host stores its text as Windows-1252 (the database, the settings file, older data
// packets); these convert it without relying on ICU. The five unassigned bytes keep their C1
// code, so no byte is lost.
QString decodeWin1252(QByteArrayView bytes);
inline QString decodeWin1252(const char *data, qsizetype size) {
    return decodeWin1252(QByteArrayView(data, size));
}
// Characters that Windows-1252 cannot hold become '?'.
QByteArray encodeWin1252(const QString &text);

} // namespace txt
