#pragma once

class TdmRelatorio;

// The last step of a print path: the desktop program opens the preview (print or save from
// there), the batch tool writes files. The print path does not know which.
class SaidaRelatorio {
public:
    virtual ~SaidaRelatorio() = default;
    virtual void apresenta(TdmRelatorio &modulo) = 0;
};

// The step in force; without one the report is generated and nothing is shown.
SaidaRelatorio &saidaRelatorio();
void defineSaidaRelatorio(SaidaRelatorio *saida);
