/*
 * Builds the font through ReportFonts, which substitutes families.
 */
#include "text_style.h"

#include "report_fonts.h"

namespace rpt {

QFont TextStyle::font() const {
    return ReportFonts::font(family, pointSize, bold, italic);
}

} // namespace rpt
