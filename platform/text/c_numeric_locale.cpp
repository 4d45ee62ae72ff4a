/*
 * Pins the C library's numeric formatting to "C", either for the whole program or for the life of
 * a scope.
 */
#include "platform/text/c_numeric_locale.h"

#include <clocale>
#include <cstring>

namespace txt {

void keepCNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

CNumericLocaleScope::CNumericLocaleScope() {
    const char *current = std::setlocale(LC_NUMERIC, nullptr);
    // The locale is switched and later restored only when it is not already "C" and its name fits
    // the buffer with its terminator.
    if (current && std::strcmp(current, "C") != 0 && std::strlen(current) < sizeof m_previous) {
        std::strcpy(m_previous, current);
        m_restore = true;
        std::setlocale(LC_NUMERIC, "C");
    }
}

CNumericLocaleScope::~CNumericLocaleScope() {
    if (m_restore)
        std::setlocale(LC_NUMERIC, m_previous);
}

} // namespace txt
