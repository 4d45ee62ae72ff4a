#pragma once

#include "engine/saida_relatorio.h"

// The desktop program's output step: the report opens in the preview, modal over the window
// that printed it; the user prints or saves from there.
class SaidaPreview : public SaidaRelatorio {
public:
    void apresenta(TdmRelatorio &modulo) override;
};
