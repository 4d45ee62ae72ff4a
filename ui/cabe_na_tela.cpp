#include "ui/cabe_na_tela.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void CabeNaTela(QWidget *janela) {
    const QScreen *tela = janela->screen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    // The frame is known only once the window manager has framed the window; until then a
    // usual title bar and border are kept free.
    QSize moldura = janela->frameGeometry().size() - janela->geometry().size();
    if (moldura.height() <= 0)
        moldura = QSize(8, 34);
    const QSize maximo = area.size() - moldura;
    janela->resize(janela->size().boundedTo(maximo).expandedTo(janela->minimumSize()));
    const QSize total = janela->size() + moldura;
    janela->move(area.left() + std::max(0, (area.width() - total.width()) / 2),
                 area.top() + std::max(0, (area.height() - total.height()) / 2));
}
