/*
 * Sets a window's title to the executable's version; null is ignored.
 */
#include "ui/caption_form.h"

#include "host/versao_executavel.h"

#include <QWidget>

void CaptionForm(QWidget *janela) {
    if (janela)
        janela->setWindowTitle(VersaoExecutavel());
}
