#pragma once

class QWidget;

// Sets the window's caption to the program's version.
void CaptionForm(QWidget *janela);
