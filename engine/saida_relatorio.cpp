/*
 * Keeps the chosen output step; with none set, or null set, saidaRelatorio() returns one that
 * shows nothing.
 */
#include "engine/saida_relatorio.h"

namespace {
class SemSaida : public SaidaRelatorio {
public:
    void apresenta(TdmRelatorio &) override {}
};
SaidaRelatorio *g_saida = nullptr;
} // namespace

SaidaRelatorio &saidaRelatorio() {
    static SemSaida nenhuma;
    return g_saida ? *g_saida : nenhuma;
}

void defineSaidaRelatorio(SaidaRelatorio *saida) {
    g_saida = saida;
}
