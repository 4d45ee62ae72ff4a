/*
 * Deterministic pseudo-random numbers: the constructor mixes the seed into a nonzero 64-bit state,
 * and proximo advances that state by xorshift and scales the output. real, inteiro and chance all
 * draw through proximo, so the order of their calls fixes the whole sequence.
 */
#include "demo/gerador_aleatorio.h"

namespace demo {

GeradorAleatorio::GeradorAleatorio(quint64 semente) {
    // splitmix64 spreads close seeds apart and never leaves the xorshift state at zero.
    quint64 z = semente + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    m_estado = z != 0 ? z : 0x2545F4914F6CDD1DULL;
}

quint64 GeradorAleatorio::proximo() {
    m_estado ^= m_estado >> 12;
    m_estado ^= m_estado << 25;
    m_estado ^= m_estado >> 27;
    return m_estado * 0x2545F4914F6CDD1DULL;
}

double GeradorAleatorio::real() {
    // Keeps the top 53 bits and multiplies them by 2^-53, so the result lies in [0, 1).
    return static_cast<double>(proximo() >> 11) * (1.0 / 9007199254740992.0);
}

int GeradorAleatorio::inteiro(int minimo, int maximo) {
    if (maximo <= minimo)
        return minimo;
    const quint64 faixa = static_cast<quint64>(maximo - minimo) + 1;
    return minimo + static_cast<int>(proximo() % faixa);
}

bool GeradorAleatorio::chance(double probabilidade) {
    return real() < probabilidade;
}

} // namespace demo
