// One harness under libFuzzer (clang -fsanitize=fuzzer): the harness is chosen when the
// executable is built (ENSINO_ALVO_FUZZ). Built and run by scripts/fuzz.
#include "tests/fuzz/alvos/alvos_fuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    static const fuzz::Alvo *alvo = fuzz::ProcuraAlvo(QStringLiteral(ENSINO_ALVO_FUZZ));
    if (!alvo)
        std::abort();
    alvo->roda(dados, tamanho);
    return 0;
}
