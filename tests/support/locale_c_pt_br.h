#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace testsupport {

// The programs keep the C library's numbers on the decimal point; this puts them on the
// pt-BR decimal comma while it lives, as a plug-in or a library might, so that a test shows
// which of our conversions still lean on the C library.
class NumerosCPtBr {
public:
    NumerosCPtBr() {
        const char *atual = std::setlocale(LC_NUMERIC, nullptr);
        m_anterior = atual ? atual : "C";
        if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"))
            ADD_FAILURE() << "the pt_BR.UTF-8 locale is not installed (scripts/install-deps "
                             "generates it)";
    }
    ~NumerosCPtBr() { std::setlocale(LC_NUMERIC, m_anterior.c_str()); }
    NumerosCPtBr(const NumerosCPtBr &) = delete;
    NumerosCPtBr &operator=(const NumerosCPtBr &) = delete;

private:
    std::string m_anterior;
};

} // namespace testsupport
