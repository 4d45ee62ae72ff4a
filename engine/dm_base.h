#pragma once

#include <QString>

// What every report data module carries: the refusal message for the user and the name of the
// window control to focus after it. A refusal is not an error: the print path returns false
// with these set, and the window shows the message and focuses the control.
class TdmBase {
public:
    virtual ~TdmBase() = default;

    QString FMsgErro;
    QString FComponenteFocus;
    QString FMsgSucesso;
    QString FMsgPergunta;
    QString FComponenteClick;
    QString FTabShow;

    void LimparMsgs();
};
