#pragma once

#include "platform/dataset/client_dataset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace testsupport {

// Every row of the dataset in its current order, every field in definition order: what two
// prints or two paths must agree on, field by field.
QList<QVariantList> LinhasDoDataset(ds::ClientDataSet &cds);

// The rows of a dataset in the order it shows them, each as "v1 | v2 | ...": numbers in their
// shortest C form (77.74, -115, 7000), NULL as "null", texts as they are. Comparing these
// lines with the expected ones checks values, NULLs and row order at once, and a failure shows
// the whole row.
QStringList LinhasDoDataset(ds::ClientDataSet &cds, const QStringList &campos);

} // namespace testsupport
