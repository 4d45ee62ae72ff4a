#pragma once

#include "platform/dataset/client_dataset.h"

#include <QString>

// The statement cache file QUELVARQ4.XML of the host's data folder (folder kind "D"): the
// statement dataset as the generator receives it, in the binary packet format whatever the
// name says. Nothing in this program reads it back.
namespace CacheQ4 {

// The file's full path, native.
QString arquivo();

// Writes the dataset over any earlier file. The file is a by-product: when the data folder is
// missing or the file cannot be written, nothing is written and false comes back; the
// statement goes on.
bool grava(const ds::ClientDataSet &cds);

} // namespace CacheQ4
