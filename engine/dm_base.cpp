/*
 * Empties all six message and control-name fields in one call.
 */
#include "engine/dm_base.h"

void TdmBase::LimparMsgs() {
    FMsgErro.clear();
    FComponenteFocus.clear();
    FMsgSucesso.clear();
    FMsgPergunta.clear();
    FComponenteClick.clear();
    FTabShow.clear();
}
