#pragma once

#include "platform/dataset/client_dataset.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// The rows of a dataset in the order it shows them, each as "v1 | v2 | ...": numbers in their
// shortest C form (77.74, -115, 7000), NULL as "null", texts as they are. Comparing these
// lines with the expected ones checks values, NULLs and row order at once, and a failure shows
// the whole row.
QStringList LinhasDoDataset(ds::ClientDataSet &cds, const QStringList &campos);

} // namespace testsupport
