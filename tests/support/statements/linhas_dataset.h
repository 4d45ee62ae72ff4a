#pragma once

#include "platform/dataset/client_dataset.h"

#include <QList>
#include <QVariantList>

namespace testsupport {

// Every row of the dataset in its current order, every field in definition order: what two
// prints or two paths must agree on, field by field.
QList<QVariantList> LinhasDoDataset(ds::ClientDataSet &cds);

} // namespace testsupport
