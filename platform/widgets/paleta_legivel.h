#pragma once

#include <QPalette>

// The colours of every text on its background read at a contrast of at least 4.5 to 1 (the
// accessibility guidelines' level AA): the style's own selection blue and the faded hint text
// of empty fields fall short of it on white and are darkened; the rest stays the style's.
QPalette PaletaLegivel(QPalette base);

// The contrast ratio of two colours as the guidelines define it, from 1 to 21.
double ContrasteCores(const QColor &a, const QColor &b);
