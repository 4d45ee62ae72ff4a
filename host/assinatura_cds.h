#pragma once

#include "platform/dataset/client_dataset.h"

#include <QString>

// The stored signature document: its local path and the layout of the signature dataset.
// The field order and widths are those of the document the host's other modules share.

// The data folder ("D") followed by "ASSINATURA_RELATORIO.XML", as the host writes paths.
QString CaminhoAssinatura();

// Makes the signature dataset empty with its sixteen fields, and opens it.
void CriaCdsAssinatura(ds::ClientDataSet &cds);
