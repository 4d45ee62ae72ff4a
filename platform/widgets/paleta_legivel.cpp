#include "platform/widgets/paleta_legivel.h"

#include <algorithm>
#include <cmath>

namespace {

double luminancia(const QColor &c) {
    const auto canal = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

} // namespace

double ContrasteCores(const QColor &a, const QColor &b) {
    const double la = luminancia(a);
    const double lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette PaletaLegivel(QPalette p) {
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        // A selected line: white on a blue dark enough for it.
        p.setColor(grupo, QPalette::Highlight, QColor(0x1f, 0x5f, 0x9e));
        p.setColor(grupo, QPalette::HighlightedText, Qt::white);
        // The hint in an empty field ("conta, código, data, valor..."), also on the focus colour.
        p.setColor(grupo, QPalette::PlaceholderText, QColor(0x55, 0x55, 0x55));
    }
    return p;
}
