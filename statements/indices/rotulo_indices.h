#pragma once

#include "platform/report/item_container.h"
#include "platform/report/label_item.h"

#include <QRectF>
#include <QString>

// A text of the legal minimums' reports in the statements' narrow font, centred in height.
rpt::LabelItem &RotuloIndices(rpt::ItemContainer &onde, const QString &nome, const QRectF &r,
                              const QString &legenda, double pontos, bool negrito,
                              Qt::Alignment alinhamento = Qt::AlignLeft);
