#pragma once

#include <QByteArrayView>
#include <QString>

namespace ds {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes);

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped), else Windows-1252.
QString decodeUtf8OrWin1252(QByteArrayView bytes);

} // namespace ds
