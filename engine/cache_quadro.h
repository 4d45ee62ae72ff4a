#pragma once

#include "platform/dataset/client_dataset.h"

#include <QString>

// The statement cache files (QUELVARQ4.XML, QUELVARQ8.XML...): a generator saves its own
// dataset, in the binary packet format, in the host's data folder (folder kind "D") right after
// opening it. Nothing reads them back, so a data folder that does not exist leaves the file out
// and the statement goes on; a write that fails in an existing folder is an error like any other.
QString ArquivoCacheQuadro(const QString &nome);
void GravaCacheQuadro(const ds::ClientDataSet &cds, const QString &nome);
