#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// The host stores its text as Windows-1252; these convert it without relying on ICU.
QString decodeWin1252(const char *data, qsizetype size);
inline QString decodeWin1252(const QByteArray &bytes) {
    return decodeWin1252(bytes.constData(), bytes.size());
}
// Characters that Windows-1252 cannot hold become '?'.
QByteArray encodeWin1252(const QString &text);

} // namespace db
