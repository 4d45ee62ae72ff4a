/*
 * Gives a menu bar a proxy of its current style that answers yes to Alt-key menu navigation and
 * passes every other hint through; the style is parented to the bar, so it is deleted with the
 * bar.
 */
#include "platform/widgets/menu_teclado.h"

#include <QMenuBar>
#include <QProxyStyle>

namespace {

// The desktop's own style in everything but this one answer.
class EstiloAltNoMenu : public QProxyStyle {
public:
    int styleHint(StyleHint dica, const QStyleOption *opcao, const QWidget *widget,
                  QStyleHintReturn *retorno) const override {
        if (dica == QStyle::SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(dica, opcao, widget, retorno);
    }
};

} // namespace

void MenuComTeclado(QMenuBar *barra) {
    auto *estilo = new EstiloAltNoMenu;
    estilo->setParent(barra);
    barra->setStyle(estilo);
}
