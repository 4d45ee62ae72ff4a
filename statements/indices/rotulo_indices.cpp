/*
 * Adds a label in the "Roman 20cpi" font at the given size, weight and horizontal alignment,
 * always centred vertically, and returns it for further settings.
 */
#include "statements/indices/rotulo_indices.h"

rpt::LabelItem &RotuloIndices(rpt::ItemContainer &onde, const QString &nome, const QRectF &r,
                              const QString &legenda, double pontos, bool negrito,
                              Qt::Alignment alinhamento) {
    auto &l = onde.add<rpt::LabelItem>(nome, r, legenda);
    l.setFont(QStringLiteral("Roman 20cpi"), pontos);
    l.setBold(negrito);
    l.setAlignment(alinhamento | Qt::AlignVCenter);
    return l;
}
