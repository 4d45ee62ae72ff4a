/*
 * Checks that bytes are strict UTF-8 by decoding each multi-byte sequence to its code point, and
 * decodes text as UTF-8 when it passes, else as Windows-1252.
 */
#include "platform/dataset/text_codec.h"

#include "platform/text/win1252.h"

namespace ds {

bool isValidUtf8(QByteArrayView bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
            minimum = 0x10000;
        } else {
            // A continuation byte (10xxxxxx) or a lead byte from 0xF8 up cannot start a sequence.
            return false;
        }
        // The whole sequence must fit: a three-byte lead at i = n - 2 would need p[n].
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Rejects overlong forms, e.g. C0 80 gives cp 0, below 0x80.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString decodeUtf8OrWin1252(QByteArrayView bytes) {
    // The byte-order mark is dropped before the check, so it never reaches the result.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return txt::decodeWin1252(bytes);
}

} // namespace ds
