/*
 * Sets a window's title to what VersaoExecutavel returns, doing nothing for a null window.
 */
#include "settings/ui_caption_form.h"

#include "app/frm_principal_ensino.h"

#include <QWidget>

void CaptionForm(QWidget *janela) {
    if (janela)
        janela->setWindowTitle(VersaoExecutavel());
}
