#include "platform/dataset/like_pattern.h"

namespace ds {

bool likeMatches(QStringView text, QStringView pattern) {
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype star = -1; // position of the last "%" seen in the pattern
    qsizetype mark = 0;  // text position that the last "%" currently swallows up to
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'%') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && (pattern[p] == u'_' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (star >= 0) {
            // Let the last "%" take one more character and retry from there.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

} // namespace ds
