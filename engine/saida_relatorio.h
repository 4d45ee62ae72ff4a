#pragma once

class TdmRelatorio;

// The last step of a print path: the desktop program opens the preview (print or save from
// there), the batch tool writes files, the tests count. The print path does not know which: the
// program's interaction (host/interacao.h) shows the report when it is also a SaidaRelatorio;
// without one the report is generated and nothing is shown.
class SaidaRelatorio {
public:
    virtual ~SaidaRelatorio() = default;
    virtual void apresenta(TdmRelatorio &modulo) = 0;
};
