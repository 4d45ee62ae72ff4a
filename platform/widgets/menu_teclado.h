#pragma once

class QMenuBar;

// Alt alone (pressed and let go) takes the keyboard to the menu bar's first menu, as on the
// accountants' Windows desktops, whatever style the desktop gives the program (some leave it
// out). The mnemonics (Alt+letter) work either way.
void MenuComTeclado(QMenuBar *barra);
