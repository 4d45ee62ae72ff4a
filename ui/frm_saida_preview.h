#pragma once

#include <QStringList>

class TdmRelatorio;

// The desktop program's output step: the report opens in the preview, modal over the window
// that printed it, with the notices of the print above it; the user prints or saves from there,
// and a double-click on a figure opens what it is made of.
void MostraPreview(TdmRelatorio &modulo, const QStringList &avisos);
