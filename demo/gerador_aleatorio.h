#pragma once

#include <QtGlobal>

namespace demo {

// A small deterministic generator (xorshift64*), so that one seed gives the same demo data on
// every platform and standard library.
class GeradorAleatorio {
public:
    explicit GeradorAleatorio(quint64 semente);

    quint64 proximo();
    // Uniform in [0, 1).
    double real();
    // Uniform integer in [minimo, maximo].
    int inteiro(int minimo, int maximo);
    // True with the given probability.
    bool chance(double probabilidade);

private:
    quint64 m_estado;
};

} // namespace demo
