#pragma once

class QWidget;

// Makes a large window fit the free area of its screen (taskbar and its own title bar left out)
// and centres it there, so that its bottom buttons stay on screen on a 1366x768 desktop. A
// window smaller than the area keeps its size.
void CabeNaTela(QWidget *janela);
