#pragma once

#include "engine/impressao.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

// The statement cache files (QUELVARQ4.XML, QUELVARQ8.XML...): a generator saves its own
// dataset, in the binary packet format, in the host's data folder (folder kind "D") right after
// opening it (once the print's kept sums are confirmed current: Impressao::quandoConfirmada).
// Nothing reads them back, so they never stop a print: a data folder that does not
// exist leaves the file out, and a file that cannot be written is left as it was, with a notice
// (interacao().aviso). The data folder may be shared by several accounts: in a folder its group
// may write, the file keeps the folder's group and group write, and a file another account
// wrote is replaced (files::replaceInSharedFolder). A print on a database opened read-only (another
// fiscal year's, whose figures the settings year's data folder must not take) writes none.
QString ArquivoCacheQuadro(const QString &nome);
void GravaCacheQuadro(Impressao &impressao, const ds::ClientDataSet &cds, const QString &nome);
