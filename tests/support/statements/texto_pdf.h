#pragma once

#include "engine/relatorio_base.h"

#include <QString>

namespace testsupport {

// The report as its saved PDF reads with `pdftotext -layout`: what an accountant sees, line by
// line, with the columns kept apart by blanks.
QString TextoDoPdf(TdmRelatorio &dm);

// The first line of a text that holds `marca`, with its runs of blanks made single; empty when
// there is none.
QString LinhaCom(const QString &texto, const QString &marca);

} // namespace testsupport
