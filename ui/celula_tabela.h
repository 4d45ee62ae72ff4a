#pragma once

#include <QTableWidgetItem>

// A cell of a table the user reads but does not edit: selectable, aligned, centred in height.
inline QTableWidgetItem *CelulaDeLeitura(const QString &texto,
                                         Qt::Alignment alinhamento = Qt::AlignLeft) {
    auto *item = new QTableWidgetItem(texto);
    item->setTextAlignment(alinhamento | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}
