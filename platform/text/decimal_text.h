#pragma once

#include <QString>

namespace txt {

// `value` in plain decimal notation with at most `decimals` places and no trailing zeros, as
// files read by other programs want amounts ("500000", "1384195.38", "-0.5"): rounded to those
// places from the double's exact value, so that the binary noise of a sum (1384195.3800000001)
// never shows, and never an exponent. Whatever the locale, the point is '.'. A value that is
// not finite gives an empty text.
QString plainDecimal(double value, int decimals = 2);

} // namespace txt
