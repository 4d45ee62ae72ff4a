#pragma once

#include <QHash>
#include <QString>

namespace rpt {
class Report;
}

// The column heading a report prints over each of its fields, as people read it ("Arrecadação
// até o Período" for Statement 1's ACUMULADO): what the drill-down windows call a figure
// instead of its field's name. Worked out from where the report places them: the labels of its
// heading bands (the page header under the common frame, the group headers) over the field's
// column, top to bottom; sub-reports included. Keyed by ChaveLegenda; a field with no heading
// over it is left out. Headings a before-print handler writes are read as designed.
QHash<QString, QString> LegendasDosCampos(rpt::Report &relatorio);
QString ChaveLegenda(const QString &dataset, const QString &campo);
