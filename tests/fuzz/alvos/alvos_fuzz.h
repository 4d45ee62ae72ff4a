#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

// One harness: feeds arbitrary bytes to one reader of outside data. A refusal of the input
// (the reader's own error type) is the expected way to fail; a crash, a hang, another
// exception or a broken invariant (checked with ALVO_EXIGE, which aborts) is a fault.
struct Alvo {
    const char *nome;
    void (*roda)(const uint8_t *dados, size_t tamanho);
};

// The binary data packet, the XML data packet, the filter expression parser, the settings
// file reader and the stored signature document.
const std::vector<Alvo> &Alvos();
const Alvo *ProcuraAlvo(const QString &nome);

} // namespace fuzz
